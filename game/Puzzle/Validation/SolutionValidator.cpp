#include "game/Puzzle/Validation/SolutionValidator.h"

#include "game/Puzzle/Exceptions/PuzzleException.h"

#include <algorithm>

namespace Keyloom::Puzzle::Validation {

SolutionValidator::SolutionValidator(const Words::IWordPuzzleValidator& wordDatabase) : _wordDatabase(wordDatabase) {}

ValidationResult SolutionValidator::SubmitSolution(const std::string& solution, const std::string& proposedSolution) const
{
    if (solution.empty())
        throw Exceptions::PuzzleException("Solution string must not be empty");
    if (proposedSolution.size() > solution.size())
        throw Exceptions::PuzzleException("Current string must not be longer than solution string");

    std::vector<char> letters;
    std::vector<std::int32_t> indexes;
    // Letters are only compared when the lengths match; shorter guesses are refused below anyway.
    // No letter counting: a letter that occurs once in the password is in the set however often
    // the guess repeats it.
    if (proposedSolution.size() == solution.size()) {
        for (std::size_t i = 0; i < solution.size(); ++i) {
            const char letter = proposedSolution[i];
            if (solution.find(letter) != std::string::npos
                && std::find(letters.begin(), letters.end(), letter) == letters.end())
                letters.push_back(letter);
            if (solution[i] == letter)
                indexes.push_back(static_cast<std::int32_t>(i));
        }
    }

    SolutionValidationResult type;
    if (proposedSolution.empty())
        type = SolutionValidationResult::ProposedSolutionEmpty;
    else if (proposedSolution.size() < solution.size())
        type = SolutionValidationResult::ProposedSolutionTooShort;
    else if (proposedSolution == solution)
        // Before the dictionary test: the password is accepted even if the word list lacks it.
        type = SolutionValidationResult::ProposedSolutionCorrect;
    else if (!_wordDatabase.IsWord(proposedSolution))
        type = SolutionValidationResult::ProposedSolutionIsNotAWord;
    else if (letters.empty())
        type = SolutionValidationResult::ProposedSolutionIncorrect;
    else
        type = SolutionValidationResult::ProposedSolutionPartiallyCorrect;

    return ValidationResult(type, std::move(letters), std::move(indexes), proposedSolution);
}

}  // namespace Keyloom::Puzzle::Validation
