// The colours a terminal is sent: the mode from what the terminal says, and the nearest colour
// of smaller palettes.

#include <gtest/gtest.h>

#include "engine/backend/tui/TerminalPalette.h"

namespace {

using Engine::ColorMode;
using Engine::Rgb;
using Engine::TerminalPalette;

TEST(TerminalPaletteTest, ModeComesFromColortermThenTheColourCount)
{
    struct Case {
        const char* colorTerm;
        int colors;
        ColorMode mode;
    };
    for (const Case& c : {Case{"truecolor", 8, ColorMode::TrueColor}, Case{"24bit", 256, ColorMode::TrueColor},
                          Case{"", 256, ColorMode::Palette256}, Case{"yes", 88, ColorMode::Basic8}, Case{"", 16, ColorMode::Basic8},
                          Case{"", 8, ColorMode::Basic8}, Case{"", 2, ColorMode::None}, Case{"", -1, ColorMode::None}})
        EXPECT_EQ(TerminalPalette::Detect(c.colorTerm, c.colors), c.mode) << "'" << c.colorTerm << "' " << c.colors;
}

TEST(TerminalPaletteTest, EveryPaletteColourIsItsOwnNearest)
{
    for (int i = 16; i < 256; ++i)
        EXPECT_EQ(TerminalPalette::Nearest256(TerminalPalette::PaletteColor(i)), i);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TerminalPalette::Nearest8(TerminalPalette::PaletteColor(i)), i);
}

TEST(TerminalPaletteTest, TheGamesColoursKeepTheirFamilyInEightColours)
{
    struct Case {
        Rgb color;
        int basic;
    };
    // Phosphor green, the keys' yellow and green, a dark screen, light text, red.
    for (const Case& c : {Case{{0x33, 0xFF, 0x66}, 2}, Case{{0xFF, 0xEB, 0x04}, 3}, Case{{0x00, 0xFF, 0x00}, 2}, Case{{0x06, 0x0A, 0x07}, 0},
                          Case{{0xD8, 0xFF, 0xD8}, 7}, Case{{0xE0, 0x20, 0x20}, 1}})
        EXPECT_EQ(TerminalPalette::Nearest8(c.color), c.basic) << int(c.color.r) << "," << int(c.color.g) << "," << int(c.color.b);
}

TEST(TerminalPaletteTest, ParametersForEachMode)
{
    const Rgb fg{51, 255, 102};
    const Rgb bg{6, 10, 7};
    EXPECT_EQ(TerminalPalette::Parameters(ColorMode::TrueColor, fg, bg), "38;2;51;255;102;48;2;6;10;7");
    EXPECT_EQ(TerminalPalette::Parameters(ColorMode::Palette256, fg, bg),
              "38;5;" + std::to_string(TerminalPalette::Nearest256(fg)) + ";48;5;" + std::to_string(TerminalPalette::Nearest256(bg)));
    EXPECT_EQ(TerminalPalette::Parameters(ColorMode::Basic8, fg, bg), "32;40");
    EXPECT_EQ(TerminalPalette::Parameters(ColorMode::None, fg, bg), "");
    // Grey text on black lands on black in eight colours: it is lifted to stay readable.
    EXPECT_EQ(TerminalPalette::Parameters(ColorMode::Basic8, {60, 60, 60}, {0, 0, 0}), "37;40");
}

}  // namespace
