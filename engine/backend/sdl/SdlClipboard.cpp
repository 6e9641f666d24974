/*
 * Passes text to and from SDL's clipboard; a failed read gives an empty string.
 */
#include "engine/backend/sdl/SdlClipboard.h"

#include <SDL.h>

#include <string>

namespace Engine {

bool SdlClipboard::SetText(std::string_view text)
{
    // A view need not end in a zero, which SDL needs.
    const std::string copy(text);
    return SDL_SetClipboardText(copy.c_str()) == 0;
}

std::string SdlClipboard::GetText() const
{
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

}  // namespace Engine
