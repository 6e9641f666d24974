#include "engine/Remote/PngCheck.h"

#include <cstdint>

namespace Engine {
namespace {

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
// Signature, then the IHDR chunk: length (4), type (4), width (4), height (4), and five more
// bytes of header, then its CRC.
constexpr std::size_t HeaderEnd = 8 + 4 + 4 + 13 + 4;

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 3]));
}

std::string SizeText(std::uint32_t width, std::uint32_t height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// Whether every chunk lies whole inside the bytes, up to an IEND chunk. A picture cut short must
// never reach an image library: SDL_image 2.6 with libpng reads on past the end of its stream
// without noticing and spins there forever.
bool HasWholeChunks(std::string_view bytes)
{
    constexpr std::uint32_t MaxChunkLength = 0x7fffffff;
    std::size_t at = Signature.size();
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = BigEndian32(bytes, at);
        if (length > MaxChunkLength || bytes.size() - at - 12 < length)
            return false;
        const std::string_view type = bytes.substr(at + 4, 4);
        at += 12 + static_cast<std::size_t>(length);
        if (type == "IEND")
            return true;
    }
    return false;
}

}  // namespace

AssetLoader::BinaryCheck PngCheck::Make(Limits limits, Decoder decoder)
{
    return [limits, decoder = std::move(decoder)](std::string_view bytes) { return Check(bytes, limits, decoder); };
}

std::string PngCheck::Check(std::string_view bytes, const Limits& limits, const Decoder& decoder)
{
    if (bytes.size() > limits.maxBytes)
        return "the picture is larger than " + std::to_string(limits.maxBytes) + " bytes";
    if (bytes.size() < HeaderEnd || bytes.substr(0, Signature.size()) != Signature)
        return "not a PNG file";
    if (BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR")
        return "not a PNG file (its first chunk is not a header)";
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0)
        return "the picture has no pixels";
    if (width > static_cast<std::uint32_t>(limits.maxWidth) || height > static_cast<std::uint32_t>(limits.maxHeight))
        return "the picture is " + SizeText(width, height) + ", larger than " +
               SizeText(static_cast<std::uint32_t>(limits.maxWidth), static_cast<std::uint32_t>(limits.maxHeight));
    if (!HasWholeChunks(bytes))
        return "the picture is cut short (its chunks do not end with IEND)";
    if (!decoder)
        return {};
    const std::optional<Size> decoded = decoder(bytes);
    if (!decoded)
        return "the picture does not decode";
    if (decoded->width < 0 || decoded->height < 0 || static_cast<std::uint32_t>(decoded->width) != width ||
        static_cast<std::uint32_t>(decoded->height) != height)
        return "the picture decodes to a size other than its header claims";
    return {};
}

}  // namespace Engine
