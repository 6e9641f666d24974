// Many seeded games played through the real wiring, without screens: the word
// database on the built-in lists, the configuration defaults, the puzzle factory, the unlock
// scheduler on the built-in collections and the statistics, on a SQLite store that is closed
// and reopened between sessions as a restart of the game would. Each game is created by the
// factory, played through the puzzle API with real words (and a few refused guesses), and ended
// through the game session's ended event, as the session does when the game's program shuts down. The test
// keeps its own account of what must have happened and compares it with the store.

#include "game/Collection/GameStateTestSupport.h"
#include "support/TemporaryDirectory.h"

#include "engine/Core/Scene.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "game/Collection/CollectionManager.h"
#include "game/Collection/GameCollectionDatabase.h"
#include "game/Config/OfflineRemoteConfigService.h"
#include "game/Config/RemoteConfigDefaults.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/Statistics/PrefsStatisticsStorage.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Session/GameSession.h"
#include "game/Words/WordsDatabase.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Keyloom::Puzzle::PuzzleStatus;
using KeyloomTests::GameEnd;

const std::filesystem::path assets = KEYLOOM_ASSETS_DIR;

// Entries in the order they were first counted, as the stored dictionaries keep them.
template <typename Key>
struct OrderedCounts {
    std::vector<std::pair<Key, int>> entries;

    int& operator[](const Key& key)
    {
        for (auto& entry : entries)
            if (entry.first == key)
                return entry.second;
        return entries.emplace_back(key, 0).second;
    }
};

// What the game must have recorded, kept by the test on its own.
struct Expected {
    OrderedCounts<std::string> outcomes;
    OrderedCounts<int> winsByTries;  // one try budget all along: the designer default
    int maxTries = 0;
    int streak = 0;
    int countdown = 0;
    std::set<std::string> unlocked;  // "<collection>_<collectible>"
    std::vector<int> unlocksPerSession;
    int won = 0, lost = 0, abandoned = 0;

    std::string OutcomesText() const
    {
        std::string text = "{";
        for (const auto& [name, count] : outcomes.entries)
            text += fmt::format("{}\"{}\":{}", text.size() > 1 ? "," : "", name, count);
        return text + "}";
    }
    std::string WinsText() const
    {
        if (winsByTries.entries.empty())
            return "<nothing>";
        std::string inner = "{";
        for (const auto& [tries, count] : winsByTries.entries)
            inner += fmt::format("{}\"{}\":{}", inner.size() > 1 ? "," : "", tries, count);
        return fmt::format("{{\"{}\":{}}}}}", maxTries, inner);
    }
};

// One run of the game: the scene with every manager a game needs, on the store of that run.
class Session {
public:
    Session(const std::filesystem::path& file, Engine::Platform& platform,
            const std::shared_ptr<const Keyloom::Words::WordListAsset>& puzzleList,
            const std::shared_ptr<const Keyloom::Words::WordListAsset>& validationList)
        : _store(file), _installed(_store, &platform)
    {
        using namespace Keyloom;
        auto& managers = _scene.CreateObject("Managers");
        words = &_scene.CreateObject("Words").AddComponent<Words::WordsDatabase>(puzzleList, validationList);
        config = &_scene.CreateObject("Config").AddComponent<Config::RemoteConfigManager>(
            Config::RemoteConfigDefaults::LoadFile(assets / "config" / "RemoteConfigDefaults.json"));
        config->service = &_configService;
        // A fresh database object each run, as a restart loads it anew.
        database = std::make_shared<const Collection::GameCollectionDatabase>(
            Collection::GameCollectionDatabase::LoadFile(assets / "collections" / "GameCollectionDatabase.json"));
        collection = &_scene.CreateObject("Collection").AddComponent<Collection::CollectionManager>(database);
        gameSession = &managers.AddComponent<Keyloom::Session::GameSession>();
        collection->session = gameSession;
        _scene.CreateObject("Statistics").AddComponent<Statistics::StatisticsManager>().session = gameSession;
        auto& factory = managers.AddComponent<Puzzle::PuzzleFactoryManager>();
        factory.dictionary = words;
        factory.wordSource = words;
        factory.configuration = config;
        factory.collections = collection;
        collection->SetCollectibleConfiguration(config);
        puzzles = &factory;
        _scene.RunFrame(1.0 / 60);
    }

    Engine::PreferenceStore& Store() { return _store; }

