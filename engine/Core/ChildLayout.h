#pragma once
// A component that places the active children of its object, overriding their own layout
// rectangles (the UI's layout groups are the ones the game uses). The layout pass asks it for the
// children's rectangles before laying out the children's own children.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine {

class SceneObject;

class ChildLayout : public Component {
public:
    // One rectangle per child in `children`, in the same order, inside `own`.
    virtual std::vector<Rect> Arrange(const Rect& own, const std::vector<const SceneObject*>& children) const = 0;
};

}  // namespace Engine
