#pragma once
// A keyboard focus over the controls a touch could reach now, for terminals where a mouse is
// rare: Tab and Shift+Tab go through them in reading order, the arrow keys to the nearest one in
// their direction, and Return presses the focused one. The focus shows only once the player
// moves it, and hides when they type, so that Return still means Return while they play.

#include <optional>

#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/UI/Control.h"

namespace Engine {

class Scene;

class FocusNavigator {
public:
    enum class Step { Next, Previous, Up, Down, Left, Right };

    // Shows the focus and moves it; the first move from nothing lands on the first control.
    void Move(Scene& scene, Step step);
    void Hide() { _visible = false; }
    // The focused control while the focus shows and the control can still be reached.
    Control* Focused(Scene& scene) const;
    // Presses the focused control as a touch would; false when nothing is focused.
    bool Press(Scene& scene);

private:
    Handle<Control> _focus;
    bool _visible = false;
};

}  // namespace Engine
