/*
 * Sets a panel group's opacity and input flags together through Apply, which the four public
 * methods share.
 */
#include "utils/Runtime/PanelGroupExtension.h"

#include "engine/UI/PanelGroup.h"

namespace Ostrel::Utils {
namespace {
void Apply(Engine::PanelGroup& group, bool visible, bool force)
{
    group.alpha = visible ? 1.0f : 0.0f;
    group.interactable = visible;
    group.blocksRaycasts = visible;
    // Without force the flag keeps its earlier value, so a group shown with force and then hidden
    // without it still ignores its parent groups.
    if (force)
        group.ignoreParentGroups = visible;
}
}  // namespace

void PanelGroupExtension::Hide(Engine::PanelGroup& group, bool force) { Apply(group, false, force); }

void PanelGroupExtension::Show(Engine::PanelGroup& group, bool force) { Apply(group, true, force); }

void PanelGroupExtension::Disable(Engine::PanelGroup& group, bool force) { Hide(group, force); }

void PanelGroupExtension::Enable(Engine::PanelGroup& group, bool force) { Show(group, force); }

}  // namespace Ostrel::Utils
