#pragma once
// Places the active children of its object, overriding their own layout rectangles, with padding
// and an alignment for the space left over; the grid and linear groups derive from it. The layout
// pass (engine/Core/LayoutPass.h) asks the group for the children's rectangles before laying out
// the children's own children.

#include "engine/Core/ChildLayout.h"
#include "engine/Core/Math.h"

namespace Engine {

struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class LayoutGroup : public ChildLayout {
public:
    Padding padding;
    Vec2 childAlignment{0, 0};  // where leftover space goes: (0,0) top-left, (0.5,0.5) centre
};

}  // namespace Engine
