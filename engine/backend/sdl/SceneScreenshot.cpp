/*
 * Draws a scene into a memory surface through SDL's software renderer and can save the result as a
 * PNG. SaveSceneScreenshot calls RenderSceneToSurface and adds the file name to its errors.
 * Surface, renderer and drawer each depend on the one before, so they are released in the reverse
 * order.
 */
#include "engine/backend/sdl/SceneScreenshot.h"

#include <SDL_image.h>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Core/Scene.h"
#include "engine/backend/sdl/SdlSceneRenderer.h"

namespace Engine {
namespace {

// A software surface of this side already takes a quarter of a gigabyte.
constexpr float MaxSide = 8192;

}  // namespace

SurfacePtr RenderSceneToSurface(Scene& scene, const std::filesystem::path& assetsDir, const std::filesystem::path& fontFile, Vec2 size)
{
    const Vec2 canvas = scene.CanvasSize();
    // One positive side is enough to select `size`, so 800 x 0 is refused below rather than
    // replaced by the canvas size.
    const Vec2 picture = size.x > 0 || size.y > 0 ? size : canvas;
    // Written as a negated "in range" test so that a NaN side, which fails every comparison, is
    // refused too.
    if (!(picture.x >= 1 && picture.y >= 1 && picture.x <= MaxSide && picture.y <= MaxSide))
        throw std::runtime_error("cannot draw a picture of " + std::to_string(picture.x) + " x " + std::to_string(picture.y));
    const int width = static_cast<int>(std::lround(picture.x));
    const int height = static_cast<int>(std::lround(picture.y));
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        throw std::runtime_error(std::string("cannot make a picture to draw on: ") + SDL_GetError());
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());

    scene.UpdateLayout();
    {
        // The drawer refers to the renderer, so this block ends its life before the renderer is
        // reset.
        SdlSceneRenderer drawer(*renderer, {assetsDir, fontFile, [&scene](LogSeverity s, const std::string& line) { scene.Log(s, "SceneScreenshot", line); }, {}});
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        // Fits to the rounded pixel size, which is what the surface really has.
        drawer.Draw(scene, CanvasMapping::Fit(canvas, {static_cast<float>(width), static_cast<float>(height)}));
        SDL_RenderPresent(renderer.get());
    }
    // The renderer draws into the surface's pixels, so it goes before the surface is handed to the
    // caller.
    renderer.reset();
    return surface;
}

void SaveSceneScreenshot(Scene& scene, const std::filesystem::path& file, const std::filesystem::path& assetsDir, Vec2 size)
{
    SurfacePtr surface;
    try {
        surface = RenderSceneToSurface(scene, assetsDir, {}, size);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("screenshot '" + file.string() + "' not written: " + e.what());
    }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error("screenshot '" + file.string() + "' not written: " + IMG_GetError());
}

}  // namespace Engine
