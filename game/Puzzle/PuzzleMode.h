#pragma once

#include <cstdint>

namespace Keyloom::Puzzle {

// How strictly a puzzle holds the player to what earlier guesses revealed. Hard: a letter found
// in place stays in place and a letter found elsewhere appears in every later guess
// (HintRule); a guess that breaks that is refused and costs no try.
enum class PuzzleMode : std::int32_t {
    Normal = 0,
    Hard = 1,
};

}  // namespace Keyloom::Puzzle
