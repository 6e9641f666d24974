#pragma once
// The outcome of judging one guess. Consumers test ranges of these values (valid means 3 to 5),
// so the numbering is part of the contract; refusals added later take numbers above 5.

#include <cstdint>

namespace Keyloom::Puzzle::Validation {

enum class SolutionValidationResult : std::int32_t {
    // Refused: no try is spent.
    ProposedSolutionEmpty = 0,
    ProposedSolutionTooShort = 1,
    ProposedSolutionIsNotAWord = 2,
    // Valid: one try is spent.
    ProposedSolutionIncorrect = 3,         // no letter of the guess occurs in the password
    ProposedSolutionPartiallyCorrect = 4,  // some letter occurs, at its place or not
    ProposedSolutionCorrect = 5,
    // Refused in a hard game: a word that leaves out a hint earlier guesses revealed.
    ProposedSolutionMissesHint = 6,
};

// True for the valid outcomes, 3 to 5.
constexpr bool IsValidResult(SolutionValidationResult type)
{
    return type >= SolutionValidationResult::ProposedSolutionIncorrect
        && type <= SolutionValidationResult::ProposedSolutionCorrect;
}

}  // namespace Keyloom::Puzzle::Validation
