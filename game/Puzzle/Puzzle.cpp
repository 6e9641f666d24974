#include "game/Puzzle/Puzzle.h"

#include "engine/Core/Ascii.h"
#include "game/Pieces/IGameCollection.h"
#include "game/Puzzle/Exceptions/PuzzleException.h"
#include "game/Puzzle/HintRule.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Keyloom::Puzzle {

namespace {

using Validation::SolutionValidationResult;

// ASCII white space and case only, independent of the C locale: the keyboard types a-z, and a
// byte of a UTF-8 sequence is left as it is.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Moves both ends inwards until they meet a character that is not white space: "  CraNe " becomes
// "crane". White space inside the text stays, and a text of nothing but white space becomes empty.
std::string TrimAndLowerCase(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return Engine::Ascii::ToLower(std::string_view(text).substr(begin, end - begin));
}

}  // namespace

Puzzle::Puzzle(std::string solution, std::int32_t maxTries,
               std::shared_ptr<const Validation::ISolutionValidator> solutionValidator,
               Pieces::GameCollectiblePtr gameCollectible)
    : _solution(TrimAndLowerCase(solution)),
      _maxTries(maxTries),
      _gameCollectible(std::move(gameCollectible)),
      _solutionValidator(std::move(solutionValidator))
{
    if (!_solutionValidator)
        throw std::invalid_argument("Puzzle: a solution validator is required");
}

Validation::ValidationResult Puzzle::SubmitSolution(const std::string& potentialSolution)
{
    const std::string guess = TrimAndLowerCase(potentialSolution);
    if (_tries >= _maxTries)
        throw Exceptions::PuzzleException("You have exceeded the maximum number of tries");
    if (_isSolved)
        throw Exceptions::PuzzleException("You have already solved this puzzle");

    Validation::ValidationResult result = _solutionValidator->SubmitSolution(_solution, guess);
    // The password itself keeps every hint, so only a wrong word can be refused here.
    if (_mode == PuzzleMode::Hard && result.IsValid() && !result.IsSolved() && HintRule::FirstMissing(_previousTries, guess))
        result = Validation::ValidationResult(SolutionValidationResult::ProposedSolutionMissesHint,
                                              result.CorrectLettersAtIncorrectPositions(), result.CorrectIndexes(), guess);
    // Everything that can fail for want of memory happens before the puzzle changes: the record's
    // copy and the room for it. Appending it at the end then cannot throw.
    Validation::ValidationResult record = result;
    if (_previousTries.size() == _previousTries.capacity())
        _previousTries.reserve(std::max<std::size_t>(8, 2 * _previousTries.capacity()));

    switch (result.Type()) {
    case SolutionValidationResult::ProposedSolutionIncorrect:
    case SolutionValidationResult::ProposedSolutionPartiallyCorrect:
        ++_tries;
        break;
    case SolutionValidationResult::ProposedSolutionCorrect:
        if (_gameCollectible)
            _gameCollectible->Collection().UnlockCollectible(*_gameCollectible);
        _isSolved = true;
        ++_tries;
        break;
    case SolutionValidationResult::ProposedSolutionEmpty:
    case SolutionValidationResult::ProposedSolutionTooShort:
    case SolutionValidationResult::ProposedSolutionIsNotAWord:
    case SolutionValidationResult::ProposedSolutionMissesHint:
        break;
    }

    _previousTries.push_back(std::move(record));
    return result;
}

void Puzzle::SetMode(PuzzleMode mode)
{
    if (!_previousTries.empty() && mode != _mode)
        throw std::logic_error("Puzzle: the mode cannot change once a guess has been made");
    _mode = mode;
}

PuzzleStatus Puzzle::Status() const
{
    // Tested first so that a win on the last try, where _tries equals _maxTries, reads as Solved
    // and not as MaxTriesReached.
    if (_isSolved)
        return PuzzleStatus::Solved;
    if (_tries < _maxTries)
        return PuzzleStatus::InProgress;
    return PuzzleStatus::MaxTriesReached;
}

Pieces::GameCollectiblePtr Puzzle::WonGameCollectible() const
{
    return _isSolved ? _gameCollectible : nullptr;
}

}  // namespace Keyloom::Puzzle
