#pragma once
// Takes touches to the controls they reach, and says what a touch could reach now: hit testing,
// presses, drags and clicks, and the taps of scripts and tests. One router per scene, installed
// by the scene's first control; the scene hands it every touch of the frame (TouchDispatcher).
//
// What a touch reaches: the top-most object in draw order under the point that catches touches
// (an enabled control, or a graphic with `raycastTarget`) and whose panel groups let hits through;
// then the nearest enabled control at or above it, if it is `interactable` and its panel groups
// let input through. A press that ends on the control it started on is a click. An exception
// from a handler is logged by the scene and drops that one press.

#include <utility>
#include <vector>

#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/Core/TouchDispatcher.h"

namespace Engine {

class Control;
class FocusRing;
class Scene;
class SceneObject;

class InputRouter final : public TouchDispatcher {
public:
    explicit InputRouter(Scene& scene) : _scene(scene) {}

    // The scene's router, installed now if it has none.
    static InputRouter& Of(Scene& scene);

    void DispatchTouch(const InputEvent& event) override;
    bool DispatchKey(KeyCode key) override;

    // The control a touch at `p` reaches now, if any (by the rectangles of the last layout pass).
    Control* HitTest(Vec2 p) const;
    // The control a touch at `p` lands on, whether or not it takes the touch (a control that is
    // not interactable, or whose panel groups hold input back).
    Control* ControlAt(Vec2 p) const;
    // Presses the control on `object` as a touch on its centre would; false when a touch could not
    // reach it now (inactive, not interactable, behind a panel group that blocks, covered).
    bool Tap(SceneObject& object);
    // The controls a touch on their centre would reach now, after a layout pass.
    std::vector<Control*> ReachableControls();
    bool IsReachable(const Control& control) const;
    // Presses `control` as a touch on its centre would, without asking whether a touch could reach
    // it (the focus ring has asked its own question).
    void Press(Control& control);

    // The scene's focus ring, made now if there is none.
    FocusRing& Ring();

private:
    Scene& _scene;
    Handle<FocusRing> _ring;
    std::vector<std::pair<int, Handle<Control>>> _pressed;
    std::vector<std::pair<int, Vec2>> _lastTouch;
};

}  // namespace Engine
