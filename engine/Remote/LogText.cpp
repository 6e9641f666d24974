/*
 * Makes outside text fit for one log line; Quote builds on Sanitize and adds the original length.
 */
#include "engine/Remote/LogText.h"

namespace Engine {

std::string LogText::Sanitize(std::string_view text, std::size_t maxLength)
{
    const bool cut = text.size() > maxLength;
    std::string clean(text.substr(0, maxLength));
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    if (cut)
        clean += "...";
    return clean;
}

std::string LogText::Quote(std::string_view text, std::size_t maxLength)
{
    std::string quoted = Sanitize(text, maxLength);
    // Measured on the original: 100 bytes at a limit of 80 become 83, then " (100 bytes)".
    if (text.size() > maxLength)
        quoted += " (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

}  // namespace Engine
