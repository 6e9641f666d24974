#pragma once
// The markup of guessed letters in the terminal: one "<COLOR=#RRGGBB>X</COLOR>" per letter, in
// capitals, in the letter palette's colour of its state; and, while the letter marks are on, a
// line below the guess with one mark per letter in the letter's colour (LetterPalette::CueMark; a
// blank for a letter not in the password), so the line has as many cells as the guess.
//
// Restyle rewrites guesses printed under other settings into those given: every line made only
// of letters in the colours of some palette is printed again in the given one, and the marks
// line below it is dropped or added. Other text is left as it is. So a change of settings reaches
// what the terminal already shows.

#include <string>
#include <string_view>
#include <vector>

#include "game/Common/UI/KeyboardButtonState.h"
#include "game/Settings/AccessibilitySettings.h"

namespace Keyloom::Terminal::Programs {

class LetterMarkup {
public:
    struct Letter {
        char character;
        Common::UI::KeyboardButtonState state;
    };

    LetterMarkup() = delete;

    // The guess's line, and its marks line when the options show marks; no final line break.
    static std::string Guess(const std::vector<Letter>& letters, const Settings::AccessibilityOptions& options);
    static std::string Restyle(std::string_view text, const Settings::AccessibilityOptions& options);
};

}  // namespace Keyloom::Terminal::Programs
