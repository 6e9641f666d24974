#pragma once
// The player's hard-mode switch: off by default, stored under its own key ("HardMode", the
// store's integer 1 or 0 as BoolPref writes it). It applies to the games started after it
// changes; a running game keeps the rules it began with, and a game taken up again after a
// restart keeps its own.

#include "game/Puzzle/PuzzleMode.h"
#include "utils/Runtime/Prefs/BoolPref.h"

namespace Keyloom::Settings {

class HardModeSetting {
public:
    HardModeSetting() = delete;

    static Ostrel::Utils::Prefs::BoolPref HardModePref;

    // The mode a game started now is played in.
    static Puzzle::PuzzleMode ModeForNewGame();
};

}  // namespace Keyloom::Settings
