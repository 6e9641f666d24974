/*
 * Runs SolutionValidator on password and guess pairs and compares the verdict, the letters found,
 * the matching positions and the echoed guess. Most tests build a FakeDictionary, construct a
 * validator on it and hand a table of rows to Check. Together the tables fix the order of
 * decisions: an empty password or an overlong guess throws, an empty or short guess is refused, an
 * exact match is accepted, and only then is the dictionary asked. The last test leaves the
 * validator aside and pins the numbers of the result enum and the accessors of ValidationResult.
 */
#include "game/Puzzle/Exceptions/PuzzleException.h"
#include "game/Puzzle/Validation/SolutionValidator.h"

#include "game/Puzzle/PuzzleTestDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Keyloom::Puzzle::Exceptions::PuzzleException;
using Keyloom::Puzzle::Validation::IsValidResult;
using Keyloom::Puzzle::Validation::SolutionValidationResult;
using Keyloom::Puzzle::Validation::SolutionValidator;
using Keyloom::Puzzle::Validation::ValidationResult;
using KeyloomTests::FakeDictionary;
using R = SolutionValidationResult;

// One row of a table. The letters are the distinct guess letters that occur anywhere in the
// password, including those already at their place, although the accessor they are compared with
// speaks of incorrect positions. The indexes are zero-based.
struct Case {
    std::string solution;
    std::string guess;
    SolutionValidationResult type;
    std::vector<char> letters;
    std::vector<std::int32_t> indexes;
};

// Submits each row and compares all four parts of the result. The trace names the pair, since a
// failing expectation here would otherwise report the same source line for every row.
void Check(const SolutionValidator& validator, const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.guess + "\" against \"" + c.solution + "\"");
        const ValidationResult result = validator.SubmitSolution(c.solution, c.guess);
        EXPECT_EQ(result.Type(), c.type);
        EXPECT_EQ(result.CorrectLettersAtIncorrectPositions(), c.letters);
        EXPECT_EQ(result.CorrectIndexes(), c.indexes);
        // The guess must come back unchanged with every verdict, the empty and the refused ones
        // included.
        EXPECT_EQ(result.ValidatedString(), c.guess);
    }
}

TEST(SolutionValidator, JudgesTheWorkedExample)
{
    const FakeDictionary dictionary({"mound", "plead", "apply", "lapel", "pupil"});
    const SolutionValidator validator(dictionary);
    // Lapel against apple shows both lists at work: l, a, p and e occur in the password and the
    // second l adds nothing, while only position 2 agrees (p and p), so the indexes are {2}. Plead
    // shares four letters but has none at its place, so its index list stays empty and the verdict
    // is still partly correct. Apple itself is not in the dictionary and is accepted all the same.
    Check(validator, {
                         {"apple", "", R::ProposedSolutionEmpty, {}, {}},
                         {"apple", "app", R::ProposedSolutionTooShort, {}, {}},
                         {"apple", "xyzzy", R::ProposedSolutionIsNotAWord, {}, {}},
                         {"apple", "mound", R::ProposedSolutionIncorrect, {}, {}},
                         {"apple", "plead", R::ProposedSolutionPartiallyCorrect, {'p', 'l', 'e', 'a'}, {}},
                         {"apple", "apply", R::ProposedSolutionPartiallyCorrect, {'a', 'p', 'l'}, {0, 1, 2, 3}},
                         {"apple", "lapel", R::ProposedSolutionPartiallyCorrect, {'l', 'a', 'p', 'e'}, {2}},
                         {"apple", "pupil", R::ProposedSolutionPartiallyCorrect, {'p', 'l'}, {2}},
                         {"apple", "apple", R::ProposedSolutionCorrect, {'a', 'p', 'l', 'e'}, {0, 1, 2, 3, 4}},
                     });
}

TEST(SolutionValidator, CountsLettersAtTheirPlaceInTheSet)
{
    const FakeDictionary dictionary({"ample", "crypt", "eerie", "geese", "ppppp", "hello"});
    const SolutionValidator validator(dictionary);
    // Eerie against geese agrees at positions 1 and 4, and the e at position 0 faces g, so three
    // e's in the guess give one letter and two indexes. Crypt has its p at position 3, where apple
    // has l, so the letter is reported without an index.
    Check(validator, {
                         // All letters at their place except the absent m: still only partly correct.
                         {"apple", "ample", R::ProposedSolutionPartiallyCorrect, {'a', 'p', 'l', 'e'}, {0, 2, 3, 4}},
                         // Incorrect only when no letter occurs anywhere in the password.
                         {"apple", "crypt", R::ProposedSolutionPartiallyCorrect, {'p'}, {}},
                         {"hello", "crypt", R::ProposedSolutionIncorrect, {}, {}},
                         // No letter counting: a repeated letter is in the set once.
                         {"apple", "ppppp", R::ProposedSolutionPartiallyCorrect, {'p'}, {1, 2}},
                         {"geese", "eerie", R::ProposedSolutionPartiallyCorrect, {'e'}, {1, 4}},
                         // Ascending positions, letters in order of first occurrence in the guess.
                         {"hello", "hello", R::ProposedSolutionCorrect, {'h', 'e', 'l', 'o'}, {0, 1, 2, 3, 4}},
                     });
}

