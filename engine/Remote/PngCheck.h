#pragma once
// Decides whether downloaded bytes may stand in for a built-in picture: a PNG file (by its
// signature and header chunk, with whole chunks up to IEND), no larger than a byte limit, with
// dimensions inside limits. The header's dimensions are only a claim; a decoder passed in by the
// window code (which has an image library; the engine core does not) confirms that the file
// really decodes, and to the size it claims. Used as an AssetLoader::BinaryCheck.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Remote/AssetLoader.h"

namespace Engine {

class PngCheck {
public:
    struct Limits {
        std::size_t maxBytes = 2 * 1024 * 1024;
        int maxWidth = 2048;
        int maxHeight = 2048;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Decodes the picture and returns its size, or nothing when it does not decode.
    using Decoder = std::function<std::optional<Size>(std::string_view bytes)>;

    // Without a decoder only the signature, the header and the limits are checked.
    static AssetLoader::BinaryCheck Make(Limits limits, Decoder decoder = {});
    // Empty when `bytes` pass; otherwise why not.
    static std::string Check(std::string_view bytes, const Limits& limits, const Decoder& decoder);
};

}  // namespace Engine
