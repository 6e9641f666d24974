#include "game/Settings/SettingsPanelUI.h"

#include "game/Shell/Game.h"
#include "game/Shell/UIManager.h"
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
    if (auto* ui = Shell::Game::UI())
        ui->ShowMenu();
}

void SettingsPanelUI::OnCreditsButtonClicked()
{
    if (Credits::CreditsPanelUI* panel = creditsPanel.Get())
        panel->Show(0.3f);
}

}  // namespace Keyloom::Settings
