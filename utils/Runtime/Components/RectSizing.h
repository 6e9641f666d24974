#pragma once
// The size arithmetic the matching components share: setting one axis of a layout rectangle to a
// size while its anchors stay where they are.

#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

class RectSizing {
public:
    RectSizing() = delete;

    enum class Axis { Horizontal, Vertical };

    // The rectangle `object` gets inside: its parent's last laid-out one, or the canvas.
    static Engine::Rect ParentRect(const Engine::SceneObject& object);
    // Changes `sizeDelta` along `axis` so the object's rectangle becomes `size` long in its
    // parent's current rectangle. A size that is not finite changes nothing.
    static void SetSizeWithCurrentAnchors(Engine::SceneObject& object, Axis axis, float size);
};

}  // namespace Ostrel::Utils
