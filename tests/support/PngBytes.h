#pragma once
// The smallest bytes that pass for a PNG of the given size: the signature, an IHDR chunk and an
// empty IEND, whole as the picture check wants them. The pixels are the decoder's business, which
// the tests stand in for, so nothing is decodable and no CRC is checked.

#include <cstdint>
#include <string>

namespace Engine::Testing {

inline std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto put32 = [&bytes](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    };
    put32(13);
    bytes += "IHDR";
    put32(width);
    put32(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    put32(0);
    put32(0);
    bytes += "IEND";
    put32(0xAE426082);
    return bytes;
}

}  // namespace Engine::Testing
