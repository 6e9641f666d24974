#pragma once
// What the game asks for a new puzzle: the game session at the start of every game, and the
// daily for the day's password.

#include "game/Puzzle/Puzzle.h"

#include <string>

namespace Keyloom::Puzzle {

class IPuzzleFactory {
public:
    virtual ~IPuzzleFactory() = default;

    // A new puzzle, InProgress with no tries spent.
    virtual Puzzle CreatePuzzle() = 0;
    // The same with a password chosen by the caller (the daily password): budget and collectible
    // as for any other puzzle, so a daily game counts like any other game.
    virtual Puzzle CreatePuzzleWithPassword(const std::string& password) = 0;
};

}  // namespace Keyloom::Puzzle
