#pragma once
// What the tests of the collections, the statistics and the integration of both share: a fresh
// in-memory preference store installed for one test, a record of the log lines, fixed unlock
// bounds, and puzzles played to a chosen end.

#include "engine/Core/Random.h"
#include "engine/Core/Services.h"
#include "engine/Platform/Platform.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "game/Config/Scopes/ICollectibleConfiguration.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Puzzle/Validation/SolutionValidator.h"
#include "game/Words/IWordPuzzleValidator.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/ILoggerCallbacks.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"
#include "support/FakePlatform.h"
#include "support/LogRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KeyloomTests {

class FixedCollectibleConfiguration final : public Keyloom::Config::Scopes::ICollectibleConfiguration {
public:
    FixedCollectibleConfiguration(std::int32_t min, std::int32_t max) : min(min), max(max) {}
    std::int32_t MinGamesBetweenCollectibleUnlocks() const override { return min; }
    std::int32_t MaxGamesBetweenCollectibleUnlocks() const override { return max; }

    std::int32_t min;
    std::int32_t max;
};

// A platform that keeps the log lines to itself: the tests read them through LogRecorder.
using QuietPlatform = Engine::Testing::FakePlatform;

// Installs `store` as the engine's preference store, which the preference library reads and
// writes, for one scope.
class InstalledStore {
public:
    InstalledStore(Engine::PreferenceStore& store, Engine::Platform* platform)
        : _services(&store, platform)
    {
    }

private:
    Engine::ScopedServices _services;
};

// A fresh in-memory store, the log, and the shared random generator seeded the same way for every
// test.
class GameStateTest : public ::testing::Test {
protected:
    GameStateTest() { Engine::Random::Shared().Seed(20240601); }

    std::string StoredText(std::string_view key) const { return store.GetString(key, "<nothing>"); }

    QuietPlatform platform;
    Engine::MemoryPreferenceStore store;
    InstalledStore installed{store, &platform};
    LogRecorder log;
};

// Every word is in the dictionary: the tests choose their guesses, the judge only compares.
class AnyWordDictionary final : public Keyloom::Words::IWordPuzzleValidator {
public:
    bool IsWord(const std::string&) const override { return true; }
};

enum class GameEnd { Won, Lost, Abandoned };

// Plays `puzzle` to `end`: a win on try `tries`, a loss by spending every try, or an abandon after
// `tries` wrong guesses (fewer than the budget).
inline void PlayTo(Keyloom::Puzzle::Puzzle& puzzle, GameEnd end, std::int32_t tries)
{
    const std::string wrong = puzzle.Solution() == "xxxxx" ? "yyyyy" : "xxxxx";
    switch (end) {
    case GameEnd::Won:
        for (std::int32_t i = 1; i < tries; ++i)
            puzzle.SubmitSolution(wrong);
        puzzle.SubmitSolution(puzzle.Solution());
        break;
    case GameEnd::Lost:
        while (puzzle.Tries() < puzzle.MaxTries())
            puzzle.SubmitSolution(wrong);
        break;
    case GameEnd::Abandoned:
        for (std::int32_t i = 0; i < tries; ++i)
            puzzle.SubmitSolution(wrong);
        break;
    }
}

inline std::shared_ptr<const Keyloom::Puzzle::Validation::ISolutionValidator> AcceptingJudge()
{
    static const AnyWordDictionary dictionary;
    return std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary);
}

// A puzzle of budget `maxTries` played to `end` (see PlayTo), carrying `collectible` if given.
inline Keyloom::Puzzle::Puzzle PlayedPuzzle(GameEnd end, std::int32_t maxTries, std::int32_t tries,
                                            Keyloom::Pieces::GameCollectiblePtr collectible = nullptr)
{
    Keyloom::Puzzle::Puzzle puzzle("crane", maxTries, AcceptingJudge(), std::move(collectible));
    PlayTo(puzzle, end, tries);
    return puzzle;
}

}  // namespace KeyloomTests
