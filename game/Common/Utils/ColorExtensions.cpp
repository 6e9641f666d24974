#include "game/Common/Utils/ColorExtensions.h"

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

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Engine::Color> ColorExtensions::TryParseRGBHex(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.f;
    }
    return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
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
