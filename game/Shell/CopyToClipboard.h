#pragma once
// A label that copies its own text to the system clipboard when tapped, and says so in a dialog.
// An empty label copies nothing and opens no dialog.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"

namespace Keyloom::Modal {
class ModalWindowManager;
}

namespace Keyloom::Shell {

class CopyToClipboard : public Engine::Component {
public:
    // Scene settings: what says whether the copy was made.
    Engine::Handle<Modal::ModalWindowManager> dialogs;

    void Copy();

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::Label> _textToCopy;
    Engine::Handle<Engine::Button> _button;
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Shell
