#pragma once
// What the game asks for a new puzzle. The word puzzle program gets one through
// Game::PuzzleFactory() at the start of every game.

#include "game/Puzzle/Puzzle.h"

namespace Keyloom::Puzzle {

class IPuzzleFactory {
public:
    virtual ~IPuzzleFactory() = default;

    // A new puzzle, InProgress with no tries spent.
    virtual Puzzle CreatePuzzle() = 0;
};

}  // namespace Keyloom::Puzzle
