/*
 * Joins an asset key onto the assets folder without touching the disk, returning nothing for a key
 * it refuses.
 */
#include "engine/backend/sdl/AssetPath.h"

namespace Engine {

std::optional<std::filesystem::path> AssetPath::Resolve(const std::filesystem::path& assetsDir, std::string_view key)
{
    if (key.empty() || key.find('\0') != std::string_view::npos || key.find('\\') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path relative(key);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    // Whole parts are compared, so "a/../b" is refused while a name like "a..b" passes.
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return assetsDir / relative;
}

}  // namespace Engine
