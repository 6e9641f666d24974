#pragma once
// One screen shape a CameraResizer knows, with the view it wants for screens of about that shape.

#include "engine/Core/Math.h"

namespace Ostrel::Utils {

struct AspectRatioSettings {
    // Width and height units of the shape, for example 9 and 16.
    Engine::Vec2 aspectRatio{9, 16};
    // The world units the bottom edge of the view is kept below zero.
    float desiredCameraWidth = 0;
    // The world units the view shows across.
    float cameraWidth = 0;
    // The shape as one number, shown for information; RefreshReadOnly brings it up to date.
    float readOnly = 0;

    // Width over height; not finite for a shape without height.
    float PortraitRatio() const { return aspectRatio.x / aspectRatio.y; }
    void RefreshReadOnly() { readOnly = PortraitRatio(); }
};

}  // namespace Ostrel::Utils
