#include "engine/UI/DrawOrder.h"

#include "engine/Core/Scene.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"

namespace Engine {
namespace {

void VisitObject(const SceneObject& object, const DrawOrder::ImageVisit& onImage, const DrawOrder::LabelVisit& onLabel)
{
    if (!object.IsActiveSelf())
        return;
    float groupAlpha = -1;  // computed on first need: most objects draw nothing themselves
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled())
            continue;
        const auto* image = dynamic_cast<const Image*>(component.get());
        const auto* label = image ? nullptr : dynamic_cast<const Label*>(component.get());
        if (!image && !label)
            continue;
        if (groupAlpha < 0)
            groupAlpha = PanelGroup::EffectiveAlpha(object);
        if (groupAlpha <= 0)
            break;
        if (image)
            onImage(*image, groupAlpha);
        else
            onLabel(*label, groupAlpha);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        VisitObject(object.Child(i), onImage, onLabel);
}

}  // namespace

void DrawOrder::Visit(const Scene& scene, const ImageVisit& image, const LabelVisit& label)
{
    for (const auto& root : scene.Roots())
        VisitObject(*root, image, label);
}

}  // namespace Engine
