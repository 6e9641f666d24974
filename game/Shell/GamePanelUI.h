#pragma once
// The game screen's own buttons: help, and escape, which asks whether to abandon the game.

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "game/Common/UI/UIPanel.h"

namespace Keyloom::Modal {
class ModalWindowManager;
}

namespace Keyloom::Shell {

class GamePanelUI : public Common::UI::UIPanel {
public:
    // Scene settings.
    Engine::Handle<Engine::Button> helpButton;
    Engine::Handle<Engine::Button> escapeButton;
    Engine::Handle<Modal::ModalWindowManager> dialogs;

protected:
    void OnCreated() override;

private:
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Shell
