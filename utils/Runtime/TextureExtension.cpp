/*
 * Averages pixel colours: both overloads feed each pixel to a ChannelSums, which filters by alpha
 * and keeps running totals, then return its mean. They differ only in how the input is laid out.
 */
#include "utils/Runtime/TextureExtension.h"

#include "utils/Runtime/ArgumentErrors.h"

namespace Ostrel::Utils {
namespace {

struct ChannelSums {
    std::uint64_t r = 0, g = 0, b = 0, a = 0, count = 0;

    void Add(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha, int alphaThreshold)
    {
        // A threshold of 0 or less rejects nothing; one above 255 rejects every pixel and leaves
        // count at 0.
        if (alpha < alphaThreshold)
            return;
        r += red;
        g += green;
        b += blue;
        a += alpha;
        ++count;
    }

    Engine::Color Mean() const
    {
        // Guards the integer division below against a zero count.
        if (count == 0)
            return {0, 0, 0, 0};
        // NOLINTNEXTLINE(bugprone-integer-division): the mean is cut to a whole byte first, as documented.
        const auto channel = [this](std::uint64_t sum) { return static_cast<float>(sum / count) / 255.0f; };
        // Red values 10 and 15 give 25 / 2 = 12, then 12 / 255, about 0.047.
        return {channel(r), channel(g), channel(b), channel(a)};
    }
};

}  // namespace

Engine::Color TextureExtension::GetAverageColor(std::span<const Color32> pixels, int alphaThreshold)
{
    ChannelSums sums;
    for (const Color32& pixel : pixels)
        sums.Add(pixel.r, pixel.g, pixel.b, pixel.a, alphaThreshold);
    return sums.Mean();
}

Engine::Color TextureExtension::GetAverageColor(std::span<const std::uint8_t> rgba, int alphaThreshold)
{
    // A trailing partial pixel would make the i + 3 read run past the end. An empty buffer passes.
    if (rgba.size() % 4 != 0)
        throw ArgumentError("an RGBA buffer holds four bytes per pixel", "rgba");
    ChannelSums sums;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        sums.Add(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3], alphaThreshold);
    return sums.Mean();
}

}  // namespace Ostrel::Utils
