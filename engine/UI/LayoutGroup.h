#pragma once
// Places the active children of its object, overriding their own layout rectangles. The scene's
// layout pass asks the group for the children's rectangles before laying out the children's own
// children.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine {

class SceneObject;

struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    Vec2 childAlignment{0, 0};  // where leftover space goes: (0,0) top-left, (0.5,0.5) centre

    // One rectangle per child in `children`, in the same order, inside `own`.
    virtual std::vector<Rect> Arrange(const Rect& own, const std::vector<const SceneObject*>& children) const = 0;
};

}  // namespace Engine
