#pragma once
// The frame's layout pass: every object's rectangle on the canvas, from its RectLayout inside its
// parent's rectangle, or from the first enabled ChildLayout of its parent for active children.
// It runs once a frame after the tweens, and again wherever something must see this moment's
// rectangles (a touch, a tap, a screenshot).

namespace Engine {

class Scene;
class SceneObject;
struct Rect;

class LayoutPass {
public:
    static void Run(Scene& scene);

private:
    static void Place(SceneObject& object, const Rect& rect);
};

}  // namespace Engine
