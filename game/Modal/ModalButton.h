#pragma once
// One button of the modal window. Each showing gives it a single action: the handlers of an
// earlier dialog are dropped first, so a reused button never runs an old dialog's action. A tap runs
// the action and then closes the window.

#include <functional>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"

namespace Keyloom::Modal {

class ModalWindowManager;

class ModalButton : public Engine::Component {
public:
    // Scene settings: the button, and the dialogs that close after its action.
    Engine::Handle<Engine::Button> button;
    Engine::Handle<ModalWindowManager> dialogs;

    void Show(std::function<void()> onClick = {});
    void Hide();
};

}  // namespace Keyloom::Modal
