/*
 * Writes guesses as coloured letters and recolours text already written that way. Guess makes the
 * markup, with a line of marks below it when the options ask for the cue. Restyle splits a text
 * into lines, has ParseGuess recover the letters and their states from the colours, and passes
 * them to Guess with the new options. The reader depends on the exact form the writer produces, so
 * tags, letter case and marks must be changed in both together.
 */
#include "game/Terminal/Printing/LetterMarkup.h"

#include <array>
#include <optional>

#include "game/Settings/Colors/LetterPalette.h"
#include "game/Common/Utils/ColorExtensions.h"

namespace Keyloom::Terminal::Programs {

namespace {

using Settings::Colors::LetterPalette;
using Common::UI::KeyboardButtonState;

constexpr std::array<KeyboardButtonState, 3> LetterStates{KeyboardButtonState::CorrectLetter,
                                                          KeyboardButtonState::CorrectLetterAtIncorrectPosition,
                                                          KeyboardButtonState::IncorrectLetter};

// Guess writes capitals through this, and ParseGuess accepts nothing but A to Z.
char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Hex(KeyboardButtonState state, const Settings::AccessibilityOptions& options)
{
    return Common::Utils::ColorExtensions::ToRGBHex(LetterPalette::TerminalColor(state, options));
}

// The state whose colour is `hex` in any of the palettes.
std::optional<KeyboardButtonState> StateOfColor(std::string_view hex)
{
    // Tries 2 x 2 palettes with 3 states each, up to 12 colours, and the first match wins. The
    // comparison is exact, so the colour must be spelt just as Hex spells it.
    for (const bool colorBlind : {false, true})
        for (const bool highContrast : {false, true}) {
            Settings::AccessibilityOptions options;
            options.colorBlind = colorBlind;
            options.highContrast = highContrast;
            for (const KeyboardButtonState state : LetterStates)
                if (Hex(state, options) == hex)
                    return state;
        }
    return std::nullopt;
}

// The letters of a line made only of coloured letters; none for any other line.
std::optional<std::vector<LetterMarkup::Letter>> ParseGuess(std::string_view line)
{
    static constexpr std::string_view Open = "<COLOR=";
    static constexpr std::string_view Close = "</COLOR>";
    // "<COLOR=" "#RRGGBB" ">" letter "</COLOR>"
    static constexpr std::size_t PieceSize = 7 + 7 + 1 + 1 + 8;
    std::vector<LetterMarkup::Letter> letters;
    while (!line.empty()) {
        // A piece is 24 bytes: the opening tag at 0, the colour at 7, '>' at 14, the letter at 15
        // and the closing tag at 16. The size is tested first so that the fixed offsets stay
        // inside the line; a guess of 3 letters is 72 bytes.
        if (line.size() < PieceSize || line.substr(0, Open.size()) != Open || line[14] != '>' ||
            line.substr(16, Close.size()) != Close)
            return std::nullopt;
        const auto state = StateOfColor(line.substr(7, 7));
        const char letter = line[15];
        if (!state || letter < 'A' || letter > 'Z')
            return std::nullopt;
        letters.push_back({letter, *state});
        line.remove_prefix(PieceSize);
    }
    // An empty line has no pieces and is not a guess, so Restyle copies it as it is.
    if (letters.empty())
        return std::nullopt;
    return letters;
}

// Whether `line` is a marks line for a guess of `count` letters.
bool IsMarks(std::string_view line, std::size_t count)
{
    std::size_t cells = 0;
    while (!line.empty()) {
        // The marks' colour tags take no cell.
        if (line.substr(0, 7) == "<COLOR=" && line.size() >= 15 && line[14] == '>') {
            // 15 bytes are the opening tag's 7, the colour's 7 and the '>'. The colour itself is
            // not checked, as only the marks count.
            line.remove_prefix(15);
            continue;
        }
        if (line.substr(0, 8) == "</COLOR>") {
            line.remove_prefix(8);
            continue;
        }
        bool matched = false;
        for (const KeyboardButtonState state : LetterStates) {
            // Marks are compared as whole strings, so one of several bytes still counts as one
            // cell. A mark must not be empty: it would match without shortening the line, and the
            // loop would not end.
            const std::string_view mark = LetterPalette::CueMark(state);
            if (line.substr(0, mark.size()) == mark) {
                line.remove_prefix(mark.size());
                matched = true;
                break;
            }
        }
        if (!matched)
            return false;
        ++cells;
    }
    // The count ties the marks to their guess: 4 marks below a guess of 5 letters are taken as
    // ordinary text and kept.
    return cells == count;
}

}  // namespace

std::string LetterMarkup::Guess(const std::vector<Letter>& letters, const Settings::AccessibilityOptions& options)
{
    std::string line;
    for (const Letter& letter : letters) {
        line += "<COLOR=";
        line += Hex(letter.state, options);
        line += '>';
        line += ToUpperAscii(letter.character);
        line += "</COLOR>";
    }
    if (options.ShowsLetterCue()) {
        line += '\n';
        for (const Letter& letter : letters) {
            const std::string_view mark = LetterPalette::CueMark(letter.state);
            // A blank mark needs no colour and is written without tags; it still fills a cell, so
            // the marks after it stay under their letters.
            if (mark == " ")
                line += mark;
            else
                line += "<COLOR=" + Hex(letter.state, options) + ">" + std::string(mark) + "</COLOR>";
        }
    }
    return line;
}

std::string LetterMarkup::Restyle(std::string_view text, const Settings::AccessibilityOptions& options)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // The pieces are views into the text, not copies. A text ending in a line break yields a
        // last empty line, which puts that break back when the lines are joined.
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::string restyled;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            restyled += '\n';
        const auto letters = ParseGuess(lines[i]);
        if (!letters) {
            restyled += lines[i];
            continue;
        }
        restyled += Guess(*letters, options);
        // Guess has already added a marks line if the new options want one, so the old one is
        // skipped. With the cue turned off, a guess and its marks become one line; with it left
        // on, the marks are not doubled.
        if (i + 1 < lines.size() && IsMarks(lines[i + 1], letters->size()))
            ++i;
    }
    return restyled;
}

}  // namespace Keyloom::Terminal::Programs
