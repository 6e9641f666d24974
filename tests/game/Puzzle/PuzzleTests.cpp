/*
 * Checks the rules of a single puzzle from its first guess to a win, a loss or a refusal. A small
 * helper builds puzzles around the real validator and a fake dictionary, and most tests then
 * submit guesses and compare status, tries and history. The cases separate three outcomes: a valid
 * guess costs a try, an invalid one is recorded for free, and an exception leaves the puzzle as it
 * was. The later tests add a fake collection to fix when the prize is unlocked in relation to the
 * puzzle counting as solved.
 */
#include "game/Puzzle/Exceptions/PuzzleException.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Puzzle/Validation/SolutionValidator.h"

#include "game/Puzzle/PuzzleTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Keyloom::Pieces::GameCollectiblePtr;
using Keyloom::Puzzle::Puzzle;
using Keyloom::Puzzle::PuzzleStatus;
using Keyloom::Puzzle::Exceptions::PuzzleException;
using Keyloom::Puzzle::Validation::SolutionValidationResult;
using Keyloom::Puzzle::Validation::SolutionValidator;
using Keyloom::Puzzle::Validation::ValidationResult;
using KeyloomTests::FakeCollection;
using KeyloomTests::FakeDictionary;
using R = SolutionValidationResult;

// Compared in full with what() of the exception, so a change of wording in the puzzle has to be
// repeated here.
const std::string exceededMessage = "You have exceeded the maximum number of tries";
const std::string solvedMessage = "You have already solved this puzzle";

// The worked example's dictionary: every guess of the table is a word except xyzzy.
std::shared_ptr<FakeDictionary> ExampleDictionary()
{
    return std::make_shared<FakeDictionary>(
        std::set<std::string>{"mound", "plead", "apply", "lapel", "pupil", "ample", "crypt", "nymph"});
}

// Owns the dictionary alongside the validator, so the validator's reference stays valid.
struct Judge {
    // Must be declared before the validator, which is built from it. The validator only refers to
    // the dictionary, so a Judge has to outlive the puzzles it makes.
    std::shared_ptr<FakeDictionary> dictionary = ExampleDictionary();
    std::shared_ptr<SolutionValidator> validator = std::make_shared<SolutionValidator>(*dictionary);

    // Puzzles from one Judge share its validator and its dictionary, including the count of calls.
    Puzzle Make(std::string solution, std::int32_t maxTries = 6, GameCollectiblePtr collectible = nullptr) const
    {
        return Puzzle(std::move(solution), maxTries, validator, std::move(collectible));
    }
};

