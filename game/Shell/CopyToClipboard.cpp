#include "game/Shell/CopyToClipboard.h"

#include "engine/Core/SceneObject.h"
#include "engine/Core/Services.h"
#include "engine/Platform/Platform.h"
#include "engine/UI/RichText.h"
#include "game/Modal/ModalWindowManager.h"

namespace Keyloom::Shell {

void CopyToClipboard::OnCreated()
{
    _textToCopy = Object().GetComponent<Engine::Label>();
    _button = Object().GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get())
        _subscription = button->OnClicked.SubscribeScoped([this] { Copy(); });
}

void CopyToClipboard::Copy()
{
    const Engine::Label* label = _textToCopy.Get();
    if (!label)
        return;
    // The player copies what they read, not the markup that colours it.
    const std::string text = label->richText ? Engine::RichText::StripMarkup(label->text) : label->text;
    if (text.empty() || !Engine::Services::HasPlatform())
        return;
    // The platform says where the text went: a clipboard that refused it (a browser page without
    // clipboard access) still holds what it had, and the dialog must not claim a copy that did
    // not happen.
    const Engine::ShareOutcome outcome = Engine::Services::GetPlatform().CopyText(text);
    Modal::ModalWindowManager* modals = dialogs.Get();
    if (!modals)
        return;
    switch (outcome) {
    case Engine::ShareOutcome::Shared:
    case Engine::ShareOutcome::Copied: modals->ShowCopiedToClipboard(); break;
    case Engine::ShareOutcome::Sent: modals->ShowSentToTerminal(); break;
    case Engine::ShareOutcome::Failed: modals->ShowCopyFailed(text); break;
    }
}

}  // namespace Keyloom::Shell
