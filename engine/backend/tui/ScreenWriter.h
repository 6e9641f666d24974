#pragma once
// Turns cell grids into what a terminal is sent: cursor moves, colour changes and characters,
// only for the cells that differ from what the terminal shows already. A character that could
// do harm or break the grid (control characters from remote text, double-width characters) is
// shown as "?", and a terminal without UTF-8 gets plain ASCII stand-ins.

#include <string>

#include "engine/backend/tui/CellGrid.h"
#include "engine/backend/tui/TerminalPalette.h"

namespace Engine {

class ScreenWriter {
public:
    ScreenWriter(ColorMode mode, bool utf8) : _mode(mode), _utf8(utf8) {}

    // The bytes that turn the screen shown so far into `next`; all of it after Invalidate or a
    // change of size.
    std::string Update(const CellGrid& next);
    // The terminal's contents are unknown (a resize, a redraw asked for): the next update sends
    // every cell.
    void Invalidate() { _valid = false; }

    ColorMode Mode() const { return _mode; }

private:
    void AppendCharacter(std::string& out, char32_t ch) const;

    ColorMode _mode;
    bool _utf8;
    CellGrid _shown;
    bool _valid = false;
};

}  // namespace Engine
