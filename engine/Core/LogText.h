#pragma once
// Text from outside (a server's message, a fetched or stored value, a key of a remote document,
// an address) on its way into a log line (LogLine.h). Line breaks would let it forge or split
// lines, and control sequences (ESC, and the 8-bit controls as UTF-8 writes them) would reach the
// terminal that shows the log and could set its title or clear it; a long text would bury the
// rest. Every such text goes through here before it is put into a line.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class LogText {
public:
    // `text` with every control character shown as '?': the bytes below 0x20, DEL, U+0080 to
    // U+009F (one '?' for their two bytes) and each byte that is not part of well-formed UTF-8;
    // cut to `maxLength` bytes (with "..." after a cut). Other text, UTF-8 included, is unchanged.
    static std::string Sanitize(std::string_view text, std::size_t maxLength = 200);
    // Sanitize for quoting stored or fetched text of any size: a short prefix, and, after a cut,
    // the whole text's length (" (52428800 bytes)").
    static std::string Quote(std::string_view text, std::size_t maxLength = 80);
};

}  // namespace Engine
