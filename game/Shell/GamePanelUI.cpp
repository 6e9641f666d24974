#include "game/Shell/GamePanelUI.h"

#include "game/Modal/ModalWindowManager.h"

namespace Keyloom::Shell {

void GamePanelUI::OnCreated()
{
    if (Engine::Button* button = helpButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] {
            if (Modal::ModalWindowManager* modals = dialogs.Get())
                modals->ShowHelp();
        }));
    if (Engine::Button* button = escapeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] {
            if (Modal::ModalWindowManager* modals = dialogs.Get())
                modals->ShowAbortDialog();
        }));
}

}  // namespace Keyloom::Shell
