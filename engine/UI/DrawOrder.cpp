/*
 * Walks the scene's object tree depth first and passes each active object to a callback with the
 * opacity its panel groups leave it. VisitObjects starts the walk at each root with an alpha of 1;
 * Visit runs on top of it and picks out the images and labels that have any opacity left.
 */
#include "engine/UI/DrawOrder.h"

#include "engine/Core/Scene.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"

namespace Engine {
namespace {

// The groups' alpha is carried down the hierarchy rather than gathered from every drawing
// object's ancestors (PanelGroup::EffectiveAlpha), which looked up each ancestor's components
// again for every image and label of every frame.
void VisitObject(SceneObject& object, float parentAlpha, const DrawOrder::ObjectVisit& visit)
{
    if (!object.IsActiveSelf() || object.IsDestroyRequested())
        return;
    float groupAlpha = 1;
    bool ignoreParents = false;
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const PanelGroup*>(component.get());
        if (!group || !group->IsEnabled())
            continue;
        // Out-of-range alphas are clamped first, so a group set to 1.5 counts as 1 and cannot undo
        // a faint parent: 0.5 under 0.5 gives 0.25.
        groupAlpha *= group->alpha < 0 ? 0 : (group->alpha > 1 ? 1 : group->alpha);
        ignoreParents = ignoreParents || group->ignoreParentGroups;
    }
    // One group that ignores its parents is enough to drop the inherited alpha. Such a group can
    // show under a clear parent, which is why the walk goes on into children even at alpha 0.
    if (!ignoreParents)
        groupAlpha *= parentAlpha;
    visit(object, groupAlpha);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        VisitObject(object.Child(i), groupAlpha, visit);
}

}  // namespace

void DrawOrder::VisitObjects(const Scene& scene, const ObjectVisit& object)
{
    for (const auto& root : scene.Roots())
        VisitObject(*root, 1, object);
}

void DrawOrder::Visit(const Scene& scene, const ImageVisit& image, const LabelVisit& label)
{
    VisitObjects(scene, [&](const SceneObject& object, float groupAlpha) {
        // Written as a negation so that a NaN alpha is passed over too.
        if (!(groupAlpha > 0))
            return;
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled())
                continue;
            if (const auto* drawn = dynamic_cast<const Image*>(component.get()))
                image(*drawn, groupAlpha);
            else if (const auto* text = dynamic_cast<const Label*>(component.get()))
                label(*text, groupAlpha);
        }
    });
}

}  // namespace Engine
