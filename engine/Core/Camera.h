#pragma once
// The orthographic camera of the world layer, the backdrop drawn behind the canvas. It is a
// component, so it sits on a scene object and other components (a resizer, a follower) find it
// there. The world has its own units with y growing upwards; the camera shows a window of the
// world centred on `position` that is 2 × `orthographicSize` units high and as wide as the screen's
// shape allows. The canvas is drawn over it and needs no camera: canvas units map to the screen
// directly.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine {

class Camera : public Component {
public:
    // Half the height of the view in world units.
    float orthographicSize = 5;
    // The world point at the centre of the view.
    Vec2 position{0, 0};

    // The world units the view spans across a screen of this size; zero for an empty screen.
    float ViewWidth(Vec2 screenSize) const;
    // A screen point (origin top-left, y down) in world units, and back. A screen without area
    // maps every point to `position`, and every world point to the screen's origin.
    Vec2 ScreenToWorld(Vec2 screenPoint, Vec2 screenSize) const;
    Vec2 WorldToScreen(Vec2 worldPoint, Vec2 screenSize) const;
};

}  // namespace Engine
