#pragma once
// Base of everything the player can touch. The scene's input router (InputRouter.h) calls these
// hooks; a control only receives them while it is active and enabled, `interactable`, and every
// panel group above it lets input through. The first control of a scene installs the router.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine {

class Control : public Component {
public:
    bool interactable = true;

    // A press that started and ended on this control.
    virtual void OnClick() {}
    virtual void OnPointerDown(Vec2 position) { (void)position; }
    virtual void OnPointerUp(Vec2 position) { (void)position; }
    virtual void OnDrag(Vec2 position, Vec2 delta)
    {
        (void)position;
        (void)delta;
    }

protected:
    void OnAttached() final;
};

}  // namespace Engine
