#pragma once
// Pictures of a scene without a window: SDL's software renderer draws the scene onto a surface
// of the canvas size, exactly as the window would show it unscaled, or of a window's size, as
// that window shows it (CanvasMapping::Fit: bars only where the shapes differ). Used by `keyloom
// --screenshot`, the headless driver's `screenshot FILE` and the render tests; needs no display
// and no video driver.

#include <filesystem>

#include "engine/Core/Math.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace Engine {

class Scene;

// Lays the scene out and draws it on black, `size` pixels large (zero: the canvas's size). Throws
// std::runtime_error when the surface or the software renderer cannot be made (a picture of no
// size, or too large to hold).
SurfacePtr RenderSceneToSurface(Scene& scene, const std::filesystem::path& assetsDir, const std::filesystem::path& fontFile = {},
                                Vec2 size = {});

// Writes that picture as a PNG. Throws std::runtime_error naming the file and the reason when it
// cannot be written; the scene is unchanged either way.
void SaveSceneScreenshot(Scene& scene, const std::filesystem::path& file, const std::filesystem::path& assetsDir, Vec2 size = {});

}  // namespace Engine
