/*
 * Writes a game's outcome as lines of squares, and turns such text into markup for a label. Build
 * reads the puzzle's tries and judgements and takes one square per letter from the palette of the
 * given options. ToMarkup works on the text alone: it finds squares by their bytes and writes a
 * coloured block for each, so it needs no puzzle and may run later, under other options. Neither
 * keeps any state between calls.
 */
#include "game/Summary/ResultShareText.h"

#include <fmt/core.h>

#include "game/Settings/Colors/LetterPalette.h"
#include "game/Common/Utils/ColorExtensions.h"
#include "game/Common/UI/KeyboardButtonState.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace Keyloom::Summary {

std::string ResultShareText::Build(const Puzzle::Puzzle& puzzle, std::optional<std::int32_t> dailyDay,
                                   const Settings::AccessibilityOptions& options)
{
    using Common::UI::KeyboardButtonState;
    using Settings::Colors::LetterPalette;
    // The number of tries is written only for a solved game; one that ended unsolved on a budget
    // of six starts "Keyloom X/6".
    const std::string tries = puzzle.IsSolved() ? std::to_string(puzzle.Tries()) : std::string("X");
    std::string text = dailyDay ? fmt::format("Keyloom {} {}/{}", *dailyDay, tries, puzzle.MaxTries())
                                : fmt::format("Keyloom {}/{}", tries, puzzle.MaxTries());
    if (puzzle.IsHard())
        text += '*';
    for (const auto& result : puzzle.PreviousTries()) {
        if (!result.IsValid())
            continue;
        text += '\n';
        const std::string& guess = result.ValidatedString();
        const auto& places = result.CorrectIndexes();
        const auto& letters = result.CorrectLettersAtIncorrectPositions();
        for (std::size_t i = 0; i < guess.size(); ++i) {
            KeyboardButtonState state = KeyboardButtonState::IncorrectLetter;
            // Places are tested before letters, so a letter in place keeps that state even when
            // the same character is also listed as misplaced.
            if (std::find(places.begin(), places.end(), static_cast<std::int32_t>(i)) != places.end())
                state = KeyboardButtonState::CorrectLetter;
            else if (std::find(letters.begin(), letters.end(), guess[i]) != letters.end())
                state = KeyboardButtonState::CorrectLetterAtIncorrectPosition;
            text += LetterPalette::ShareSquare(state, options);
        }
    }
    return text;
}

std::string ResultShareText::ToMarkup(const std::string& text, const Settings::AccessibilityOptions& options)
{
    using Common::UI::KeyboardButtonState;
    using Settings::Colors::LetterPalette;
    static constexpr std::string_view block = "\xE2\x96\xA0";  // U+25A0 black square
    // The squares of both palettes, so a text made under other settings still shows its blocks.
    std::vector<std::pair<std::string_view, KeyboardButtonState>> squares;
    for (const bool colorBlind : {false, true}) {
        Settings::AccessibilityOptions palette;
        palette.colorBlind = colorBlind;
        for (const auto state : {KeyboardButtonState::CorrectLetter, KeyboardButtonState::CorrectLetterAtIncorrectPosition,
                                 KeyboardButtonState::IncorrectLetter})
            squares.emplace_back(LetterPalette::ShareSquare(state, palette), state);
    }
    std::string markup;
    std::size_t at = 0;
    while (at < text.size()) {
        bool replaced = false;
        for (const auto& [square, state] : squares) {
            // compare shortens its range at the end of the text, so too few bytes left simply do
            // not match. A match moves on by the whole square, 4 bytes for the green one; any
            // other byte is copied singly, which keeps the heading and the line breaks as they
            // were.
            if (text.compare(at, square.size(), square) == 0) {
                markup += fmt::format("<color={}>{}</color> ",
                                      Common::Utils::ColorExtensions::ToRGBHex(LetterPalette::TerminalColor(state, options)), block);
                at += square.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            markup += text[at++];
    }
    // The squares of a row are spaced, but a row does not end in a space: centred rows line up.
    std::string trimmed;
    // Each block brings a space after it, so a row of 5 squares arrives here with 5 spaces and
    // leaves with 4.
    for (std::size_t i = 0; i < markup.size(); ++i)
        if (!(markup[i] == ' ' && (i + 1 == markup.size() || markup[i + 1] == '\n')))
            trimmed += markup[i];
    return trimmed;
}

}  // namespace Keyloom::Summary
