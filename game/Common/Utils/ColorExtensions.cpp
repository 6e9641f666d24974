/*
 * Converts colours to and from hex text and lightens a colour until it stands out from its
 * background. ToByte serves the hex writer; Luminance feeds ContrastRatio, which LightenToContrast
 * asks about each mix it tries. No state is kept between calls.
 */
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
    // An exact half rounds up only from an odd whole: 127.5 becomes 128, while 126.5 stays 126.
    if (fraction > 0.5 || (fraction == 0.5 && value % 2 != 0))
        ++value;
    return value;
}

// Each channel is made linear before it is weighted. The weights add up to 1, so black gives 0 and
// white 1, and ContrastRatio's offsets turn that pair into 1.05 / 0.05 = 21.
double Luminance(Engine::Color c)
{
    const auto channel = [](float v) {
        const double value = std::fmin(std::fmax(static_cast<double>(v), 0.0), 1.0);
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

}  // namespace

double ColorExtensions::ContrastRatio(Engine::Color a, Engine::Color b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

Engine::Color ColorExtensions::LightenToContrast(Engine::Color color, Engine::Color background, double ratio)
{
    // Steps of 1/64 are finer than the eye tells apart on a light colour and end within 64 tries.
    for (int step = 0; step <= 64; ++step) {
        const float t = static_cast<float>(step) / 64;
        // Step 0 is the colour itself, so one that already meets the ratio comes back unmixed; a
        // channel of 0.5 is 0.75 at step 32.
        const Engine::Color mixed{color.r + (1 - color.r) * t, color.g + (1 - color.g) * t, color.b + (1 - color.b) * t, color.a};
        if (ContrastRatio(mixed, background) >= ratio)
            return mixed;
    }
    return {1, 1, 1, color.a};
}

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
