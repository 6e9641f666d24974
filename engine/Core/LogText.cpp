#include "engine/Core/LogText.h"

namespace Engine {

namespace {

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xbf; }

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[i])))
            return 0;
    return length;
}

}  // namespace

std::string LogText::Sanitize(std::string_view text, std::size_t maxLength)
{
    const bool cut = text.size() > maxLength;
    const std::string_view kept = text.substr(0, maxLength);
    std::string clean;
    clean.reserve(kept.size() + 3);
    for (std::size_t i = 0; i < kept.size();) {
        const auto byte = static_cast<unsigned char>(kept[i]);
        if (byte < 0x80) {
            clean += byte < 0x20 || byte == 0x7f ? '?' : kept[i];
            ++i;
            continue;
        }
        // A byte outside a well-formed sequence is a control to a terminal that does not read
        // UTF-8; U+0080 to U+009F are controls to one that does.
        const std::size_t length = SequenceLength(kept.substr(i));
        const bool control = length == 2 && byte == 0xc2 && static_cast<unsigned char>(kept[i + 1]) <= 0x9f;
        if (length == 0 || control)
            clean += '?';
        else
            clean.append(kept.substr(i, length));
        i += length == 0 ? 1 : length;
    }
    if (cut)
        clean += "...";
    return clean;
}

std::string LogText::Quote(std::string_view text, std::size_t maxLength)
{
    std::string quoted = Sanitize(text, maxLength);
    if (text.size() > maxLength)
        quoted += " (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

}  // namespace Engine
