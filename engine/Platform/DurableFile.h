#pragma once
// Writing a whole file so that a crash leaves either the old contents or the new, never half:
// a temporary file in the same folder ("<name><marker>XXXXXX"), written, synced, then renamed
// over the target. Caches and downloaded pictures use it.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class DurableFile {
public:
    static constexpr std::string_view DefaultTemporaryMarker = ".tmp-";

    // Empty on success, otherwise why not; a failed write leaves no temporary file behind.
    static std::string Write(const std::filesystem::path& path, std::string_view data,
                             std::string_view temporaryMarker = DefaultTemporaryMarker);
};

}  // namespace Engine
