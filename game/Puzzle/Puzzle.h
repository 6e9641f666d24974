#pragma once
// One game: a hidden password, a budget of tries, the tries spent and the record of every guess
// judged. No user interface and no timing: the word puzzle program feeds it guesses typed in the
// terminal, and the printer and the on-screen keyboard render its results.
//
// Lifecycle: created InProgress with Tries 0 (MaxTriesReached from the start when the budget is 0
// or less). Each valid guess spends one try; a correct guess makes it Solved, also on the last
// try; a wrong valid guess that spends the last try makes it MaxTriesReached. Invalid guesses
// change nothing but PreviousTries. Once Solved or MaxTriesReached, SubmitSolution throws.
// A hard puzzle also refuses a word that leaves out a hint of its earlier guesses (HintRule),
// as ProposedSolutionMissesHint, which costs no try either.
// Puzzles are never reused: a new game builds a new one.

#include "game/Pieces/IGameCollectible.h"
#include "game/Puzzle/PuzzleMode.h"
#include "game/Puzzle/PuzzleStatus.h"
#include "game/Puzzle/Validation/ISolutionValidator.h"
#include "game/Puzzle/Validation/ValidationResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Keyloom::Puzzle {

class Puzzle {
public:
    // `solution` is stored trimmed of leading and trailing white space and lower-cased; nothing
    // else is checked. `gameCollectible` may be null: the puzzle then carries no collectible.
    // Throws std::invalid_argument if `solutionValidator` is null.
    Puzzle(std::string solution, std::int32_t maxTries,
           std::shared_ptr<const Validation::ISolutionValidator> solutionValidator,
           Pieces::GameCollectiblePtr gameCollectible);

    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;
    Puzzle(Puzzle&&) = default;
    Puzzle& operator=(Puzzle&&) = default;

    // Judges one guess (trimmed and lower-cased first), counts it and records it.
    // Throws Exceptions::PuzzleException — leaving the puzzle unchanged — with
    //   "You have exceeded the maximum number of tries" when no try is left (tested first),
    //   "You have already solved this puzzle" when it is solved,
    // and passes on the validator's faults (empty password, guess longer than the password).
    // A correct guess unlocks the carried collectible through its own collection before the
    // puzzle becomes solved; if the unlock throws, the puzzle is unchanged.
    Validation::ValidationResult SubmitSolution(const std::string& potentialSolution);

    // The mode is chosen before the first guess; a game does not change its rules midway.
    // Throws std::logic_error once a guess has been submitted.
    void SetMode(PuzzleMode mode);
    PuzzleMode Mode() const { return _mode; }
    bool IsHard() const { return _mode == PuzzleMode::Hard; }

    const std::string& Solution() const { return _solution; }
    std::int32_t MaxTries() const { return _maxTries; }
    std::int32_t Tries() const { return _tries; }
    bool IsSolved() const { return _isSolved; }
    // Every result SubmitSolution returned, in order, invalid ones included. The reference stays
    // valid as long as the puzzle lives; elements are only ever appended.
    const std::vector<Validation::ValidationResult>& PreviousTries() const { return _previousTries; }

    PuzzleStatus Status() const;
    // The carried collectible once the puzzle is solved; null before that or if it carries none.
    Pieces::GameCollectiblePtr WonGameCollectible() const;
    // The collectible a win would unlock, solved or not; null if it carries none.
    const Pieces::GameCollectiblePtr& CarriedCollectible() const { return _gameCollectible; }

private:
    std::string _solution;
    std::int32_t _maxTries;
    std::int32_t _tries = 0;
    bool _isSolved = false;
    PuzzleMode _mode = PuzzleMode::Normal;
    Pieces::GameCollectiblePtr _gameCollectible;
    std::vector<Validation::ValidationResult> _previousTries;
    std::shared_ptr<const Validation::ISolutionValidator> _solutionValidator;
};

}  // namespace Keyloom::Puzzle
