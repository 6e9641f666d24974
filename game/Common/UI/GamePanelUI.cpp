/*
 * Wires the two buttons to the modal dialogs, skipping a button the scene leaves unset.
 */
#include "game/Common/UI/GamePanelUI.h"

#include "game/Common/Game.h"
#include "game/Common/UI/UIManager.h"
#include "game/Modal/ModalWindowManager.h"

namespace Keyloom::Common::UI {

void GamePanelUI::OnCreated()
{
    if (Engine::Button* button = helpButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([] {
            // The manager is looked up at each click, so the wiring does not depend on it existing
            // yet.
            if (auto* ui = Game::UI(); ui && ui->Modals())
                ui->Modals()->ShowHelp();
        }));
    if (Engine::Button* button = escapeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([] {
            if (auto* ui = Game::UI(); ui && ui->Modals())
                ui->Modals()->ShowAbortDialog();
        }));
}

}  // namespace Keyloom::Common::UI
