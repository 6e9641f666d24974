/*
 * Builds the string that turns one grid of cells into the next and leaves sending it to the
 * caller. Update walks the new grid row by row, skips cells equal to its stored copy and passes
 * the others through AppendCharacter. It tracks where the cursor and colours stand, so a run of
 * changed cells in the same colours needs no repeated sequences. The new grid is then stored as
 * shown, so the returned strings must reach the terminal in order, or Invalidate must come before
 * the next Update.
 */
#include "engine/backend/tui/ScreenWriter.h"

#include <cwchar>
#include <fmt/format.h>

namespace Engine {
namespace {

// Expects a valid code point, as AppendCharacter has already replaced surrogates and values above
// U+10FFFF. U+2500 takes the three-byte branch and becomes E2 94 80.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char AsciiStandIn(char32_t cp)
{
    switch (cp) {
    case U'─':
    case U'▔':
        return '-';
    case U'▁':
        return '_';
    case U'│':
    case U'▏':
    case U'▕':
        return '|';
    case U'▶':
        return '>';
    case U'◀':
        return '<';
    default:
        return '?';
    }
}

}  // namespace

void ScreenWriter::AppendCharacter(std::string& out, char32_t ch) const
{
    // This test comes before the ASCII shortcut because ESC and the other low controls are below
    // 0x80 too and would be sent raw.
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) {
        out += '?';
        return;
    }
    if (ch < 0x80) {
        out += static_cast<char>(ch);
        return;
    }
    if (!_utf8) {
        out += AsciiStandIn(ch);
        return;
    }
    // A character of any width but one would push the rest of the row out of its cells.
    if (sizeof(wchar_t) >= 4 && wcwidth(static_cast<wchar_t>(ch)) != 1) {
        out += '?';
        return;
    }
    AppendUtf8(out, ch);
}

std::string ScreenWriter::Update(const CellGrid& next)
{
    std::string out;
    const bool full = !_valid || _shown.Columns() != next.Columns() || _shown.Rows() != next.Rows();
    if (full)
        out += "\x1b[0m\x1b[2J";
    // No cell has position -1, so the first changed cell gets a cursor move.
    int cursorColumn = -1;
    int cursorRow = -1;
    bool haveColors = false;
    Rgb fg, bg;
    for (int row = 0; row < next.Rows(); ++row)
        for (int column = 0; column < next.Columns(); ++column) {
            const Cell& cell = next.At(column, row);
            // `full` is tested first, so that `_shown` is not read at cells it lacks after a
            // change of size.
            if (!full && _shown.At(column, row) == cell)
                continue;
            // Terminal positions count from 1. A new row differs from `cursorRow`, so nothing
            // relies on the terminal wrapping at the right edge.
            if (row != cursorRow || column != cursorColumn)
                out += fmt::format("\x1b[{};{}H", row + 1, column + 1);
            if (!haveColors || !(cell.fg == fg) || !(cell.bg == bg)) {
                const std::string parameters = TerminalPalette::Parameters(_mode, cell.fg, cell.bg);
                out += "\x1b[0";
                if (!parameters.empty())
                    out += ';' + parameters;
                out += 'm';
                fg = cell.fg;
                bg = cell.bg;
                haveColors = true;
            }
            AppendCharacter(out, cell.ch);
            cursorRow = row;
            cursorColumn = column + 1;
        }
    if (haveColors)
        out += "\x1b[0m";
    _shown = next;
    _valid = true;
    return out;
}

}  // namespace Engine
