/*
 * Copies the manager's player identifier into a label, once on enabling and again when the manager
 * announces a login.
 */
#include "game/PlayFab/PlayFabIDTextUI.h"

#include "engine/Core/SceneObject.h"
#include "game/PlayFab/PlayFabManager.h"

namespace Keyloom::PlayFab {

void PlayFabIDTextUI::OnCreated() { _text = Object().GetComponent<Engine::Label>(); }

void PlayFabIDTextUI::OnEnabled()
{
    if (PlayFabManager* manager = playFab.Get())
        _authenticated = manager->Authenticated.SubscribeScoped([this] { UpdatePlayFabID(); });
    // Authenticated is raised only once, so a login that succeeded before this enabling is seen
    // only by reading the identifier directly.
    UpdatePlayFabID();
}

void PlayFabIDTextUI::OnDisabled() { _authenticated.Reset(); }

void PlayFabIDTextUI::UpdatePlayFabID()
{
    Engine::Label* label = _text.Get();
    if (!label)
        return;
    const PlayFabManager* manager = playFab.Get();
    label->text = manager ? manager->PlayFabId() : std::string();
}

}  // namespace Keyloom::PlayFab
