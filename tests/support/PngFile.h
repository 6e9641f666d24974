#pragma once
// Writes a PNG file with libpng from pixels in one of its formats (PNG_FORMAT_RGBA, _GRAY, _GA,
// or _RGBA_COLORMAP with indices into `colormap`); the file stores that kind of pixel, so tests
// can read back each kind.

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace Engine::Testing {

inline bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels,
                     png_uint_32 format = PNG_FORMAT_RGBA, const std::vector<std::uint8_t>& colormap = {})
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
    if (pixels.size() < PNG_IMAGE_SIZE(image))
        return false;
    return png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, colormap.empty() ? nullptr : colormap.data()) != 0;
}

}  // namespace Engine::Testing
