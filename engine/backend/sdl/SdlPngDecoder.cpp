#include "engine/backend/sdl/SdlPngDecoder.h"

#include "engine/backend/sdl/SdlHandles.h"

#include <SDL_image.h>

#include <climits>

namespace Engine {

std::optional<PngCheck::Size> SdlPngDecoder::Decode(std::string_view bytes)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return std::nullopt;
    // Read as a PNG whatever the bytes claim; the stream is closed by the call.
    SurfacePtr surface(IMG_LoadTyped_RW(stream, 1, "PNG"));
    if (!surface)
        return std::nullopt;
    return PngCheck::Size{surface->w, surface->h};
}

}  // namespace Engine
