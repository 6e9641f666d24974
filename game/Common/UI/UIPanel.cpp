/*
 * Shows and hides a panel by fading its PanelGroup; without a group the object is just switched on
 * or off. Each call kills the group's running fade first, so the latest call wins. On showing,
 * interactable is set at once but blocksRaycasts only when the fade is done; on hiding, both are
 * cleared at once and the object is deactivated after the fade.
 */
#include "game/Common/UI/UIPanel.h"

#include "engine/Core/Handle.h"
#include "engine/Core/Scene.h"

namespace Keyloom::Common::UI {

Engine::PanelGroup* UIPanel::PanelGroup() const
{
    return Object().GetComponent<Engine::PanelGroup>();
}

void UIPanel::Show(float duration)
{
    _showing = true;
    Engine::PanelGroup* group = PanelGroup();
    // A fade-out still running would deactivate the object when it completes.
    if (group)
        GetScene().Tweens().Kill(*group);
    Object().SetActive(true);
    if (!group)
        return;
    group->interactable = true;
    if (duration <= 0) {
        group->alpha = 1;
        group->blocksRaycasts = true;
        return;
    }
    // A handle is captured because the group may be gone before the fade ends.
    Engine::Handle<Engine::PanelGroup> target(group);
    GetScene().Tweens().Fade(*group, 1, duration).OnComplete([target] {
        if (Engine::PanelGroup* shown = target.Get())
            shown->blocksRaycasts = true;
    });
}

void UIPanel::Hide(float duration)
{
    _showing = false;
    Engine::PanelGroup* group = PanelGroup();
    if (!group) {
        Object().SetActive(false);
        return;
    }
    GetScene().Tweens().Kill(*group);
    group->interactable = false;
    group->blocksRaycasts = false;
    if (duration <= 0) {
        group->alpha = 0;
        Object().SetActive(false);
        return;
    }
    Engine::Handle<Engine::SceneObject> object(&Object());
    GetScene().Tweens().Fade(*group, 0, duration).OnComplete([object] {
        if (Engine::SceneObject* hidden = object.Get())
            hidden->SetActive(false);
    });
}

}  // namespace Keyloom::Common::UI
