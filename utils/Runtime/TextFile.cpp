/*
 * Reads a file in 64 KiB binary chunks, checking the limit before each append so the text never
 * exceeds it.
 */
#include "utils/Runtime/TextFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Ostrel::Utils {

std::string TextFile::Read(const std::filesystem::path& path, std::size_t maxBytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open '" + path.string() + "'");
    std::string text;
    char buffer[64 * 1024];
    // A partly filled last chunk makes read() fail but leaves gcount() above zero, so 100 KiB
    // arrives as 64 and then 36.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        if (text.size() + static_cast<std::size_t>(file.gcount()) > maxBytes)
            throw std::runtime_error("'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes");
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad())
        throw std::runtime_error("cannot read '" + path.string() + "'");
    return text;
}

}  // namespace Ostrel::Utils
