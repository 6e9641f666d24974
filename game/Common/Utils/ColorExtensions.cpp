#include "game/Common/Utils/ColorExtensions.h"

#include "engine/UI/RichText.h"

#include <cmath>
#include <cstddef>

namespace Keyloom::Common::Utils {

namespace {

int ToByte(float channel)
{
    if (std::isnan(channel))
        return 0;
    // Clamped first so the rounding below never sees a value outside what an int holds.
    const double scaled = std::fmin(std::fmax(static_cast<double>(channel) * 255.0, 0.0), 255.0);
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    int value = static_cast<int>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && value % 2 != 0))
        ++value;
    return value;
}

}  // namespace

std::optional<Engine::Color> ColorExtensions::TryParseRGBHex(std::string_view text)
{
    // The markup's own parser, less its colour names.
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    return Engine::RichText::ParseColor(text);
}

std::string ColorExtensions::ToRGBHex(Engine::Color color)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (const float channel : {color.r, color.g, color.b}) {
        const int value = ToByte(channel);
        hex.push_back(Digits[value >> 4]);
        hex.push_back(Digits[value & 0xF]);
    }
    return hex;
}

}  // namespace Keyloom::Common::Utils
