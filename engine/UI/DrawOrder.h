#pragma once
// The order in which a scene's pictures and text are drawn, the same for every renderer: the
// active objects, parents before children and siblings in order, each object's enabled images and
// labels in component order, with the opacity the object's panel groups give it. Objects that
// their groups make fully clear are passed over.
//
// Hit testing walks the same order (VisitObjects), so what is drawn last is what a touch reaches
// first; objects already asked to be destroyed are neither drawn nor hit.

#include <functional>

namespace Engine {

class Image;
class Label;
class Scene;
class SceneObject;

class DrawOrder {
public:
    using ImageVisit = std::function<void(const Image&, float groupAlpha)>;
    using LabelVisit = std::function<void(const Label&, float groupAlpha)>;
    using ObjectVisit = std::function<void(SceneObject&, float groupAlpha)>;

    static void Visit(const Scene& scene, const ImageVisit& image, const LabelVisit& label);
    // Every active object in draw order, fully clear ones included (they may still catch touches).
    static void VisitObjects(const Scene& scene, const ObjectVisit& object);
};

}  // namespace Engine
