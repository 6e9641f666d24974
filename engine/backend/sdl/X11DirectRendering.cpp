/*
 * Asks the X server for its extension list and looks there for a direct rendering extension.
 */
#include "engine/backend/sdl/X11DirectRendering.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string_view>

namespace Engine {

std::optional<bool> X11DirectRendering::Offered(SDL_Window& window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know which struct layout the caller was built with, so it is set
    // before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return std::nullopt;
    int count = 0;
    char** names = XListExtensions(info.info.x11.display, &count);
    if (!names)
        return std::nullopt;
    bool offered = false;
    for (int i = 0; i < count && !offered; ++i) {
        const std::string_view name(names[i]);
        offered = name == "DRI3" || name == "DRI2" || name == "NV-GLX";
    }
    // The loop ends early without returning, so the list is freed on a match too.
    XFreeExtensionList(names);
    return offered;
#else
    static_cast<void>(window);
    return std::nullopt;
#endif
}

}  // namespace Engine
