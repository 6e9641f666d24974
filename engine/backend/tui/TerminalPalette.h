#pragma once
// The colours a text terminal can show, and the escape sequences that select them. A terminal
// that says it has 24-bit colour (COLORTERM) gets every colour as it is; others get the nearest
// of the 256-colour palette, or of the eight basic colours; a terminal without colours gets
// none.

#include <string>
#include <string_view>

#include "engine/backend/tui/CellGrid.h"

namespace Engine {

enum class ColorMode { None, Basic8, Palette256, TrueColor };

class TerminalPalette {
public:
    // `colorTerm`: the COLORTERM variable; `colors`: what the terminal's description says it has.
    static ColorMode Detect(std::string_view colorTerm, int colors);

    // The index of the nearest colour of the xterm 256-colour palette's cube and grey ramp (16..255:
    // the first sixteen differ from terminal to terminal).
    static int Nearest256(Rgb color);
    // The index (0..7) of the nearest basic colour: black, red, green, yellow, blue, magenta, cyan,
    // white.
    static int Nearest8(Rgb color);
    // The colour a palette index stands for (0..255).
    static Rgb PaletteColor(int index);

    // The SGR parameters that select `fg` and `bg` ("38;2;r;g;b;48;2;r;g;b" and the like), empty
    // for a terminal without colours.
    static std::string Parameters(ColorMode mode, Rgb fg, Rgb bg);
};

}  // namespace Engine
