#pragma once
// The pictures of Image components as a text terminal shows them: each cell takes the average
// colour of the part of the picture under it. Pictures are PNG files (the shipped ones, and the
// downloaded ones once checked) read once per asset key with libpng; a missing, broken or
// outsized one is reported once and the image's flat colour stands in for it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Platform/Platform.h"
#include "engine/Core/LruCache.h"

namespace Engine {

class PictureSampler {
public:
    using Logger = std::function<void(LogSeverity, const std::string&)>;

    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // straight alpha, row by row

        // The average colour (alpha included) of the picture's part `area`, in its pixels.
        Color Average(const Rect& area) const;
    };

    PictureSampler(std::filesystem::path assetsDir, std::filesystem::path cacheDir, Logger log, std::size_t capacity = 128);

    // Null when the picture cannot be shown. Valid until the next call.
    const Picture* Get(const std::string& key);

private:
    std::filesystem::path _assetsDir;
    std::filesystem::path _cacheDir;
    Logger _log;
    LruCache<std::string, Picture> _pictures;
    std::unordered_set<std::string> _failed;
};

}  // namespace Engine
