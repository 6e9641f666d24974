#pragma once
// The text a player sends to show how a game went without giving the password away: a first
// line "Keyloom <day> <tries>/<max>" for a daily game ("X" for the tries of a lost one), or
// "Keyloom <tries>/<max>" for another game, with a "*" after it for a game played in hard mode
// ("Keyloom 59 3/6*"), then one line per valid guess of one square per
// letter: green for a letter in place, yellow for a letter elsewhere in the password, black for a
// letter that is not in it; with colour-blind letters on, orange and blue in place of green and
// yellow (LetterPalette). Refused guesses cost nothing and leave no line. No letters appear.
//
// The colours follow the puzzle's own judgement (CorrectIndexes, then
// CorrectLettersAtIncorrectPositions), so the squares show what the terminal showed.

#include "game/Puzzle/Puzzle.h"
#include "game/Settings/AccessibilitySettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Keyloom::Summary {

class ResultShareText {
public:
    // The squares of the standard palette.
    static constexpr const char* inPlace = "\xF0\x9F\x9F\xA9";    // U+1F7E9 green square
    static constexpr const char* elsewhere = "\xF0\x9F\x9F\xA8";  // U+1F7E8 yellow square
    static constexpr const char* absent = "\xE2\xAC\x9B";         // U+2B1B black square

    static std::string Build(const Puzzle::Puzzle& puzzle, std::optional<std::int32_t> dailyDay,
                             const Settings::AccessibilityOptions& options);
    // The same text for a label of the game, whose font has no coloured squares: each square (of
    // either palette) a block in the terminal's colour of its state under `options`.
    static std::string ToMarkup(const std::string& text,
                                const Settings::AccessibilityOptions& options);
};

}  // namespace Keyloom::Summary