// Runs `f`, expects a PuzzleException with `message`.
template <typename F>
void ExpectPuzzleException(F&& f, const std::string& message)
{
    // An exception of another type is not caught here; it leaves the helper and GoogleTest reports
    // it as a failure of the test.
    try {
        f();
        // Reached only when f returned normally. The failure is recorded without throwing, so the
        // test goes on.
        ADD_FAILURE() << "expected PuzzleException \"" << message << "\"";
    } catch (const PuzzleException& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// What one guess must yield. The letters are those of the guess that occur in the password, each
// once, in the order of the guess and including those in place; the indexes count from zero. For
// lapel against apple the letters are l, a, p, e, and only the p at index 2 is in place.
struct ExampleRow {
    std::string guess;
    SolutionValidationResult type;
    std::vector<char> letters;
    std::vector<std::int32_t> indexes;
};

// Password "apple"; each guess on a fresh puzzle.
const std::vector<ExampleRow> workedExample = {
    {"", R::ProposedSolutionEmpty, {}, {}},
    {"app", R::ProposedSolutionTooShort, {}, {}},
    {"xyzzy", R::ProposedSolutionIsNotAWord, {}, {}},
    {"mound", R::ProposedSolutionIncorrect, {}, {}},
    {"plead", R::ProposedSolutionPartiallyCorrect, {'p', 'l', 'e', 'a'}, {}},
    {"apply", R::ProposedSolutionPartiallyCorrect, {'a', 'p', 'l'}, {0, 1, 2, 3}},
    {"lapel", R::ProposedSolutionPartiallyCorrect, {'l', 'a', 'p', 'e'}, {2}},
    {"pupil", R::ProposedSolutionPartiallyCorrect, {'p', 'l'}, {2}},
    {"apple", R::ProposedSolutionCorrect, {'a', 'p', 'l', 'e'}, {0, 1, 2, 3, 4}},
};

TEST(Puzzle, JudgesTheWorkedExample)
{
    Judge judge;
    for (const auto& row : workedExample) {
        SCOPED_TRACE("guess \"" + row.guess + "\"");
        // A new puzzle for each row, so that its tries and history show the effect of this guess
        // alone.
        Puzzle puzzle = judge.Make("apple");
        const ValidationResult result = puzzle.SubmitSolution(row.guess);
        EXPECT_EQ(result.Type(), row.type);
        EXPECT_EQ(result.CorrectLettersAtIncorrectPositions(), row.letters);
        EXPECT_EQ(result.CorrectIndexes(), row.indexes);
        EXPECT_EQ(result.ValidatedString(), row.guess);
        // Relies on the order of the enumerators: the refusals for an empty, short or unknown
        // guess come before ProposedSolutionIncorrect, and the judged results start with it. A new
        // refusal placed after it would count as valid here.
        const bool valid = row.type >= R::ProposedSolutionIncorrect;
        EXPECT_EQ(result.IsValid(), valid);
        EXPECT_EQ(result.IsSolved(), row.type == R::ProposedSolutionCorrect);
        EXPECT_EQ(puzzle.Tries(), valid ? 1 : 0);
        EXPECT_EQ(puzzle.IsSolved(), row.type == R::ProposedSolutionCorrect);
        // Refused guesses are recorded too, so the size is one for each row. This is an ASSERT
        // because the next line reads element 0.
        ASSERT_EQ(puzzle.PreviousTries().size(), 1u);
        EXPECT_EQ(puzzle.PreviousTries()[0], result);
    }
}

TEST(Puzzle, PlaysTheWorkedExampleAsOneGame)
{
    Judge judge;
    Puzzle puzzle = judge.Make("apple", 6);
    std::vector<ValidationResult> returned;
    for (const auto& row : workedExample)
        returned.push_back(puzzle.SubmitSolution(row.guess));
    // Five valid guesses: mound, plead, apply, lapel, pupil; then apple wins with the sixth try.
    EXPECT_EQ(puzzle.Tries(), 6);
    // All six tries are used up, yet the status is Solved and not MaxTriesReached: a win on the
    // last try takes precedence.
    EXPECT_EQ(puzzle.Status(), PuzzleStatus::Solved);
    // The history holds nine results, the six counted ones and the three refusals, in the order
    // they were returned.
    EXPECT_EQ(puzzle.PreviousTries(), returned);
}

TEST(Puzzle, TrimsAndLowerCasesTheGuess)
{
    Judge judge;
    Puzzle puzzle = judge.Make("apple");
    const auto result = puzzle.SubmitSolution(" Apple\n");
    EXPECT_EQ(result.Type(), R::ProposedSolutionCorrect);
    // The result carries the cleaned guess, not the text as it was typed.
    EXPECT_EQ(result.ValidatedString(), "apple");
    EXPECT_EQ(puzzle.Status(), PuzzleStatus::Solved);
}

TEST(Puzzle, TrimsAndLowerCasesThePassword)
{
    Judge judge;
    // The password gets the same cleaning as a guess; otherwise no guess could match these
    // capitals and blanks.
    Puzzle puzzle = judge.Make("\t APPLE \r\n");
    EXPECT_EQ(puzzle.Solution(), "apple");
    EXPECT_EQ(puzzle.SubmitSolution("apple").Type(), R::ProposedSolutionCorrect);
}

TEST(Puzzle, AcceptsThePasswordMissingFromTheWordList)
{
    Judge judge;
    Puzzle puzzle = judge.Make("qwert");
    // The word qwert is not in the example dictionary, so only the comparison with the password
    // can accept it.
    EXPECT_EQ(puzzle.SubmitSolution("qwert").Type(), R::ProposedSolutionCorrect);
    EXPECT_EQ(judge.dictionary->calls, 0) << "the password is accepted before the dictionary is asked";
}

TEST(Puzzle, StartsInProgress)
{
    Judge judge;
    Puzzle puzzle = judge.Make("apple", 3);
    EXPECT_EQ(puzzle.Status(), PuzzleStatus::InProgress);
    EXPECT_EQ(puzzle.Tries(), 0);
    EXPECT_EQ(puzzle.MaxTries(), 3);
    EXPECT_FALSE(puzzle.IsSolved());
    EXPECT_TRUE(puzzle.PreviousTries().empty());
    EXPECT_EQ(puzzle.WonGameCollectible(), nullptr);
}

TEST(Puzzle, RecordsInvalidGuessesWithoutSpendingTries)
{
    Judge judge;
    // With a budget of one, a single try spent by mistake would already lose the game.
    Puzzle puzzle = judge.Make("apple", 1);
    for (const std::string guess : {"", "   ", "app", "xyzzy", "APP"}) {
        SCOPED_TRACE("guess \"" + guess + "\"");
        EXPECT_FALSE(puzzle.SubmitSolution(guess).IsValid());
    }
    EXPECT_EQ(puzzle.Tries(), 0);
    EXPECT_EQ(puzzle.Status(), PuzzleStatus::InProgress) << "invalid guesses never end a game, even on its last try";
    // Each of the five guesses leaves an entry, the two that are empty after trimming included.
    ASSERT_EQ(puzzle.PreviousTries().size(), 5u);
    EXPECT_EQ(puzzle.PreviousTries()[1].Type(), R::ProposedSolutionEmpty) << "white space alone trims to empty";
    EXPECT_EQ(puzzle.PreviousTries()[4].ValidatedString(), "app");
}

TEST(Puzzle, LosesOnTheLastWrongGuessAndThenRefuses)
{
    Judge judge;
    Puzzle puzzle = judge.Make("apple", 3);
    for (const std::string guess : {"mound", "plead", "pupil"}) {
        // Checked before each guess, so the game is seen to be still open ahead of the third and
        // last one.
        EXPECT_EQ(puzzle.Status(), PuzzleStatus::InProgress);
        EXPECT_TRUE(puzzle.SubmitSolution(guess).IsValid());
    }
    EXPECT_EQ(puzzle.Tries(), 3);
    EXPECT_EQ(puzzle.Status(), PuzzleStatus::MaxTriesReached);

    // Even the right password is refused now, and so is an empty guess, which in a running game
    // would give a result instead of an exception.
    ExpectPuzzleException([&] { puzzle.SubmitSolution("apple"); }, exceededMessage);
    ExpectPuzzleException([&] { puzzle.SubmitSolution(""); }, exceededMessage);
    // The two refused calls left nothing behind in the history.
    EXPECT_EQ(puzzle.PreviousTries().size(), 3u);
    EXPECT_EQ(puzzle.Tries(), 3);
    EXPECT_FALSE(puzzle.IsSolved());
}

TEST(Puzzle, WinsOnTheLastTry)
{
    Judge judge;
    Puzzle puzzle = judge.Make("apple", 2);
    puzzle.SubmitSolution("mound");
    EXPECT_TRUE(puzzle.SubmitSolution("apple").IsSolved());
    EXPECT_EQ(puzzle.Status(), PuzzleStatus::Solved);
    EXPECT_EQ(puzzle.Tries(), puzzle.MaxTries());
    // Solved and out of tries at once: the tries test comes first.
    ExpectPuzzleException([&] { puzzle.SubmitSolution("apple"); }, exceededMessage);
    // Only mound and the winning apple are kept; the guess that threw is not.
    EXPECT_EQ(puzzle.PreviousTries().size(), 2u);
}

TEST(Puzzle, RefusesGuessesOnceSolved)
{
    Judge judge;
    Puzzle puzzle = judge.Make("apple", 6);
    puzzle.SubmitSolution("apple");
    // The empty and the seven-letter guess would each meet an objection of their own in a running
    // game. Getting the solved message for all four shows that the state of the game is tested
    // before the guess.
    for (const std::string guess : {"apple", "mound", "", "toolong"}) {
        SCOPED_TRACE("guess \"" + guess + "\"");
        ExpectPuzzleException([&] { puzzle.SubmitSolution(guess); }, solvedMessage);
    }
    EXPECT_EQ(puzzle.Tries(), 1);
    EXPECT_EQ(puzzle.PreviousTries().size(), 1u);
}

TEST(Puzzle, WithNoBudgetIsLostFromTheStart)
{
    Judge judge;
    // Zero tries already reach a budget of zero or less, so such a puzzle is lost before a guess
    // is made. The smallest 32-bit value covers the far end of the range.
    for (const std::int32_t budget : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        Puzzle puzzle = judge.Make("apple", budget);
        EXPECT_EQ(puzzle.Status(), PuzzleStatus::MaxTriesReached);
        ExpectPuzzleException([&] { puzzle.SubmitSolution("apple"); }, exceededMessage);
        EXPECT_TRUE(puzzle.PreviousTries().empty());
        EXPECT_EQ(puzzle.Tries(), 0);
    }
}

TEST(Puzzle, RefusesAGuessLongerThanThePasswordUnchanged)
{
    Judge judge;
    Puzzle puzzle = judge.Make("apple");
    // Six letters against five: too long is an exception, while too short is an ordinary result
    // that gets recorded.
    ExpectPuzzleException([&] { puzzle.SubmitSolution("apples"); },
                          "Current string must not be longer than solution string");
    // Trimming comes first, so surrounding blanks do not make a guess too long.
    EXPECT_EQ(puzzle.SubmitSolution("  mound  ").Type(), R::ProposedSolutionIncorrect);
    // Only mound is in the history, so the overlong guess was neither recorded nor counted.
    EXPECT_EQ(puzzle.PreviousTries().size(), 1u);
    EXPECT_EQ(puzzle.Tries(), 1);
}

TEST(Puzzle, WithAnEmptyPasswordRefusesEveryGuess)
{
    Judge judge;
    // The second password consists of blanks and trims to nothing, so both end up empty.
    for (const std::string password : {"", " \t\n"}) {
        Puzzle puzzle = judge.Make(password);
        EXPECT_EQ(puzzle.Solution(), "");
        // The guess is empty as well, yet the complaint is about the password: that test comes
        // first, and no ProposedSolutionEmpty result is returned.
        ExpectPuzzleException([&] { puzzle.SubmitSolution(""); }, "Solution string must not be empty");
        EXPECT_TRUE(puzzle.PreviousTries().empty());
        // Nothing was counted, so the default budget of six is untouched and the game does not
        // read as lost.
        EXPECT_EQ(puzzle.Status(), PuzzleStatus::InProgress);
    }
}

TEST(Puzzle, NeedsAValidator)
{
    // The null validator is refused at construction, not at the first guess.
    EXPECT_THROW(Puzzle("apple", 6, nullptr, nullptr), std::invalid_argument);
}

TEST(Puzzle, UnlocksItsCollectibleBeforeItCountsAsSolved)
{
    Judge judge;
    auto collection = FakeCollection::Create({"chip", "board"});
    std::unique_ptr<Puzzle> puzzle =
        std::make_unique<Puzzle>(judge.Make("apple", 6, collection->Get(1)));
    // Starts as true so that the check below also fails if the hook never ran.
    bool solvedDuringUnlock = true;
    // The hook is called from within SubmitSolution and asks the same puzzle for its state, so it
    // sees what holds while the unlock is still under way.
    collection->onUnlock = [&](const auto&) { solvedDuringUnlock = puzzle->IsSolved(); };

    puzzle->SubmitSolution("mound");
    EXPECT_EQ(puzzle->WonGameCollectible(), nullptr) << "none while the puzzle is not solved";
    EXPECT_TRUE(collection->unlockedNames.empty());

    puzzle->SubmitSolution("apple");
    EXPECT_FALSE(solvedDuringUnlock);
    // The handle came from Get(1), so board is unlocked and chip is left alone.
    EXPECT_EQ(collection->unlockedNames, std::vector<std::string>{"board"});
    // An ASSERT, because the next two checks dereference the handle.
    ASSERT_NE(puzzle->WonGameCollectible(), nullptr);
    EXPECT_EQ(puzzle->WonGameCollectible()->Name(), "board");
    EXPECT_TRUE(puzzle->WonGameCollectible()->IsUnlocked());
}

TEST(Puzzle, WithoutACollectibleWinsNone)
{
    Judge judge;
    Puzzle puzzle = judge.Make("apple");
    puzzle.SubmitSolution("apple");
    EXPECT_EQ(puzzle.WonGameCollectible(), nullptr);
}

TEST(Puzzle, LosingLeavesTheCollectibleLocked)
{
    Judge judge;
    auto collection = FakeCollection::Create({"chip"});
    // One try only, so the wrong guess below loses the game at once.
    Puzzle puzzle = judge.Make("apple", 1, collection->Get(0));
    puzzle.SubmitSolution("mound");
    EXPECT_EQ(puzzle.Status(), PuzzleStatus::MaxTriesReached);
    EXPECT_EQ(puzzle.WonGameCollectible(), nullptr);
    EXPECT_TRUE(collection->unlockedNames.empty());
}

// The collection database may be replaced during a game; the puzzle's collectible handle keeps
// its collection alive, so the unlock still reaches it (a dangling use would trip the sanitizer).
TEST(Puzzle, KeepsItsCollectibleAliveWhenTheDatabaseDropsIt)
{
    Judge judge;
    auto collection = FakeCollection::Create({"chip"});
    // A weak pointer observes the collection without keeping it alive.
    std::weak_ptr<FakeCollection> watch = collection;
    Puzzle puzzle = judge.Make("apple", 6, collection->Get(0));
    // Gives up the test's own handle. What remains is the puzzle's handle to the piece, which
    // shares the collection's reference count.
    collection.reset();
    ASSERT_FALSE(watch.expired());

    puzzle.SubmitSolution("apple");
    EXPECT_TRUE(puzzle.WonGameCollectible()->IsUnlocked());
    EXPECT_EQ(watch.lock()->unlockedNames, std::vector<std::string>{"chip"});
}

TEST(Puzzle, IsUnchangedWhenTheUnlockFails)
{
    Judge judge;
    auto collection = FakeCollection::Create({"chip"});
    // Throws before the fake marks the piece, so the failure reaches the puzzle in the middle of
    // the winning guess.
    collection->onUnlock = [](const auto&) { throw std::runtime_error("store unavailable"); };
    Puzzle puzzle = judge.Make("apple", 6, collection->Get(0));
    EXPECT_THROW(puzzle.SubmitSolution("apple"), std::runtime_error);
    EXPECT_FALSE(puzzle.IsSolved());
    // The unlock comes before the puzzle's own changes, so its failure leaves the winning guess
    // neither counted nor recorded.
    EXPECT_EQ(puzzle.Tries(), 0);
    EXPECT_TRUE(puzzle.PreviousTries().empty());
}

// The numbers the game's design gives the statuses; checked when this file compiles.
static_assert(static_cast<std::int32_t>(PuzzleStatus::MaxTriesReached) == 0);
static_assert(static_cast<std::int32_t>(PuzzleStatus::Solved) == 1);
static_assert(static_cast<std::int32_t>(PuzzleStatus::InProgress) == 2);
// Keeps the type at 32 bits; a narrower or wider underlying type would stop the build.
static_assert(sizeof(PuzzleStatus) == 4);

}  // namespace
