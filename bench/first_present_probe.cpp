// A library that tools/bench preloads (LD_PRELOAD) into the game and into bare_window to see when
// the first frame reaches the screen, without either program knowing. It wraps
// SDL_RenderPresent and, when the first call returns, writes the wall-clock time in nanoseconds
// to the file named by KEYLOOM_PRESENT_PROBE_FILE. The script notes the time just before it
// starts the program; the difference is the start-up to the first presented frame.

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using Present = void (*)(SDL_Renderer*);
    static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool first = true;
    if (next)
        next(renderer);
    if (!first)
        return;
    first = false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* file = std::getenv("KEYLOOM_PRESENT_PROBE_FILE")) {
        if (FILE* out = std::fopen(file, "w")) {
            std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(out);
        }
    }
}
