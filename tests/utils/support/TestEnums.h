#pragma once
// Enumerations for the tests, with the member names of the game's PuzzleStatus (the library knows
// nothing of the game, so the tests bring their own).

#include "utils/Runtime/EnumNames.h"

#include <array>

namespace Ostrel::Utils::Tests {

enum class Outcome { MaxTriesReached = 0, Solved = 1, InProgress = 2 };

// An enumeration without a name table: usable by EnumPref, not as a dictionary key.
enum class Unnamed : short { First = 0, Second = 7 };

}  // namespace Ostrel::Utils::Tests

template <>
struct Ostrel::Utils::EnumNames<Ostrel::Utils::Tests::Outcome> {
    static constexpr std::array<EnumName<Tests::Outcome>, 3> entries{{
        {Tests::Outcome::MaxTriesReached, "MaxTriesReached"},
        {Tests::Outcome::Solved, "Solved"},
        {Tests::Outcome::InProgress, "InProgress"},
    }};
};
