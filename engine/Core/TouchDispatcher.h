#pragma once
// Where the scene sends touches. What a touch reaches is a matter of the UI (controls, graphics
// that catch touches, panel groups), so the core only hands each touch on: the UI's input router
// (engine/UI/InputRouter.h) implements this, and the first control added to a scene installs it.
// Keys pass by it first too: the UI keeps those that move or press its keyboard focus.

#include "engine/Input/Input.h"

namespace Engine {

class TouchDispatcher {
public:
    virtual ~TouchDispatcher() = default;
    // One touch event of the frame's input, in the order it arrived.
    virtual void DispatchTouch(const InputEvent& event) = 0;
    // A key press before the game sees it; true when the UI took it for itself, and then the key
    // neither counts as pressed nor reaches Input::OnKeyPressed.
    virtual bool DispatchKey(KeyCode key)
    {
        (void)key;
        return false;
    }
};

}  // namespace Engine