    Keyloom::Words::WordsDatabase* words = nullptr;
    Keyloom::Config::RemoteConfigManager* config = nullptr;
    Keyloom::Collection::CollectionManager* collection = nullptr;
    Keyloom::Session::GameSession* gameSession = nullptr;
    Keyloom::Puzzle::PuzzleFactoryManager* puzzles = nullptr;
    std::shared_ptr<const Keyloom::Collection::GameCollectionDatabase> database;

private:
    // Declared in the order of their dependencies: the store outlives the scene that writes to it.
    Engine::SqlitePreferenceStore _store;
    KeyloomTests::InstalledStore _installed;
    Keyloom::Config::OfflineRemoteConfigService _configService;
    Engine::Scene _scene{[](Engine::LogSeverity, const std::string&) {}};
};

std::set<std::string> UnlockedKeys(const Keyloom::Collection::GameCollectionDatabase& database)
{
    std::set<std::string> keys;
    for (const auto& collection : database.Collections())
        for (const auto& collectible : collection->UnlockedCollectibles())
            keys.insert(collection->CollectionName() + "_" + collectible->Name());
    return keys;
}

TEST(ManySeededGamesTest, WinsLossesAndAbandonsAreCountedAndCollectiblesUnlockedAcrossRestarts)
{
    constexpr int sessions = 4;
    constexpr int gamesPerSession = 30;

    Engine::Testing::TemporaryDirectory directory;
    KeyloomTests::QuietPlatform platform;
    KeyloomTests::LogRecorder log;
    const auto file = directory.Path() / "prefs.db";
    const auto puzzleList = std::make_shared<const Keyloom::Words::WordListAsset>(
        Keyloom::Words::WordListAsset::LoadFile(assets / "words" / "PuzzleWordList.json"));
    const auto validationList = std::make_shared<const Keyloom::Words::WordListAsset>(
        Keyloom::Words::WordListAsset::LoadFile(assets / "words" / "ValidationWordList.json"));
    const auto defaults = Keyloom::Config::RemoteConfigDefaults::LoadFile(assets / "config" / "RemoteConfigDefaults.json");

    Expected expected;
    expected.maxTries = defaults.maxTries;
    // The test's own choices; raw engine output keeps them the same on every standard library.
    std::mt19937 choices(4242);
    const auto pick = [&](int n) { return static_cast<int>(choices() % static_cast<unsigned>(n)); };

    for (int run = 0; run < sessions; ++run) {
        SCOPED_TRACE("session " + std::to_string(run));
        Engine::Random::Shared().Seed(1000 + static_cast<std::uint64_t>(run));
        Session session(file, platform, puzzleList, validationList);
        expected.unlocksPerSession.push_back(0);
        ASSERT_TRUE(Keyloom::Puzzle::PuzzleFactoryManager::HasFactory());

        // What the previous runs left is what this one reads.
        EXPECT_EQ(UnlockedKeys(*session.database), expected.unlocked);
        EXPECT_EQ(session.Store().GetInt("GamesToUnlockCollectible", 0), expected.countdown);

        for (int g = 0; g < gamesPerSession; ++g) {
            SCOPED_TRACE("game " + std::to_string(g));
            const bool due = expected.countdown == 0;
            log.lines.clear();
            auto puzzle = session.puzzles->CreatePuzzle();

            ASSERT_EQ(puzzle.Status(), PuzzleStatus::InProgress);
            ASSERT_EQ(puzzle.MaxTries(), expected.maxTries);
            ASSERT_TRUE(puzzleList->Contains(puzzle.Solution())) << puzzle.Solution();
            const int countdown = session.Store().GetInt("GamesToUnlockCollectible", -1);
            if (due) {
                EXPECT_GE(countdown, defaults.minGamesBetweenCollectibleUnlocks);
                EXPECT_LT(countdown, defaults.maxGamesBetweenCollectibleUnlocks);
                EXPECT_EQ(log.Matching("Games to unlock collectible: " + std::to_string(countdown)).size(), 1u);
                expected.countdown = countdown;
            } else {
                EXPECT_EQ(countdown, expected.countdown) << "the countdown only moves when it is due";
            }

            // Play it out: mostly wins, some losses, some abandons, with refused guesses between.
            const int kind = pick(10);
            const GameEnd end = kind < 6 ? GameEnd::Won : kind < 8 ? GameEnd::Lost : GameEnd::Abandoned;
            const int winOn = 1 + pick(expected.maxTries);
            const int abandonAfter = pick(expected.maxTries);
            const int wrongGuesses = end == GameEnd::Won ? winOn - 1 : end == GameEnd::Lost ? expected.maxTries : abandonAfter;
            for (int i = 0; i < wrongGuesses; ++i) {
                if (pick(4) == 0) {
                    puzzle.SubmitSolution(puzzle.Solution().substr(0, 3));  // too short: costs nothing
                    puzzle.SubmitSolution("qzxjv");                          // not a word: costs nothing
                }
                std::string guess;
                do
                    guess = validationList->Words()[static_cast<std::size_t>(pick(static_cast<int>(validationList->Count())))];
                while (guess == puzzle.Solution());
                puzzle.SubmitSolution(guess);
            }
            ASSERT_EQ(puzzle.Tries(), wrongGuesses) << "refused guesses must not cost a try";
            const std::set<std::string> unlockedBefore = UnlockedKeys(*session.database);
            if (end == GameEnd::Won)
                puzzle.SubmitSolution(puzzle.Solution());

            // What the game must record.
            const std::set<std::string> unlockedAfter = UnlockedKeys(*session.database);
            switch (end) {
            case GameEnd::Won:
                ASSERT_EQ(puzzle.Status(), PuzzleStatus::Solved);
                ++expected.won;
                ++expected.outcomes["Solved"];
                ++expected.streak;
                ++expected.winsByTries[puzzle.Tries()];
                if (expected.countdown > 0)
                    --expected.countdown;
                break;
            case GameEnd::Lost:
                ASSERT_EQ(puzzle.Status(), PuzzleStatus::MaxTriesReached);
                ++expected.lost;
                ++expected.outcomes["MaxTriesReached"];
                expected.streak = 0;
                break;
            case GameEnd::Abandoned:
                ASSERT_EQ(puzzle.Status(), PuzzleStatus::InProgress);
                ++expected.abandoned;
                ++expected.outcomes["InProgress"];
                expected.streak = 0;
                // Left before its first guess, a carrying puzzle keeps its piece for the next one.
                if (puzzle.Tries() == 0 && puzzle.CarriedCollectible())
                    expected.countdown = 0;
                break;
            }
            const auto won = puzzle.WonGameCollectible();
            if (end == GameEnd::Won && due && expected.unlocked.size() < 19u) {
                ASSERT_NE(won, nullptr) << "a puzzle made while the countdown was due carries a collectible";
            }
            if (won) {
                ASSERT_TRUE(due) << "only a puzzle made while the countdown was due carries a collectible";
                EXPECT_TRUE(won->IsUnlocked());
                const std::string key = won->Collection().CollectionName() + "_" + won->Name();
                EXPECT_EQ(unlockedAfter, [&] { auto keys = unlockedBefore; keys.insert(key); return keys; }());
                EXPECT_EQ(expected.unlocked.count(key), 0u) << "a collectible is offered only while locked";
                expected.unlocked.insert(key);
                ++expected.unlocksPerSession.back();
            } else {
                EXPECT_EQ(unlockedAfter, unlockedBefore) << "no piece unlocks without a won carrying puzzle";
            }

            session.gameSession->Ended.Raise(puzzle);

            EXPECT_EQ(session.Store().GetInt("GamesToUnlockCollectible", -1), expected.countdown);
            EXPECT_EQ(session.Store().GetInt("CurrentWinStreak", -1), expected.streak);
        }

        EXPECT_EQ(session.Store().GetString("TotalGamesByOutcome", "<nothing>"), expected.OutcomesText());
        EXPECT_EQ(session.Store().GetString("TotalGamesWonByTriesByDifficulty", "<nothing>"), expected.WinsText());
        Keyloom::Statistics::PrefsStatisticsStorage statistics;
        EXPECT_EQ(statistics.TotalGamesWon(), expected.won);
        EXPECT_EQ(statistics.TotalGamesLost(), expected.lost);
        EXPECT_EQ(statistics.TotalGamesAborted(), expected.abandoned);
        EXPECT_EQ(statistics.TotalGamesPlayed(), (run + 1) * gamesPerSession);
    }

    // The seeds give a play-through that exercises every path; if they change, these say so.
    EXPECT_GT(expected.lost, 0);
    EXPECT_GT(expected.abandoned, 0);
    int sessionsWithUnlocks = 0;
    for (const int unlocks : expected.unlocksPerSession)
        sessionsWithUnlocks += unlocks > 0 ? 1 : 0;
    EXPECT_GE(sessionsWithUnlocks, 2) << "collectibles were unlocked in more than one session";
    EXPECT_LT(expected.unlocked.size(), 19u) << "the built-in collections are not all complete, so every due puzzle carried one";
}

}  // namespace
