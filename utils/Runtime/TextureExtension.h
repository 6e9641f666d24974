#pragma once
// Helpers on pictures, on their pixels as 8-bit RGBA. Reading a texture's pixels
// back from the renderer (ForceReadPixels) belongs with the engine's textures and comes with them.

#include "engine/Core/Math.h"
#include "utils/Runtime/Color32.h"

#include <cstdint>
#include <span>

namespace Ostrel::Utils {

class TextureExtension {
public:
    TextureExtension() = delete;

    // The mean colour of the pixels whose alpha (0..255) is at least `alphaThreshold`: each
    // channel's byte sum divided by the count, truncated to a whole number, then divided by 255.
    // All components 0 when no pixel counts. The default threshold 0 counts every pixel.
    static Engine::Color GetAverageColor(std::span<const Color32> pixels, int alphaThreshold = 0);
    // The same over a byte buffer of RGBA quadruples; ArgumentError naming "rgba" when its size is
    // not a multiple of 4.
    static Engine::Color GetAverageColor(std::span<const std::uint8_t> rgba, int alphaThreshold = 0);
};

}  // namespace Ostrel::Utils
