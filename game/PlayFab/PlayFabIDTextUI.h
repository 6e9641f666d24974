#pragma once
// A label that shows the player's back-end identifier once the sign-in has succeeded, and nothing
// before or without one. Each time it is enabled it shows what is known and follows the sign-in
// while enabled; the subscription ends when it is disabled, so it never outlives the label.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"

namespace Keyloom::PlayFab {

class PlayFabManager;

class PlayFabIDTextUI : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<PlayFabManager> playFab;

    // Sets the label to the identifier (empty when there is none).
    void UpdatePlayFabID();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Handle<Engine::Label> _text;
    Engine::Subscription _authenticated;
};

}  // namespace Keyloom::PlayFab
