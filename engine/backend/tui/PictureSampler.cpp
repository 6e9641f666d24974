#include "engine/backend/tui/PictureSampler.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Core/AssetPath.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace Engine {
namespace {

// Remote data could name endless distinct keys; the memory of failures is bounded.
constexpr std::size_t MaxRememberedFailures = 1024;

}  // namespace

Color PictureSampler::Picture::Average(const Rect& area) const
{
    const int x0 = std::clamp(static_cast<int>(std::floor(area.x)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(area.y)), 0, height);
    int x1 = std::clamp(static_cast<int>(std::ceil(area.x + area.width)), 0, width);
    int y1 = std::clamp(static_cast<int>(std::ceil(area.y + area.height)), 0, height);
    // A cell smaller than a pixel still shows the pixel under it.
    if (x1 <= x0 && x0 < width)
        x1 = x0 + 1;
    if (y1 <= y0 && y0 < height)
        y1 = y0 + 1;
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            const double alpha = p[3] / 255.0;
            // Weighted by opacity, so that clear pixels do not darken the cell.
            r += p[0] * alpha;
            g += p[1] * alpha;
            b += p[2] * alpha;
            a += alpha;
        }
    const double count = static_cast<double>(std::max(0, x1 - x0)) * static_cast<double>(std::max(0, y1 - y0));
    if (count <= 0 || a <= 0)
        return {0, 0, 0, 0};
    return {static_cast<float>(r / a / 255.0), static_cast<float>(g / a / 255.0), static_cast<float>(b / a / 255.0),
            static_cast<float>(a / count)};
}

PictureSampler::PictureSampler(std::filesystem::path assetsDir, std::filesystem::path cacheDir, Logger log, std::size_t capacity)
    : _assetsDir(std::move(assetsDir)), _cacheDir(std::move(cacheDir)), _log(std::move(log)), _pictures(capacity)
{
}

const PictureSampler::Picture* PictureSampler::Get(const std::string& key)
{
    if (Picture* picture = _pictures.Find(key))
        return picture;
    if (_failed.count(key))
        return nullptr;
    auto fail = [&](const std::string& why) -> const Picture* {
        if (_failed.size() >= MaxRememberedFailures)
            _failed.clear();
        _failed.insert(key);
        if (_log)
            _log(LogSeverity::Warning, "picture '" + key + "' is drawn as plain cells: " + why);
        return nullptr;
    };
    const auto path = AssetPath::ResolvePicture(_assetsDir, _cacheDir, key);
    if (!path)
        return fail("the key must name a file inside the assets folder or the picture cache");
    SurfacePtr loaded(IMG_Load(path->c_str()));
    if (!loaded)
        return fail("cannot load '" + path->string() + "' (" + IMG_GetError() + ")");
    SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface)
        return fail(std::string("cannot convert it (") + SDL_GetError() + ")");
    Picture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    const auto rowBytes = static_cast<std::size_t>(surface->w) * 4;
    picture.rgba.resize(rowBytes * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(&picture.rgba[rowBytes * static_cast<std::size_t>(y)], static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    rowBytes);
    return &_pictures.Insert(key, std::move(picture));
}

}  // namespace Engine