TEST(SolutionValidator, FillsTheArraysOfANonWord)
{
    const FakeDictionary dictionary;
    const SolutionValidator validator(dictionary);
    // Being no word does not stop the comparison: applz still reports a, p, l and positions 0 to
    // 3. Being too short does, so appl gets empty lists although all its four letters agree with
    // the password.
    Check(validator, {
                         {"apple", "applz", R::ProposedSolutionIsNotAWord, {'a', 'p', 'l'}, {0, 1, 2, 3}},
                         {"apple", "a", R::ProposedSolutionTooShort, {}, {}},
                         {"apple", "appl", R::ProposedSolutionTooShort, {}, {}},
                     });
}

TEST(SolutionValidator, AcceptsThePasswordBeforeAskingTheDictionary)
{
    const FakeDictionary dictionary;
    const SolutionValidator validator(dictionary);
    // The dictionary holds no words, so zzzzz can only be accepted by the comparison with the
    // password. A password missing from the word list therefore stays winnable.
    EXPECT_EQ(validator.SubmitSolution("zzzzz", "zzzzz").Type(), R::ProposedSolutionCorrect);
    EXPECT_EQ(dictionary.calls, 0);
    // Refused guesses are decided before the dictionary too.
    validator.SubmitSolution("zzzzz", "");
    validator.SubmitSolution("zzzzz", "zz");
    EXPECT_EQ(dictionary.calls, 0);
}

TEST(SolutionValidator, ComparesCaseSensitively)
{
    // The puzzle lower-cases both sides; the validator itself does not.
    const FakeDictionary dictionary({"APPLE"});
    const SolutionValidator validator(dictionary);
    // APPLE is a word here but shares no letter with apple, as capitals are different characters,
    // hence Incorrect. In aPPLE only the a at position 0 agrees, and the word is not in the
    // dictionary.
    Check(validator, {
                         {"apple", "APPLE", R::ProposedSolutionIncorrect, {}, {}},
                         {"apple", "aPPLE", R::ProposedSolutionIsNotAWord, {'a'}, {0}},
                     });
}

TEST(SolutionValidator, RefusesArgumentsItCannotCompare)
{
    const FakeDictionary dictionary;
    const SolutionValidator validator(dictionary);
    struct Fault {
        std::string solution;
        std::string guess;
        std::string message;
    };
    // The first row fixes the order of the checks: with both strings empty, the password's fault
    // is reported instead of the verdict for an empty guess. The one-letter password in the last
    // row shows that the limit is the password's own length and not five.
    const std::vector<Fault> faults = {
        {"", "", "Solution string must not be empty"},
        {"", "apple", "Solution string must not be empty"},
        {"apple", "apples", "Current string must not be longer than solution string"},
        {"a", "ab", "Current string must not be longer than solution string"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE("\"" + fault.guess + "\" against \"" + fault.solution + "\"");
        try {
            validator.SubmitSolution(fault.solution, fault.guess);
            // Reached only when nothing was thrown. Without it a validator that accepted the
            // arguments would pass the test silently.
            ADD_FAILURE() << "expected PuzzleException";
        } catch (const PuzzleException& error) {
            EXPECT_EQ(error.what(), fault.message);
        }
    }
}

TEST(SolutionValidator, KeepsNoStateBetweenCalls)
{
    const FakeDictionary dictionary({"lapel"});
    const SolutionValidator validator(dictionary);
    const auto first = validator.SubmitSolution("apple", "lapel");
    validator.SubmitSolution("hello", "hello");
    // The call in between has another password, verdict and lists, so anything carried over from
    // it would make the repeated result differ from the first.
    EXPECT_EQ(validator.SubmitSolution("apple", "lapel"), first);
}

TEST(SolutionValidationResult, NumberingAndValidity)
{
    struct Row {
        SolutionValidationResult type;
        std::int32_t value;
        bool valid;
        bool solved;
    };
    const std::vector<Row> rows = {
        {R::ProposedSolutionEmpty, 0, false, false},
        {R::ProposedSolutionTooShort, 1, false, false},
        {R::ProposedSolutionIsNotAWord, 2, false, false},
        {R::ProposedSolutionIncorrect, 3, true, false},
        {R::ProposedSolutionPartiallyCorrect, 4, true, false},
        {R::ProposedSolutionCorrect, 5, true, true},
    };
    // The size and the values 0 to 5 are fixed together, so inserting or reordering an enumerator
    // fails here. Validity begins at 3: a wrong word counts as a valid try, while 0 to 2 are
    // refusals.
    static_assert(sizeof(SolutionValidationResult) == 4);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(static_cast<std::int32_t>(row.type), row.value);
        EXPECT_EQ(IsValidResult(row.type), row.valid);
        // The same letters, index and string are given to every verdict, even to the empty one,
        // and must be returned as they are: the result type does not check that they fit together.
        const ValidationResult result(row.type, {'x'}, {1}, "guess");
        EXPECT_EQ(result.IsValid(), row.valid);
        EXPECT_EQ(result.IsSolved(), row.solved);
        EXPECT_EQ(result.CorrectLettersAtIncorrectPositions(), std::vector<char>{'x'});
        EXPECT_EQ(result.CorrectIndexes(), std::vector<std::int32_t>{1});
        EXPECT_EQ(result.ValidatedString(), "guess");
    }
}

}  // namespace
