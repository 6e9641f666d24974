#pragma once
// Keeps a panel inside the part of the screen that notches, rounded corners and system bars leave
// free. Put it on an object whose parent covers the whole screen; every frame it anchors the
// object's rectangle to the screen's safe area, optionally narrowed further to a range of the
// screen. Ranges are fractions of the screen in canvas directions: 0 is the left and the top edge,
// 1 the right and the bottom edge.
//
// `clearOf` names a band that takes room of its own at the top of the screen (a banner that must
// cover nothing): while that object is active, the panel starts below its bottom edge as of the last
// layout pass.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Math.h"

namespace Ostrel::Utils {

class LeanSafeArea : public Engine::Component {
public:
    bool horizontal = true;
    Engine::Vec2 horizontalRange{0, 1};
    bool vertical = true;
    Engine::Vec2 verticalRange{0, 1};
    Engine::Handle<Engine::SceneObject> clearOf;

    // Anchors the object to the current safe area now. A screen without area changes nothing.
    void UpdateSafeArea();

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Ostrel::Utils
