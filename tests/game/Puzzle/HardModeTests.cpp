// Hard mode: what the rule demands after a series of guesses, and a hard puzzle refusing a guess
// that drops a hint without spending a try.

#include "game/Puzzle/HintRule.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Puzzle/Validation/SolutionValidator.h"

#include "game/Puzzle/PuzzleTestDoubles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Puzzle::HintRule;
using Keyloom::Puzzle::Puzzle;
using Keyloom::Puzzle::PuzzleMode;
using Keyloom::Puzzle::Validation::SolutionValidationResult;
using Keyloom::Puzzle::Validation::SolutionValidator;
using Keyloom::Puzzle::Validation::ValidationResult;
using KeyloomTests::FakeDictionary;

// One row of the hard-mode table: the guesses already judged against the password, and the guess
// tried after them. The text in what also becomes the test's name, so two rows must not share it.
struct HardCase {
    const char* what;
    const char* password;
    std::vector<std::string> earlier;  // judged in order, each a word
    const char* guess;
    // Exact text of the first hint the guess breaks; nullopt means the guess keeps them all.
    std::optional<std::string> missing;
};

class HintRuleTest : public ::testing::TestWithParam<HardCase> {};

TEST_P(HintRuleTest, NamesTheFirstHintTheGuessLeavesOut)
{
    const HardCase& c = GetParam();
    // Each earlier guess in the table has to be listed here. One left out would be judged a
    // non-word and reveal no hint, which changes what its row tests.
    FakeDictionary dictionary({"crane", "slate", "pious", "three", "lorry", "sorry", "erase", "reels", "eerie", "arose", "rower", "quiet"});
    const SolutionValidator judge(dictionary);
    std::vector<ValidationResult> tries;
    for (const auto& word : c.earlier)
        tries.push_back(judge.SubmitSolution(c.password, word));
    // A refusal among them revealed nothing.
    tries.push_back(judge.SubmitSolution(c.password, "zzzzz"));
    // With password lorry, the earlier guess three puts its R in place at index 2. The guess rower
    // has a W there, so the answer is "Letter 3 must be R": the messages count places from one.
    EXPECT_EQ(HintRule::FirstMissing(tries, c.guess), c.missing) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintRuleTest,
    ::testing::Values(
        HardCase{"nothing found yet", "lorry", {"quiet"}, "crane", std::nullopt},
        HardCase{"a letter found elsewhere left out", "lorry", {"crane"}, "pious", "Guess must contain R"},
        HardCase{"the letter kept, anywhere", "lorry", {"crane"}, "three", std::nullopt},
        HardCase{"a letter in place moved", "lorry", {"three"}, "rower", "Letter 3 must be R"},
        HardCase{"places are told before letters", "lorry", {"crane", "sorry"}, "pious", "Letter 2 must be O"},
        HardCase{"hints of every earlier guess count", "lorry", {"three", "arose"}, "sorry", std::nullopt},
        // The judge counts no letters, so one E satisfies a password with two.
        HardCase{"a repeated letter once is enough", "eerie", {"slate"}, "crane", std::nullopt},
        HardCase{"a found letter repeated in the guess", "erase", {"reels"}, "eerie", "Guess must contain S"}),
    [](const ::testing::TestParamInfo<HardCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so other
        // characters become underscores: "the letter kept, anywhere" turns into
        // the_letter_kept__anywhere. The cast matters because isalnum is undefined for a negative
        // char.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Members are built in declaration order, so the dictionary must stand before the puzzle whose
// validator is made from it. The password lorry is not among the words and can still be guessed.
struct HardPuzzle : ::testing::Test {
    std::shared_ptr<FakeDictionary> dictionary =
        std::make_shared<FakeDictionary>(std::set<std::string>{"crane", "pious", "three", "quiet"});
    Puzzle puzzle{"lorry", 6, std::make_shared<SolutionValidator>(*dictionary), nullptr};
};

TEST_F(HardPuzzle, RefusesAGuessThatDropsAHintWithoutSpendingATryAndTakesOneThatKeepsThem)
{
    // Has to come before the first guess; afterwards SetMode throws.
    puzzle.SetMode(PuzzleMode::Hard);
    ASSERT_EQ(puzzle.SubmitSolution("crane").Type(), SolutionValidationResult::ProposedSolutionPartiallyCorrect);
    // The guess crane revealed that the password holds an R, and pious has none.
    const ValidationResult refused = puzzle.SubmitSolution("pious");
    EXPECT_EQ(refused.Type(), SolutionValidationResult::ProposedSolutionMissesHint);
    EXPECT_FALSE(refused.IsValid());
    EXPECT_EQ(puzzle.Tries(), 1);
    // This guess keeps the R and also fixes it at the third place. The guess rrrrr below satisfies
    // both hints, so only the word list can refuse it.
    EXPECT_EQ(puzzle.SubmitSolution("three").Type(), SolutionValidationResult::ProposedSolutionPartiallyCorrect);
    EXPECT_EQ(puzzle.Tries(), 2);
    // A non-word is refused as a non-word, whatever it keeps.
    EXPECT_EQ(puzzle.SubmitSolution("rrrrr").Type(), SolutionValidationResult::ProposedSolutionIsNotAWord);
    // Third counted try, after crane and three; the two refusals cost nothing.
    EXPECT_EQ(puzzle.SubmitSolution("lorry").Type(), SolutionValidationResult::ProposedSolutionCorrect);
    EXPECT_EQ(puzzle.Tries(), 3);
}

TEST_F(HardPuzzle, TheSameGuessesStandInANormalGameAndTheModeIsFixedOnceAGuessIsMade)
{
    ASSERT_EQ(puzzle.SubmitSolution("crane").Type(), SolutionValidationResult::ProposedSolutionPartiallyCorrect);
    // Without the R from crane this would be refused in hard mode. Here it is judged, and it
    // shares no letter with lorry.
    EXPECT_EQ(puzzle.SubmitSolution("quiet").Type(), SolutionValidationResult::ProposedSolutionIncorrect);
    EXPECT_THROW(puzzle.SetMode(PuzzleMode::Hard), std::logic_error);
    EXPECT_EQ(puzzle.Mode(), PuzzleMode::Normal);
}

}  // namespace
