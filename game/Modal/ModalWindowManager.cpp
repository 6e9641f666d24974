/*
 * Passes dialog requests on to the one modal window, with the texts of the game's fixed dialogs
 * supplied here. When the window handle resolves to nothing, a request is dropped and its actions
 * never run. Dialogs with a detail text talk to the window directly, because the detail has to
 * follow on the same window.
 */
#include "game/Modal/ModalWindowManager.h"

#include "game/Session/GameSession.h"

namespace Keyloom::Modal {

void ModalWindowManager::ShowHelp()
{
    if (ModalWindow* window = modalWindow.Get())
        window->ShowHelp();
}

void ModalWindowManager::ShowOk(const std::string& message, const std::string& title, std::function<void()> okAction)
{
    if (ModalWindow* window = modalWindow.Get())
        window->ShowOk(message, title, std::move(okAction));
}

void ModalWindowManager::ShowYesNo(const std::string& message, const std::string& title, std::function<void()> yesAction,
                                   std::function<void()> noAction, ModalWindow::SafeAnswer safe)
{
    if (ModalWindow* window = modalWindow.Get())
        window->ShowYesNo(message, title, std::move(yesAction), std::move(noAction), safe);
}

void ModalWindowManager::ShowAbortDialog()
{
    // The action captures a copy of the handle instead of the manager, and tests it again when YES
    // is pressed, since the game may be gone by then.
    const Engine::Handle<Session::GameSession> game = session;
    ShowYesNo("Leave this game? YES counts it as a loss.", "LEAVE", [game] {
        if (game)
            game->Abort();
    });
}

void ModalWindowManager::ShowCopiedToClipboard()
{
    ShowOk("Copied to clipboard!", "SUCCESS");
}

void ModalWindowManager::ShowCopyFailed(const std::string& text)
{
    if (ModalWindow* window = modalWindow.Get()) {
        window->ShowOk("Could not copy to clipboard. Select the text to copy it:", "FAILED");
        // Has to come after ShowOk, which clears the window first and would empty a detail set
        // earlier.
        window->SetDetail(text);
    }
}

void ModalWindowManager::ShowSentToTerminal()
{
    ShowOk("Sent to the terminal's clipboard.", "SENT");
}

void ModalWindowManager::ShowShareResult(const std::string& message, const std::string& detail)
{
    if (ModalWindow* window = modalWindow.Get()) {
        window->ShowOk(message, "SHARE");
        window->SetDetail(detail);
    }
}

void ModalWindowManager::Hide()
{
    if (ModalWindow* window = modalWindow.Get())
        window->Hide(0.3f);
}

void ModalWindowManager::RefuseKey()
{
    // The IsOpen test keeps a window that is already closing from flashing.
    if (ModalWindow* window = modalWindow.Get(); window && IsOpen())
        window->FlashFrame();
}

bool ModalWindowManager::IsOpen() const
{
    const ModalWindow* window = modalWindow.Get();
    return window && window->IsShowing() && window->Object().IsActiveInHierarchy();
}

}  // namespace Keyloom::Modal
