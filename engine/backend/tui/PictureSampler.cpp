/*
 * Loads PNG pictures by key and averages areas of their pixels. Get looks first among the decoded
 * pictures, then among the remembered failures, and only then resolves the key to a path and reads
 * the file. A failure at any stage goes through one helper that remembers the key, logs the reason
 * and yields null. Average works on the decoded RGBA bytes alone.
 */
#include "engine/backend/tui/PictureSampler.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Core/AssetPath.h"

namespace Engine {
namespace {

// Remote data could name endless distinct keys; the memory of failures is bounded.
constexpr std::size_t MaxRememberedFailures = 1024;
// A header may claim any size; a picture larger than this is refused before it is decoded.
constexpr std::uint32_t MaxSide = 8192;

// Frees libpng's reading state however the read ends.
class PngReading {
public:
    PngReading()
    {
        // libpng's simplified API needs a zeroed structure with its version set before a read
        // begins.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    // A copy would share libpng's internal state, and both destructors would free it.
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    ~PngReading() { png_image_free(&image); }

    png_image image;
};

}  // namespace

Color PictureSampler::Picture::Average(const Rect& area) const
{
    // Rounding outwards counts partly covered pixels whole: x 1.25 with width 1.5 ends at 2.75, so
    // pixels 1 and 2 are read. Clamping keeps the loops inside the buffer.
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
    // An area outside the picture, or one of wholly clear pixels, gives a clear colour; this also
    // keeps the divisions below from dividing by zero.
    if (count <= 0 || a <= 0)
        return {0, 0, 0, 0};
    // Colour is divided by the summed opacity, alpha by the pixel count: one opaque red pixel
    // beside a clear one gives full red at alpha 0.5.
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
        // The whole set is emptied at the limit, so keys that failed earlier may be tried and
        // logged again.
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
    PngReading reading;
    png_image& image = reading.image;
    if (!png_image_begin_read_from_file(&image, path->c_str()))
        return fail("cannot load '" + path->string() + "' (" + image.message + ")");
    // Only the header has been read here, so the check comes before the pixel buffer is allocated;
    // at the limit that is 8192 * 8192 * 4 bytes, or 256 MiB.
    if (image.width > MaxSide || image.height > MaxSide)
        return fail("it is " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels, more than " +
                    std::to_string(MaxSide) + " on a side");
    // Must be set before PNG_IMAGE_SIZE, which derives the buffer size from it; Average relies on
    // these four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, as Average's indexing expects.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
        return fail("cannot decode '" + path->string() + "' (" + image.message + ")");
    return &_pictures.Insert(key, std::move(picture));
}

}  // namespace Engine
