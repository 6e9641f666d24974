#pragma once
// How large the canvas is for a window of a given shape, and which part of it a device's insets
// leave free. The game is laid out in canvas units: the canvas keeps 1080 units across the
// window's short side and takes its long side from the window's aspect ratio, so that a window of
// any shape from 3:4 to 9:22 (upright or on its side) is filled edge to edge. A window squarer
// than 3:4 keeps a 1080 x 1440 canvas (1440 x 1080 on its side) with bars, since the screens need
// that much room along the long side.
//
// Every backend takes its canvas from here (the window, the page, the headless driver), so the
// desktop, the phone and the tests lay out alike at the same shape.

#include "engine/Core/Math.h"

namespace Engine {

// Parts of a window's edges that the device covers (a notch, rounded corners, a home bar), in the
// window's own units.
struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
    friend constexpr bool operator==(const Insets&, const Insets&) = default;
};

class CanvasShape {
public:
    static constexpr float ShortSide = 1080;
    static constexpr float ShortestLongSide = 1440;
    // A phone upright at 9:16, for a window that has no size yet.
    static constexpr Vec2 Default{1080, 1920};

    // The canvas for a window of `window` (pixels, CSS pixels: any unit, only the shape counts).
    // A window as tall as it is wide counts as upright. A window of no size gets Default.
    static Vec2 ForWindow(Vec2 window);

    // The part of `canvas` that `insets` leave free when the canvas is fitted into `window`
    // (CanvasMapping::Fit), in canvas units. Insets that cover a bar cost the canvas nothing;
    // insets that meet or cross leave an empty rectangle inside the canvas, never a negative one.
    static Rect SafeArea(Vec2 canvas, Vec2 window, const Insets& insets);
};

}  // namespace Engine
