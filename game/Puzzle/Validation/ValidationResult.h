#pragma once
// The judgement of one guess: what the printer and the on-screen keyboard read to colour letters
// and keys (green for a position in CorrectIndexes, else yellow for a letter in
// CorrectLettersAtIncorrectPositions, else grey). Immutable; a plain value that the puzzle's
// list and its readers each hold a copy of.

#include "game/Puzzle/Validation/SolutionValidationResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Keyloom::Puzzle::Validation {

class ValidationResult {
public:
    // Note the order: the judged string comes last.
    ValidationResult(SolutionValidationResult type, std::vector<char> correctLettersAtIncorrectPositions,
                     std::vector<std::int32_t> correctIndexes, std::string validatedString);

    SolutionValidationResult Type() const { return _type; }
    // The guess as judged: trimmed and lower-cased by the puzzle.
    const std::string& ValidatedString() const { return _validatedString; }
    // Every distinct letter of the guess that occurs anywhere in the password, once each, in the
    // order of its first occurrence in the guess. Letters at their exact place are included too.
    const std::vector<char>& CorrectLettersAtIncorrectPositions() const { return _correctLettersAtIncorrectPositions; }
    // The zero-based positions at which the guess has the password's letter, ascending.
    const std::vector<std::int32_t>& CorrectIndexes() const { return _correctIndexes; }

    bool IsValid() const { return IsValidResult(_type); }
    bool IsSolved() const { return _type == SolutionValidationResult::ProposedSolutionCorrect; }

    friend bool operator==(const ValidationResult&, const ValidationResult&) = default;

private:
    SolutionValidationResult _type;
    std::string _validatedString;
    std::vector<char> _correctLettersAtIncorrectPositions;
    std::vector<std::int32_t> _correctIndexes;
};

}  // namespace Keyloom::Puzzle::Validation
