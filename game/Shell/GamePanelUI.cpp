#include "game/Shell/GamePanelUI.h"

#include "game/Shell/Game.h"
#include "game/Shell/UIManager.h"
#include "game/Modal/ModalWindowManager.h"

namespace Keyloom::Shell {

void GamePanelUI::OnCreated()
{
    if (Engine::Button* button = helpButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([] {
            if (auto* ui = Game::UI(); ui && ui->Modals())
                ui->Modals()->ShowHelp();
        }));
    if (Engine::Button* button = escapeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([] {
            if (auto* ui = Game::UI(); ui && ui->Modals())
                ui->Modals()->ShowAbortDialog();
        }));
}

}  // namespace Keyloom::Shell
