#pragma once
// Colour helpers for the terminal's rich-text markup, which names colours as "#RRGGBB".

#include "engine/Core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace Keyloom::Common::Utils {

class ColorExtensions {
public:
    ColorExtensions() = delete;

    // "#RRGGBB" in upper-case hexadecimal. Each of red, green and blue is multiplied by 255 and
    // rounded to the nearest integer, an exact half to the even neighbour (0.5 gives 128, "80"),
    // then limited to 0..255; a channel that is not a number counts as 0. Alpha is ignored.
    static std::string ToRGBHex(Engine::Color color);

    // The colour of "#RRGGBB" (or "#RRGGBBAA"), hexadecimal digits in either case, each channel
    // divided by 255; alpha 1 when not given. None for anything else.
    static std::optional<Engine::Color> TryParseRGBHex(std::string_view text);

    // The contrast of two colours as readability guidelines measure it (relative luminance of
    // the sRGB channels): 1 for one colour, 21 for black on white. Alpha is ignored.
    static double ContrastRatio(Engine::Color a, Engine::Color b);
    // `color` mixed toward white just far enough to read at `ratio` on `background` (or white,
    // if even that does not).
    static Engine::Color LightenToContrast(Engine::Color color, Engine::Color background, double ratio);
};

}  // namespace Keyloom::Common::Utils
