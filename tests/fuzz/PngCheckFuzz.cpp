// Pictures from the remote asset service, through the checks the asset loader runs before a
// download may stand in for a built-in picture: PngCheck with the decoder the window code has
// (SDL_image's PNG reader).
//
// A picture that passes has the PNG signature, a header chunk first, whole chunks up to IEND,
// and a size inside the limits; with a decoder it also decodes, to exactly the size its header
// claims. Every decode must end: the run's timeout catches a decoder that spins. The decoder is
// only ever handed bytes that passed the cheap checks, so a hostile header cannot make it
// allocate beyond the limits.

#include <fuzzer/FuzzedDataProvider.h>

#include <SDL_image.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Remote/PngCheck.h"
#include "support/FuzzSupport.h"

using Engine::PngCheck;
using Keyloom::Fuzz::Require;

namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<PngCheck::Size> DecodeWithSdl(std::string_view bytes)
{
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return std::nullopt;
    SDL_Surface* surface = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    if (!surface)
        return std::nullopt;
    const PngCheck::Size size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

void CheckPassed(std::string_view bytes, const PngCheck::Limits& limits)
{
    Require(bytes.size() <= limits.maxBytes, "a picture that passes is within the byte limit");
    Require(bytes.size() >= 33 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8), "it is a PNG file");
    Require(BigEndian32(bytes, 8) == 13 && bytes.substr(12, 4) == "IHDR", "its first chunk is the header");
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    Require(width >= 1 && height >= 1 && width <= static_cast<std::uint32_t>(limits.maxWidth) &&
                height <= static_cast<std::uint32_t>(limits.maxHeight),
            "its size is within the limits");
    // Its chunks are whole up to IEND, so no image library reads past its end.
    std::size_t at = 8;
    bool ended = false;
    while (!ended && bytes.size() - at >= 12) {
        const std::size_t length = BigEndian32(bytes, at);
        Require(bytes.size() - at - 12 >= length, "no chunk runs past the end");
        ended = bytes.substr(at + 4, 4) == "IEND";
        at += 12 + length;
    }
    Require(ended, "the chunks end with IEND");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Smaller than the game's limits so that each decode stays quick; the header logic sees the
    // same hostile sizes either way.
    PngCheck::Limits limits{64 * 1024, 256, 256};
    if (input.ConsumeBool()) {
        limits.maxBytes = input.ConsumeIntegralInRange<std::size_t>(0, 4096);
        limits.maxWidth = input.ConsumeIntegralInRange(0, 64);
        limits.maxHeight = input.ConsumeIntegralInRange(0, 64);
    }
    const std::optional<PngCheck::Size> claimed =
        input.ConsumeBool() ? std::optional<PngCheck::Size>() : PngCheck::Size{input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>()};
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const bool headerPasses = PngCheck::Check(bytes, limits, {}).empty();
    if (headerPasses)
        CheckPassed(bytes, limits);

    std::optional<PngCheck::Size> decoded;
    bool decoderCalled = false;
    auto decoder = [&](std::string_view picture) {
        decoderCalled = true;
        return decoded = DecodeWithSdl(picture);
    };
    const bool decodes = PngCheck::Check(bytes, limits, decoder).empty();
    Require(decoderCalled == headerPasses, "the decoder sees only bytes that passed the header checks");
    if (decodes) {
        CheckPassed(bytes, limits);
        Require(decoded && static_cast<std::uint32_t>(decoded->width) == BigEndian32(bytes, 16) &&
                    static_cast<std::uint32_t>(decoded->height) == BigEndian32(bytes, 20),
                "a picture that passes decodes to the size its header claims");
    }

    // A decoder that claims any size at all: only the header's own size passes.
    const bool claimPasses = PngCheck::Check(bytes, limits, [&](std::string_view) { return claimed; }).empty();
    if (claimPasses)
        Require(claimed && claimed->width >= 0 && static_cast<std::uint32_t>(claimed->width) == BigEndian32(bytes, 16) &&
                    claimed->height >= 0 && static_cast<std::uint32_t>(claimed->height) == BigEndian32(bytes, 20),
                "only a decoded size equal to the header's passes");
    return 0;
}
