/*
 * Both lookups judge a key by its text alone, without touching the disk, so a returned path may
 * name no existing file; relative picture keys pass the same checks as other assets.
 */
#include "engine/Core/AssetPath.h"

namespace Engine {

std::optional<std::filesystem::path> AssetPath::Resolve(const std::filesystem::path& assetsDir, std::string_view key)
{
    if (key.empty() || key.find('\0') != std::string_view::npos || key.find('\\') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path relative(key);
    // Joining an absolute path with / would discard assetsDir, so such keys must stop here.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return assetsDir / relative;
}

std::optional<std::filesystem::path> AssetPath::ResolvePicture(const std::filesystem::path& assetsDir,
                                                               const std::filesystem::path& cacheDir, std::string_view key)
{
    const std::filesystem::path path(key);
    if (!path.is_absolute())
        return Resolve(assetsDir, key);
    if (cacheDir.empty() || key.find('\0') != std::string_view::npos)
        return std::nullopt;
    // With cacheDir /c/pics, the key /c/pics/../x.png normalises to /c/x.png, which is ../x.png
    // relative to the cache and is refused below.
    const auto inside = path.lexically_normal().lexically_relative(cacheDir.lexically_normal());
    if (inside.empty() || inside == "." || inside.is_absolute() || *inside.begin() == "..")
        return std::nullopt;
    return path.lexically_normal();
}

}  // namespace Engine
