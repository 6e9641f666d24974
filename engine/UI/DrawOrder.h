#pragma once
// The order in which a scene's pictures and text are drawn, the same for every renderer: the
// active objects, parents before children and siblings in order, each object's enabled images and
// labels in component order, with the opacity the object's panel groups give it. Objects that
// their groups make fully clear are passed over.

#include <functional>

namespace Engine {

class Image;
class Label;
class Scene;

class DrawOrder {
public:
    using ImageVisit = std::function<void(const Image&, float groupAlpha)>;
    using LabelVisit = std::function<void(const Label&, float groupAlpha)>;

    static void Visit(const Scene& scene, const ImageVisit& image, const LabelVisit& label);
};

}  // namespace Engine
