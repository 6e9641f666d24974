/*
 * Encodes a text as base64, wraps it in the clipboard sequence and hands it to the writer,
 * remembering it once the writer accepts.
 */
#include "engine/backend/tui/TerminalClipboard.h"

#include <cstdint>

namespace Engine {
namespace {

std::string Base64(std::string_view bytes)
{
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Bytes past the end read as 0; the unsigned cast keeps bytes above 127 from spreading
        // sign bits over the group.
        const auto byte = [&](std::size_t k) { return k < left ? static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + k])) : 0u; };
        const std::uint32_t group = byte(0) << 16 | byte(1) << 8 | byte(2);
        out += Digits[(group >> 18) & 63];
        out += Digits[(group >> 12) & 63];
        // A lone "A" gives the group 0x410000 and so "QQ==".
        out += left > 1 ? Digits[(group >> 6) & 63] : '=';
        out += left > 2 ? Digits[group & 63] : '=';
    }
    return out;
}

}  // namespace

std::string TerminalClipboard::Sequence(std::string_view text) { return "\x1b]52;c;" + Base64(text) + "\a"; }

bool TerminalClipboard::SetText(std::string_view text)
{
    // The limit applies to the text before base64 lengthens it by a third.
    if (!_writer || text.size() > MaximumText || !_writer(Sequence(text)))
        return false;
    _sent = std::string(text);
    return true;
}

}  // namespace Engine
