#pragma once
// The member names of PuzzleStatus, for the statistics stored by outcome: the stored dictionary
// names each outcome by its member ({"Solved":3,"MaxTriesReached":1}), never by its number. Any
// code that keys a stored dictionary by PuzzleStatus includes this header.

#include "game/Puzzle/PuzzleStatus.h"
#include "utils/Runtime/EnumNames.h"

#include <array>

template <>
struct Ostrel::Utils::EnumNames<Keyloom::Puzzle::PuzzleStatus> {
    static constexpr std::array<EnumName<Keyloom::Puzzle::PuzzleStatus>, 3> entries{{
        {Keyloom::Puzzle::PuzzleStatus::MaxTriesReached, "MaxTriesReached"},
        {Keyloom::Puzzle::PuzzleStatus::Solved, "Solved"},
        {Keyloom::Puzzle::PuzzleStatus::InProgress, "InProgress"},
    }};
};
