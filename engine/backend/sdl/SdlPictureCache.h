#pragma once
// PNG pictures of Image components, loaded once per asset key through SDL2_image into textures
// of one renderer. A picture that is missing or broken is reported once and then stays absent;
// the renderer draws the image's flat colour in its place.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/Platform/Platform.h"
#include "engine/Core/LruCache.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace Engine {

class SdlPictureCache {
public:
    using Logger = std::function<void(LogSeverity, const std::string&)>;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t id = 0;  // differs for every load, so a reloaded picture counts as a change
    };

    // `cacheDir`: where downloaded pictures live; absolute keys inside it are loaded too.
    SdlPictureCache(SDL_Renderer& renderer, std::filesystem::path assetsDir, Logger log, std::size_t capacity = 256,
                    std::filesystem::path cacheDir = {});

    // Null texture when the picture cannot be shown. Valid until the next call.
    Picture Get(const std::string& key);

private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t id = 0;
    };

    SDL_Renderer& _renderer;
    std::filesystem::path _assetsDir;
    std::filesystem::path _cacheDir;
    Logger _log;
    LruCache<std::string, Entry> _pictures;
    std::unordered_set<std::string> _failed;
    std::uint64_t _nextId = 0;
};

}  // namespace Engine
