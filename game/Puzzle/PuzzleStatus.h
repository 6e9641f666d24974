#pragma once

#include <cstdint>

namespace Keyloom::Puzzle {

// The state of a puzzle, numbered as the game's design numbers it. Stored data never holds these
// numbers: the statistics by outcome name each status by its member (PuzzleStatusNames.h).
enum class PuzzleStatus : std::int32_t {
    MaxTriesReached = 0,  // not solved and no tries left: a lost game
    Solved = 1,           // the password was guessed
    InProgress = 2,       // not solved and tries left; a puzzle that ends like this was abandoned
};

}  // namespace Keyloom::Puzzle
