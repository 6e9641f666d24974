/*
 * Chooses the settings entry closest to the screen's shape and sets the camera's size and height
 * from it. OnStarted finds the camera and fits it once; OnUpdate then compares the screen with the
 * size stored by the last successful Resize. An early return leaves that stored size alone, so a
 * failed fit is tried again on later frames.
 */
#include "utils/Runtime/Components/CameraResizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "utils/Runtime/DebugX.h"

namespace Ostrel::Utils {

void CameraResizer::OnStarted()
{
    _camera = Object().GetComponent<Engine::Camera>();
    Resize();
}

void CameraResizer::OnUpdate(float)
{
    const Engine::Vec2 screen = GetScene().GetInput().ScreenSize();
    // The comparison is with the last fitted size, not the last frame, so a slow drag of one pixel
    // per frame still adds up to a resize.
    if (std::fabs(_screenWidth - screen.x) > ResizeThreshold || std::fabs(_screenHeight - screen.y) > ResizeThreshold)
        Resize();
}

void CameraResizer::Resize()
{
    if (aspectRatioSettings.empty()) {
        DebugX::LogError("You need to setup at least one aspect ratio setting for resizing to work.");
        return;
    }
    if (!_camera)
        _camera = Object().GetComponent<Engine::Camera>();
    Engine::Camera* camera = _camera.Get();
    if (!camera) {
        DebugX::LogError("Camera resizer on '" + Object().Name() + "' has no camera on its object; add an Engine::Camera there.");
        return;
    }
    const Engine::Vec2 screen = GetScene().GetInput().ScreenSize();
    // A minimised window has no shape to fit; the camera keeps the last good one.
    if (!(screen.x > 0) || !(screen.y > 0))
        return;
    const AspectRatioSettings& settings = *GetAspectRatioSettings(screen.y, screen.x);
    camera->orthographicSize = settings.cameraWidth * screen.y / screen.x * 0.5f;
    // Puts the bottom edge at minus desiredCameraWidth. On a 1000 by 2000 screen, a cameraWidth of
    // 10 gives a half height of 10; with desiredCameraWidth 2 the centre is at 8 and the bottom at
    // -2.
    camera->position.y = camera->orthographicSize - settings.desiredCameraWidth;
    _screenWidth = screen.x;
    _screenHeight = screen.y;
}

namespace {
// A shape without height has no ratio to compare; it is only chosen when no entry has one.
float ComparableRatio(const AspectRatioSettings& settings)
{
    const float ratio = settings.PortraitRatio();
    // Replacing NaN as well keeps the ordering in Sort valid, and such entries end up last.
    return std::isfinite(ratio) ? ratio : -std::numeric_limits<float>::infinity();
}
}  // namespace

const AspectRatioSettings* CameraResizer::GetAspectRatioSettings(float height, float width) const
{
    if (aspectRatioSettings.empty())
        return nullptr;
    const float ratio = width / height;
    const AspectRatioSettings* best = &aspectRatioSettings.front();
    float bestDistance = std::fabs(ratio - ComparableRatio(*best));
    for (const AspectRatioSettings& candidate : aspectRatioSettings) {
        const float distance = std::fabs(ratio - ComparableRatio(candidate));
        if (distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    DebugX::Log(fmt::format("Best aspect ratio settings for {} - ({}, {})", ratio, best->aspectRatio.x, best->aspectRatio.y));
    return best;
}

void CameraResizer::Sort()
{
    std::stable_sort(aspectRatioSettings.begin(), aspectRatioSettings.end(),
                     [](const AspectRatioSettings& a, const AspectRatioSettings& b) { return ComparableRatio(a) > ComparableRatio(b); });
}

}  // namespace Ostrel::Utils
