#pragma once
// Reading a designer data file whole, with a size limit so that a wrong path (a device, a huge
// file) cannot make the game read without end. The loaders of the game's data files share it.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Ostrel::Utils {

class TextFile {
public:
    static constexpr std::size_t DefaultMaxBytes = 16 * 1024 * 1024;

    // The file's bytes. Throws std::runtime_error naming the file when it cannot be opened or
    // read, or is larger than `maxBytes`.
    static std::string Read(const std::filesystem::path& path, std::size_t maxBytes = DefaultMaxBytes);
};

}  // namespace Ostrel::Utils
