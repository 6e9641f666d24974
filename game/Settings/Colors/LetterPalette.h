#pragma once
// The look of the three letter states, in the one place every part that shows one takes it from:
// the terminal's guesses, the keys (the on-screen keyboard and the help's example), the help's
// legend and the share squares.
//
// Two palettes: the standard one (green for a letter in place, yellow for one elsewhere, grey
// for one not in the password) and one told apart without red-green vision (orange, blue, grey).
// High contrast makes every letter colour read at 7:1 on the darkest backgrounds and gives the
// keys black faces with a white frame. The marks that need no colour: a bar below a letter in
// place, a dot below a letter elsewhere.
//
// Key colours of the standard palette outside high contrast are the designer's (the keyboard's
// design file); everything else is fixed here.

#include <string_view>

#include "engine/Core/Math.h"
#include "game/Common/UI/KeyboardButtonState.h"
#include "game/Settings/AccessibilitySettings.h"

namespace Keyloom::Settings::Colors {

class LetterPalette {
public:
    struct KeyLook {
        Engine::Color face;
        Engine::Color caption;
        // Fully clear when the key has no frame.
        Engine::Color border;
    };

    LetterPalette() = delete;

    // The colour a letter of that state is printed in on the scheme's background. Normal, which
    // no printed letter has, reads as the absent colour.
    static Engine::Color TerminalColor(Common::UI::KeyboardButtonState state, const Settings::AccessibilityOptions& options);
    // The look of a key in that state: the designer's face and caption where the options leave
    // them, else the palette's.
    static KeyLook KeyColors(Common::UI::KeyboardButtonState state, const Settings::AccessibilityOptions& options,
                             Engine::Color designFace, Engine::Color designCaption);
    // The colour's name for the help's legend, in capitals: "GREEN", "ORANGE", ...
    static std::string_view ColorName(Common::UI::KeyboardButtonState state, const Settings::AccessibilityOptions& options);
    // The share text's square of a letter in that state (U+1F7E9 green, U+1F7E7 orange, ...).
    static std::string_view ShareSquare(Common::UI::KeyboardButtonState state, const Settings::AccessibilityOptions& options);
    // The mark printed below a letter when the marks are on: U+2594 (a bar right below the
    // letter) for one in place, U+2022 (a dot) for one elsewhere, a blank otherwise.
    static std::string_view CueMark(Common::UI::KeyboardButtonState state);
};

}  // namespace Keyloom::Settings::Colors
