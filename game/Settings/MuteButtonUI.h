#pragma once
// The mute switch of the settings screen: a tap flips the game's mute, and the image shows the
// picture of the state in force whenever the screen is shown.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"

namespace Keyloom::Settings {

class MuteButtonUI : public Engine::Component {
public:
    // Scene settings: picture keys.
    std::string muteSprite;
    std::string unmuteSprite;
    Engine::Handle<Engine::Image> image;

    void UpdateSprite();
    void OnButtonClicked();

protected:
    void OnCreated() override;
    void OnEnabled() override { UpdateSprite(); }

private:
    Engine::Handle<Engine::Button> _button;
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Settings
