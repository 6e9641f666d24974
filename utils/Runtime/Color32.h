#pragma once
// One 8-bit RGBA pixel, in that byte order, as pixel buffers hold them.

#include <cstdint>

namespace Ostrel::Utils {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace Ostrel::Utils
