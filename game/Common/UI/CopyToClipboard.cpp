/*
 * Copies the text of the label on its own object to the platform's clipboard when the button on
 * that object is clicked, then has the modal manager confirm it.
 */
#include "game/Common/UI/CopyToClipboard.h"

#include "engine/Core/SceneObject.h"
#include "engine/Core/Services.h"
#include "engine/UI/RichText.h"
#include "game/Common/Game.h"
#include "game/Common/UI/UIManager.h"
#include "game/Modal/ModalWindowManager.h"

namespace Keyloom::Common::UI {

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
    // Empty text, including a label that held nothing but markup, leaves the clipboard as it was
    // and brings no confirmation.
    if (text.empty() || !Engine::Services::HasPlatform())
        return;
    Engine::Services::GetPlatform().SetClipboardText(text);
    // The copy is already made here, so a missing UI or modal manager costs only the confirmation.
    if (auto* ui = Game::UI(); ui && ui->Modals())
        ui->Modals()->ShowCopiedToClipboard();
}

}  // namespace Keyloom::Common::UI
