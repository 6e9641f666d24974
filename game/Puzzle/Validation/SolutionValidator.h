#pragma once
// The game's judge: compares a guess with the password letter by letter and asks the word
// database whether the guess is a word. Keeps no state between calls.
//
// Letters are compared as single bytes, case-sensitively; the keyboard only types a-z.

#include "game/Puzzle/Validation/ISolutionValidator.h"
#include "game/Words/IWordPuzzleValidator.h"

namespace Keyloom::Puzzle::Validation {

class SolutionValidator : public ISolutionValidator {
public:
    // `wordDatabase` is the scene's word database; it must outlive this validator (both live as
    // long as the scene).
    explicit SolutionValidator(const Words::IWordPuzzleValidator& wordDatabase);

    // Throws PuzzleException "Solution string must not be empty" for an empty `solution` and
    // "Current string must not be longer than solution string" for a longer guess.
    ValidationResult SubmitSolution(const std::string& solution, const std::string& proposedSolution) const override;

private:
    const Words::IWordPuzzleValidator& _wordDatabase;
};

}  // namespace Keyloom::Puzzle::Validation
