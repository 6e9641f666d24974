#pragma once
// Where the scene sends touches. What a touch reaches is a matter of the UI (controls, graphics
// that catch touches, panel groups), so the core only hands each touch on: the UI's input router
// (engine/UI/InputRouter.h) implements this, and the first control added to a scene installs it.

#include "engine/Input/Input.h"

namespace Engine {

class TouchDispatcher {
public:
    virtual ~TouchDispatcher() = default;
    // One touch event of the frame's input, in the order it arrived.
    virtual void DispatchTouch(const InputEvent& event) = 0;
};

}  // namespace Engine
