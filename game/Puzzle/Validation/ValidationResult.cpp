/*
 * Stores one judgement by taking its parts by value and moving them into the members, so vectors
 * handed over with std::move, as SolutionValidator does, are not copied.
 */
#include "game/Puzzle/Validation/ValidationResult.h"

#include <utility>

namespace Keyloom::Puzzle::Validation {

ValidationResult::ValidationResult(SolutionValidationResult type, std::vector<char> correctLettersAtIncorrectPositions,
                                   std::vector<std::int32_t> correctIndexes, std::string validatedString)
    : _type(type),
      _validatedString(std::move(validatedString)),
      _correctLettersAtIncorrectPositions(std::move(correctLettersAtIncorrectPositions)),
      _correctIndexes(std::move(correctIndexes))
{
}

}  // namespace Keyloom::Puzzle::Validation
