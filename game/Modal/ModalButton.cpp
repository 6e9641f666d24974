/*
 * Switches a dialog button's object on with a fresh click handler, and off again.
 */
#include "game/Modal/ModalButton.h"

#include "engine/Core/SceneObject.h"
#include "game/Modal/ModalWindowManager.h"

namespace Keyloom::Modal {

void ModalButton::Show(std::function<void()> onClick)
{
    Object().SetActive(true);
    Engine::Button* target = button.Get();
    if (!target)
        return;
    target->OnClicked.Clear();
    // Captures the handle by copy, not `this`; with an empty action the tap only closes the
    // window.
    target->OnClicked.Subscribe([action = std::move(onClick), dialogs = dialogs] {
        if (action)
            action();
        if (ModalWindowManager* manager = dialogs.Get())
            manager->Hide();
    });
}

void ModalButton::Hide()
{
    // The click handler stays subscribed until a later Show clears it.
    Object().SetActive(false);
}

}  // namespace Keyloom::Modal
