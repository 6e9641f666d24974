#pragma once
// Where the window shows each control a touch could reach now: the list that tools laying things
// over the window work from (the headless driver's `state`, the page's accessible buttons over its
// canvas). Rectangles are in the window's units (Input::WindowSize: the headless driver's pixels,
// CSS pixels on the page, SDL's window units on the desktop), placed as the canvas is placed in
// the window (CanvasMapping::Fit).

#include <string>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine {

class Control;
class Scene;

struct ControlRect {
    std::string name;  // the control's object name, as `tap` takes it
    Rect rect;         // in window units
    const Control* control = nullptr;  // valid until the scene next changes
};

class ControlRects {
public:
    // Lays the scene out, then lists the reachable controls (InputRouter::ReachableControls) in
    // the scene's order.
    static std::vector<ControlRect> InWindow(Scene& scene);
};

}  // namespace Engine
