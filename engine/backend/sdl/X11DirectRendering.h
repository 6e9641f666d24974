#pragma once
// Whether the X server a window is on lets OpenGL reach a graphics card. Mesa draws through the
// card only by DRI2 or DRI3, NVIDIA's driver by its NV-GLX extension; a server that offers none
// of them (a virtual display such as Xvfb, a display forwarded over the network) leaves OpenGL
// to the processor. Asking costs one round trip to the server, where creating an OpenGL context
// to find out costs most of a bare window's start and some 70 MB of memory (llvmpipe and LLVM).

#include <optional>

struct SDL_Window;

namespace Engine {

class X11DirectRendering {
public:
    // Nothing when the window is not on an X server (Wayland, the page), or SDL was built without X11.
    static std::optional<bool> Offered(SDL_Window& window);
};

}  // namespace Engine
