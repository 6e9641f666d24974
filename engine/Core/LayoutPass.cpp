/*
 * Walks the object tree from the roots down, storing each object's rectangle before its children
 * are resolved against it.
 */
#include "engine/Core/LayoutPass.h"

#include "engine/Core/ChildLayout.h"
#include "engine/Core/Scene.h"

namespace Engine {

void LayoutPass::Run(Scene& scene)
{
    const Vec2 size = scene.CanvasSize();
    const Rect canvas{0, 0, size.x, size.y};
    for (auto& root : scene.Roots())
        Place(*root, root->_layout.Resolve(canvas));
}

void LayoutPass::Place(SceneObject& object, const Rect& rect)
{
    object._worldRect = rect;
    const ChildLayout* group = nullptr;
    for (auto* g : object.GetComponents<ChildLayout>())
        if (g->IsEnabled()) {
            group = g;
            break;
        }
    if (!group) {
        for (auto& child : object._children)
            Place(*child, child->_layout.Resolve(rect));
        return;
    }
    std::vector<const SceneObject*> placed;
    for (auto& child : object._children)
        if (child->_active)
            placed.push_back(child.get());
    // Rectangles match `placed` by position: with active A, inactive B and active C, the second
    // one goes to C, while B resolves its own layout. Active children beyond the end of a short
    // result do the same.
    const std::vector<Rect> rects = group->Arrange(rect, placed);
    std::size_t next = 0;
    for (auto& child : object._children) {
        if (child->_active && next < rects.size())
            Place(*child, rects[next++]);
        else
            Place(*child, child->_layout.Resolve(rect));
    }
}

}  // namespace Engine
