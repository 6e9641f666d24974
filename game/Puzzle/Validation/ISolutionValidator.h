#pragma once
// The judge of one guess against a password.

#include "game/Puzzle/Validation/ValidationResult.h"

#include <string>

namespace Keyloom::Puzzle::Validation {

class ISolutionValidator {
public:
    virtual ~ISolutionValidator() = default;

    // Judges `proposedSolution` against `solution`; both are already trimmed and lower-cased.
    // Throws Exceptions::PuzzleException when the two cannot be compared.
    virtual ValidationResult SubmitSolution(const std::string& solution, const std::string& proposedSolution) const = 0;
};

}  // namespace Keyloom::Puzzle::Validation
