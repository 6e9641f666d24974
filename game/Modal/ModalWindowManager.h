#pragma once
// Opens the game's dialogs in the one modal window: the help, the abort question and the
// copied-to-clipboard note, plus plain OK and Yes/No dialogs. Whatever opens one is handed the
// manager when the scene is assembled.

#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "game/Modal/ModalWindow.h"

namespace Keyloom::Session {
class GameSession;
}

namespace Keyloom::Modal {

class ModalWindowManager : public Engine::Component {
public:
    // Scene setting.
    Engine::Handle<ModalWindow> modalWindow;
    // The game the LEAVE dialog abandons.
    Engine::Handle<Session::GameSession> session;

    void ShowHelp();
    void ShowOk(const std::string& message, const std::string& title = std::string(ModalWindow::DefaultTitle),
                std::function<void()> okAction = {});
    void ShowYesNo(const std::string& message, const std::string& title = std::string(ModalWindow::DefaultTitle),
                   std::function<void()> yesAction = {}, std::function<void()> noAction = {},
                   ModalWindow::SafeAnswer safe = ModalWindow::SafeAnswer::No);
    // "LEAVE": Yes abandons the running game, which counts as lost; No, the default, stays.
    void ShowAbortDialog();
    void ShowCopiedToClipboard();
    // A copy that went nowhere shows the text, to be selected and copied by hand.
    void ShowCopyFailed(const std::string& text);
    // Handed to a terminal's clipboard, which never says whether it took it.
    void ShowSentToTerminal();
    // "SHARE": where the result went, with the result itself below.
    void ShowShareResult(const std::string& message, const std::string& detail);
    void Hide();
    // A key typed while a dialog is up goes nowhere; the dialog shows it did.
    void RefuseKey();

    // Whether the window is up (shown or fading in); false once it has begun to close.
    bool IsOpen() const;
};

}  // namespace Keyloom::Modal
