/*
 * Drives the puzzle factory with a scripted scheduler, a counting configuration and a real word
 * database, and checks what a new puzzle is made of and in what order. Creating one draws the
 * password first, then asks the scheduler for a collectible, and reads the try budget afresh.
 * Password and scheduler can draw from one shared random generator, so their order decides the
 * later draws. The fixture seeds that generator before each test, and a second one with the same
 * seed predicts the results.
 */
#include "game/Puzzle/PuzzleFactory.h"

#include "engine/Core/Random.h"
#include "game/Puzzle/PuzzleTestDoubles.h"
#include "game/Puzzle/Validation/SolutionValidator.h"
#include "game/Words/WordsDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Pieces::GameCollectiblePtr;
using Keyloom::Puzzle::Puzzle;
using Keyloom::Puzzle::PuzzleFactory;
using Keyloom::Puzzle::PuzzleStatus;

class FakePuzzleConfiguration final : public Keyloom::Config::Scopes::IPuzzleConfiguration {
public:
    std::int32_t MaxTries() const override
    {
        ++reads;
        return maxTries;
    }
    std::int32_t maxTries = 6;
    mutable int reads = 0;
};

// A scheduler that answers from a script, hands out `collectible` on a true answer, and may draw
// from the shared random generator (so the order of draws can be seen) or fail.
class FakeScheduler final : public Keyloom::Pieces::IGameCollectionsDatabase {
public:
    std::vector<Keyloom::Pieces::GameCollectionPtr> Collections() const override { return {}; }
    // Answers cycle through the script: with {false, true, false}, call 4 reads index 3 % 3 = 0
    // and answers false again. An empty script answers false. The call is counted before onCall
    // runs, so a hook that throws still leaves its call counted. A completed call overwrites the
    // output, with null unless the answer is true or handOutOnFalse is set.
    bool TryGetRandomLockedCollectible(GameCollectiblePtr& handedOut) override
    {
        ++calls;
        if (onCall)
            onCall();
        const bool answer = answers.empty() ? false : answers[static_cast<std::size_t>(calls - 1) % answers.size()];
        handedOut = answer || handOutOnFalse ? collectible : nullptr;
        return answer;
    }

    std::vector<bool> answers;
    GameCollectiblePtr collectible;
    bool handOutOnFalse = false;
    std::function<void()> onCall;
    int calls = 0;
};

class PuzzleFactoryTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so seeding here keeps a test's draws
    // independent of the tests that ran before it.
    PuzzleFactoryTest() { Engine::Random::Shared().Seed(seed); }

    static constexpr std::uint64_t seed = 77;
    const std::vector<std::string> words{"crane", "mound", "plead", "spice", "tower", "quilt", "brave"};
    Keyloom::Words::WordsDatabase database{std::make_shared<const Keyloom::Words::WordListAsset>(words),
                                           std::make_shared<const Keyloom::Words::WordListAsset>(words)};
    std::shared_ptr<const Keyloom::Puzzle::Validation::ISolutionValidator> judge =
        std::make_shared<const Keyloom::Puzzle::Validation::SolutionValidator>(database);
    FakePuzzleConfiguration configuration;
    FakeScheduler scheduler;
    std::shared_ptr<KeyloomTests::FakeCollection> collection = KeyloomTests::FakeCollection::Create({"piece"});
    // Declared last: members are initialized in order, and the factory takes the ones above it.
    PuzzleFactory factory{configuration, scheduler, database, judge};
};

TEST_F(PuzzleFactoryTest, PasswordsComeFromTheSeededSharedGenerator)
{
    // The same seed gives the same passwords: the words the generator's draws pick from the list.
    Engine::Random expected(seed);
    // Each puzzle costs the generator one draw here, since the scheduler has no hook that draws. A
    // further draw would shift the passwords from the second puzzle on.
    for (int i = 0; i < 30; ++i) {
        const Puzzle puzzle = factory.CreatePuzzle();
        EXPECT_EQ(puzzle.Solution(), words[static_cast<std::size_t>(expected.Next(static_cast<int>(words.size())))]);
    }
}

TEST_F(PuzzleFactoryTest, ThePasswordIsDrawnBeforeTheSchedulerIsAsked)
{
    std::vector<int> schedulerDraws;
    // The hook makes the scheduler take a draw of its own. The predicting generator follows the
    // same pattern, one draw below 7 for the word, then one below 1000 for the scheduler. With the
    // order swapped, both comparisons would be fed the wrong draw.
    scheduler.onCall = [&] { schedulerDraws.push_back(Engine::Random::Shared().Next(1000)); };
    Engine::Random expected(seed);
    for (int i = 0; i < 10; ++i) {
        const Puzzle puzzle = factory.CreatePuzzle();
        EXPECT_EQ(puzzle.Solution(), words[static_cast<std::size_t>(expected.Next(static_cast<int>(words.size())))]);
        EXPECT_EQ(schedulerDraws.back(), expected.Next(1000));
    }
}

