#pragma once
// Decodes downloaded PNG bytes with SDL_image, for PngCheck: a picture whose image stream is
// broken, or too short for the size its header claims, does not decode and is refused before it
// is cached. PngCheck has checked the header's size against its limits before this runs, so a
// decode never allocates more than those limits allow.

#include "engine/Remote/PngCheck.h"

#include <optional>
#include <string_view>

namespace Engine {

class SdlPngDecoder {
public:
    static std::optional<PngCheck::Size> Decode(std::string_view bytes);
};

}  // namespace Engine
