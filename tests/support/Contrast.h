#pragma once
// Contrast of two colours as readability guidelines measure it: 1 for the same colour, 21 for black
// on white; 4.5 is the least that small text needs.

#include <algorithm>
#include <cmath>

#include "engine/Core/Math.h"

namespace KeyloomTests {

inline double Luminance(const Engine::Color& c)
{
    const auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double Contrast(const Engine::Color& a, const Engine::Color& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace KeyloomTests
