// The yardstick for the game's start-up: the least an SDL2 program does to put a window like the
// game's on the screen. It opens a window of the size the game picks on this display, clears it
// to black, presents that once and exits, so `keyloom --frames 1` can be compared with it for
// time to the first presented frame, peak memory and time to exit (tools/bench does all three).
// With --wait it stays open until it is closed (or sent SIGTERM), waiting for events as an idle
// window does, for the idle CPU beside the game's.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The game's default window: 85 % of the usable display height at 9:16, never wider than the
// display, never smaller than 270 x 480; 540 x 960 when the display reports no usable size. Kept
// in step with SdlBackend::DefaultWindowSize by hand, so that this program links nothing of the game.
void DefaultWindowSize(int& width, int& height)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < 270 || usable.h < 480) {
        width = 540;
        height = 960;
        return;
    }
    float h = static_cast<float>(usable.h) * 0.85f;
    float w = h * 9 / 16;
    if (w > static_cast<float>(usable.w) * 0.95f) {
        w = static_cast<float>(usable.w) * 0.95f;
        h = w * 16 / 9;
    }
    width = static_cast<int>(std::round(std::max(w, 270.f)));
    height = static_cast<int>(std::round(std::max(h, 480.f)));
}

}  // namespace

int main(int argc, char** argv)
{
    const bool wait = argc > 1 && std::strcmp(argv[1], "--wait") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    int width = 0;
    int height = 0;
    DefaultWindowSize(width, height);
    SDL_Window* window = SDL_CreateWindow("Keyloom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    for (SDL_Event event; wait && SDL_WaitEvent(&event) == 1 && event.type != SDL_QUIT;) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