TEST_F(PuzzleFactoryTest, ANewPuzzleTakesTheBudgetReadAnewEachTime)
{
    struct Case {
        std::int32_t budget;
        PuzzleStatus status;
    };
    std::vector<Puzzle> made;
    // With a budget of 0 there is no try left to make, so that puzzle is finished from the start.
    // The four puzzles read the configuration four times, once each.
    for (const Case c : {Case{6, PuzzleStatus::InProgress}, Case{4, PuzzleStatus::InProgress},
                         Case{1, PuzzleStatus::InProgress}, Case{0, PuzzleStatus::MaxTriesReached}}) {
        SCOPED_TRACE(c.budget);
        configuration.maxTries = c.budget;
        made.push_back(factory.CreatePuzzle());
        EXPECT_EQ(made.back().MaxTries(), c.budget);
        EXPECT_EQ(made.back().Tries(), 0);
        EXPECT_EQ(made.back().Status(), c.status);
        EXPECT_TRUE(made.back().PreviousTries().empty());
    }
    EXPECT_EQ(made.front().MaxTries(), 6) << "a configuration change never reaches a puzzle already made";
    EXPECT_EQ(configuration.reads, 4);
}

TEST_F(PuzzleFactoryTest, ThePuzzleCarriesWhatTheSchedulerHandsOut)
{
    struct Case {
        const char* name;
        bool answer;
        bool handOutOnFalse;
        bool carries;
    };
    const Case cases[] = {
        {"scheduler answers true", true, false, true},
        {"scheduler answers false", false, false, false},
        // The factory does not look at the answer: what is handed out goes into the puzzle.
        {"false, yet a collectible handed out", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = KeyloomTests::FakeCollection::Create({"piece"});
        FakeScheduler own;
        own.answers = {c.answer};
        own.collectible = pieces->Get(0);
        own.handOutOnFalse = c.handOutOnFalse;
        PuzzleFactory ownFactory(configuration, own, database, judge);

        Puzzle puzzle = ownFactory.CreatePuzzle();
        EXPECT_EQ(puzzle.WonGameCollectible(), nullptr) << "nothing is won before the puzzle is solved";
        // Solving is what unlocks the carried piece and shows it as won; the factory only puts it
        // into the puzzle.
        puzzle.SubmitSolution(puzzle.Solution());
        ASSERT_EQ(puzzle.Status(), PuzzleStatus::Solved);
        if (c.carries) {
            EXPECT_EQ(puzzle.WonGameCollectible(), own.collectible);
            EXPECT_EQ(pieces->unlockedNames, std::vector<std::string>{"piece"});
        } else {
            EXPECT_EQ(puzzle.WonGameCollectible(), nullptr);
            EXPECT_TRUE(pieces->unlockedNames.empty());
        }
    }
}

TEST_F(PuzzleFactoryTest, TheSchedulerIsAskedExactlyOncePerPuzzle)
{
    // Six puzzles run the script through twice, so one question per puzzle holds after a false
    // answer as after a true one, and dropping a puzzle unplayed asks nothing more.
    scheduler.answers = {false, true, false};
    scheduler.collectible = collection->Get(0);
    for (int i = 1; i <= 6; ++i) {
        Puzzle abandoned = factory.CreatePuzzle();  // dropped unplayed
        EXPECT_EQ(scheduler.calls, i);
    }
}

TEST_F(PuzzleFactoryTest, ThePuzzlesShareTheOneJudge)
{
    Puzzle first = factory.CreatePuzzle();
    Puzzle second = factory.CreatePuzzle();
    // The judge refuses a non-word of the right length without spending a try, in both.
    for (Puzzle* puzzle : {&first, &second}) {
        const auto result = puzzle->SubmitSolution("zzzzz");
        EXPECT_FALSE(result.IsValid());
        EXPECT_EQ(puzzle->Tries(), 0);
    }
    EXPECT_EQ(judge.use_count(), 4) << "the factory and both puzzles hold the test's judge";
}

TEST_F(PuzzleFactoryTest, CollaboratorErrorsPassThroughUnchanged)
{
    scheduler.onCall = [] { throw std::runtime_error("Collection is complete but not marked as complete"); };
    EXPECT_THROW(factory.CreatePuzzle(), std::runtime_error);

    class EmptySource final : public Keyloom::Words::IWordSource {
    public:
        std::string GetRandomWord(int) override { throw std::out_of_range("no words"); }
    } empty;
    FakeScheduler counting;
    PuzzleFactory failing(configuration, counting, empty, judge);
    // std::out_of_range is not a std::runtime_error, so the two checks together show that each
    // error keeps its own type on the way out.
    EXPECT_THROW(failing.CreatePuzzle(), std::out_of_range);
    EXPECT_EQ(counting.calls, 0) << "the password comes first; a failed draw asks the scheduler nothing";
}

TEST_F(PuzzleFactoryTest, AFactoryNeedsAJudge)
{
    // A null judge is refused in the constructor, before a puzzle exists that would need it for a
    // guess.
    EXPECT_THROW(PuzzleFactory(configuration, scheduler, database, nullptr), std::invalid_argument);
}

}  // namespace
