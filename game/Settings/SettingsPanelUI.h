#pragma once
// The settings screen: close (back to the menu) and credits (the credits panel fades in over it).
// The mute switch and the colour scheme entries are controls placed on it by the screen's design.

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "game/Common/UI/UIPanel.h"

namespace Keyloom::Common::UI {
class IScreenNavigator;
}
namespace Keyloom::Credits {
class CreditsPanelUI;
}

namespace Keyloom::Settings {

class SettingsPanelUI : public Common::UI::UIPanel {
public:
    // Scene settings.
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::Button> creditsButton;
    Engine::Handle<Credits::CreditsPanelUI> creditsPanel;
    Engine::Handle<Common::UI::IScreenNavigator> screens;

    void OnCloseButtonClicked();
    void OnCreditsButtonClicked();

protected:
    void OnCreated() override;

private:
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Settings
