/*
 * Combines the settings of the panel groups that govern an object. The three queries share one
 * walk from the object up through its parents, and differ only in what they gather. With no
 * enabled group on the way, the result is full opacity, or true.
 */
#include "engine/UI/PanelGroup.h"

#include "engine/Core/SceneObject.h"

namespace Engine {
namespace {
template <typename Visit>
void ForEachGroup(const SceneObject& object, Visit visit)
{
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        // The walk stops only after the whole object has been visited, so groups beside one that
        // ignores its parents still count. A disabled group neither counts nor stops the walk.
        bool stop = false;
        for (auto* group : o->GetComponents<PanelGroup>()) {
            if (!group->IsEnabled())
                continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}
}  // namespace

float PanelGroup::EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1;
    ForEachGroup(object, [&](const PanelGroup& g) { alpha *= g.alpha < 0 ? 0 : (g.alpha > 1 ? 1 : g.alpha); });
    return alpha;
}

bool PanelGroup::AllowsInput(const SceneObject& object)
{
    bool allows = true;
    ForEachGroup(object, [&](const PanelGroup& g) { allows = allows && g.interactable; });
    return allows;
}

bool PanelGroup::AllowsHits(const SceneObject& object)
{
    bool allows = true;
    ForEachGroup(object, [&](const PanelGroup& g) { allows = allows && g.blocksRaycasts; });
    return allows;
}

}  // namespace Engine
