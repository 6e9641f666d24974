/*
 * Wires the two buttons to their handlers when the panel is created. Each handler looks up its
 * target at the moment of the click and does nothing when there is none.
 */
#include "game/Settings/SettingsPanelUI.h"

#include "game/Common/UI/IScreenNavigator.h"
#include "game/Credits/CreditsPanelUI.h"

namespace Keyloom::Settings {

void SettingsPanelUI::OnCreated()
{
    if (Engine::Button* button = closeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { OnCloseButtonClicked(); }));
    if (Engine::Button* button = creditsButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { OnCreditsButtonClicked(); }));
}

void SettingsPanelUI::OnCloseButtonClicked()
{
    if (Common::UI::IScreenNavigator* navigator = screens.Get())
        navigator->ShowMenu();
}

void SettingsPanelUI::OnCreditsButtonClicked()
{
    // Shown directly, not through the navigator, so no screen switch takes place.
    if (Credits::CreditsPanelUI* panel = creditsPanel.Get())
        panel->Show(0.3f);
}

}  // namespace Keyloom::Settings
