#pragma once
// Text from outside (a server's error message, a key in a remote document) on its way into a log
// line: control characters and line breaks would let a server forge or split lines, and a long
// message would bury the rest, so both are cut down here.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class LogText {
public:
    // `text` with every byte below 0x20 and DEL shown as '?', cut to `maxLength` bytes (with
    // "..." after a cut).
    static std::string Sanitize(std::string_view text, std::size_t maxLength = 200);
    // Sanitize for quoting stored or fetched text of any size: a short prefix, and, after a cut,
    // the whole text's length (" (52428800 bytes)").
    static std::string Quote(std::string_view text, std::size_t maxLength = 80);
};

}  // namespace Engine
