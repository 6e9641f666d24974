#pragma once
// Colour helpers for the terminal's rich-text markup, which names colours as "#RRGGBB".

#include "engine/Core/Math.h"

#include <string>

namespace Keyloom::Common::Utils {

class ColorExtensions {
public:
    ColorExtensions() = delete;

    // "#RRGGBB" in upper-case hexadecimal. Each of red, green and blue is multiplied by 255 and
    // rounded to the nearest integer, an exact half to the even neighbour (0.5 gives 128, "80"),
    // then limited to 0..255; a channel that is not a number counts as 0. Alpha is ignored.
    static std::string ToRGBHex(Engine::Color color);
};

}  // namespace Keyloom::Common::Utils
