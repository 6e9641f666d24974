/*
 * Reduces 24-bit colours to what a colour mode can show and writes them as SGR parameters. Detect
 * chooses the mode; Parameters then passes both colours through unchanged or maps them with
 * Nearest256 or Nearest8. Both searches rank candidates by the same weighted Distance, against
 * palette values fixed here, so a terminal with its own theme may show other shades. No state is
 * kept between calls.
 */
#include "engine/backend/tui/TerminalPalette.h"

#include <array>
#include <fmt/format.h>

namespace Engine {
namespace {

constexpr std::array<int, 6> CubeLevels{0, 95, 135, 175, 215, 255};
// xterm's defaults for the basic colours.
constexpr std::array<Rgb, 8> BasicColors{Rgb{0, 0, 0},     Rgb{205, 0, 0},   Rgb{0, 205, 0},   Rgb{205, 205, 0},
                                         Rgb{0, 0, 238},   Rgb{205, 0, 205}, Rgb{0, 205, 205}, Rgb{229, 229, 229}};

// The result is a squared distance, good only for comparing; its maximum, 9 * 255 * 255, fits an
// int.
int Distance(Rgb a, Rgb b)
{
    // Weighted towards green, as the eye is: dark greens and greys would otherwise swap places.
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Gives the index of the nearest entry in CubeLevels for 0..255. The limits 48 and 115 lie midway
// between the first levels; from 95 up the levels are 40 apart, so 180 gives 145 / 40 = 3, level
// 175.
int CubeStep(int v)
{
    if (v < 48)
        return 0;
    if (v < 115)
        return 1;
    return (v - 35) / 40;
}

}  // namespace

// `colorTerm` is tested first, so "truecolor" wins even when `colors` is 8. A negative count ends
// as None.
ColorMode TerminalPalette::Detect(std::string_view colorTerm, int colors)
{
    if (colorTerm == "truecolor" || colorTerm == "24bit")
        return ColorMode::TrueColor;
    if (colors >= 256)
        return ColorMode::Palette256;
    if (colors >= 8)
        return ColorMode::Basic8;
    return ColorMode::None;
}

Rgb TerminalPalette::PaletteColor(int index)
{
    if (index < 0 || index > 255)
        return {};
    if (index < 8)
        return BasicColors[static_cast<std::size_t>(index)];
    if (index < 16)
        return BasicColors[static_cast<std::size_t>(index - 8)].Mix({255, 255, 255}, 0.3f);
    if (index >= 232) {
        const auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {v, v, v};
    }
    // A cube index is three base-6 digits, red first: 208 leaves 192, digits 5, 2, 0, which is
    // (255, 135, 0).
    const int i = index - 16;
    return {static_cast<std::uint8_t>(CubeLevels[static_cast<std::size_t>(i / 36)]),
            static_cast<std::uint8_t>(CubeLevels[static_cast<std::size_t>(i / 6 % 6)]),
            static_cast<std::uint8_t>(CubeLevels[static_cast<std::size_t>(i % 6)])};
}

// Takes the best cube colour and the best grey, and a tie goes to the cube. For (128, 128, 128)
// the cube offers 102, level 135, while the ramp offers 244, exactly 128, so 244 wins.
int TerminalPalette::Nearest256(Rgb color)
{
    const int cube = 16 + 36 * CubeStep(color.r) + 6 * CubeStep(color.g) + CubeStep(color.b);
    const int average = (color.r + color.g + color.b) / 3;
    const int greyStep = average < 8 ? 0 : (average > 238 ? 23 : (average - 3) / 10);
    const int grey = 232 + (greyStep > 23 ? 23 : greyStep);
    return Distance(color, PaletteColor(grey)) < Distance(color, PaletteColor(cube)) ? grey : cube;
}

int TerminalPalette::Nearest8(Rgb color)
{
    int best = 0;
    for (int i = 1; i < 8; ++i)
        if (Distance(color, BasicColors[static_cast<std::size_t>(i)]) < Distance(color, BasicColors[static_cast<std::size_t>(best)]))
            best = i;
    return best;
}

std::string TerminalPalette::Parameters(ColorMode mode, Rgb fg, Rgb bg)
{
    switch (mode) {
    case ColorMode::TrueColor:
        return fmt::format("38;2;{};{};{};48;2;{};{};{}", fg.r, fg.g, fg.b, bg.r, bg.g, bg.b);
    case ColorMode::Palette256:
        return fmt::format("38;5;{};48;5;{}", Nearest256(fg), Nearest256(bg));
    case ColorMode::Basic8: {
        const int back = Nearest8(bg);
        int fore = Nearest8(fg);
        // Dim text on a dark ground can land on the ground's own colour: it must stay readable.
        if (fore == back)
            fore = back == 0 ? 7 : 0;
        // Text codes start at 30 and ground codes at 40: red on black is "31;40".
        return fmt::format("{};{}", 30 + fore, 40 + back);
    }
    case ColorMode::None:
        break;
    }
    return {};
}

}  // namespace Engine
