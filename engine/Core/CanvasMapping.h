#pragma once
// How the logical canvas sits in a window or a picture: scaled uniformly to fit and centred, with
// bars on the two sides that are too long (letterboxing). The renderer maps canvas rectangles to
// output pixels with it; the input mapper maps window points back to the canvas. Kept free of SDL
// so that both directions can be tested without a display, and so that the headless driver and
// the page can say where the window shows each control. A canvas of the window's own shape
// (CanvasShape.h) fills it without bars.

#include "engine/Core/Math.h"

namespace Engine {

class CanvasMapping {
public:
    CanvasMapping() = default;
    // The largest uniform scale at which `canvas` fits in `output`, centred on whole units.
    static CanvasMapping Fit(Vec2 canvas, Vec2 output);

    float Scale() const { return _scale; }
    Vec2 Offset() const { return _offset; }
    Vec2 Canvas() const { return _canvas; }
    // The canvas's rectangle in output units; outside it are the bars.
    Rect Viewport() const { return {_offset.x, _offset.y, _canvas.x * _scale, _canvas.y * _scale}; }

    Vec2 ToOutput(Vec2 canvasPoint) const { return _offset + canvasPoint * _scale; }
    Rect ToOutputRect(const Rect& canvasRect) const;
    // An output point in canvas units; points on the bars land outside the canvas. With nothing
    // to map to (a minimised window) every point lands outside.
    Vec2 ToCanvas(Vec2 outputPoint) const;

private:
    Vec2 _canvas{0, 0};
    float _scale = 0;
    Vec2 _offset{0, 0};
};

}  // namespace Engine
