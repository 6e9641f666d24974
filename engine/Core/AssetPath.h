#pragma once
// Turns an asset key ("sounds/typing.wav", "collections/circuits/0.png") into a file under the
// assets folder. Keys can come from remote data, so a key that would leave the folder (an
// absolute path, a ".." step) is refused rather than opened.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

class AssetPath {
public:
    // The file for `key` under `assetsDir`, or nothing for a key that is empty or leaves it.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& assetsDir, std::string_view key);
    // As Resolve, but an absolute key is also accepted when it names a file inside `cacheDir`
    // (pictures fetched from the network and kept there); empty `cacheDir` accepts none.
    static std::optional<std::filesystem::path> ResolvePicture(const std::filesystem::path& assetsDir,
                                                               const std::filesystem::path& cacheDir, std::string_view key);
};

}  // namespace Engine
