/*
 * Turns the stored flag into a puzzle mode, reading it afresh on every call.
 */
#include "game/Settings/HardModeSetting.h"

namespace Keyloom::Settings {

Ostrel::Utils::Prefs::BoolPref HardModeSetting::HardModePref("HardMode", false);

Puzzle::PuzzleMode HardModeSetting::ModeForNewGame()
{
    return HardModePref.Value() ? Puzzle::PuzzleMode::Hard : Puzzle::PuzzleMode::Normal;
}

}  // namespace Keyloom::Settings
