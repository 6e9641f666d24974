#pragma once
// The game's one dialog: a panel over whatever screen is current, with a title, a message and
// either OK, a Yes/No pair or the built-in help. Every dialog is this window with other contents;
// showing one replaces what it showed before, and the actions of the replaced dialog never run.
//
// To the keyboard every dialog has a default button, focused when it opens, that Return presses and
// that Escape presses too: OK, or for a question the answer that loses nothing (NO unless told
// otherwise). The window's object carries the engine's FocusScope, which keeps the focus inside.

#include <functional>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "engine/Core/Handle.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/Image.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Label.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Modal/ModalButton.h"

namespace Keyloom::Modal {

class ModalWindow : public Common::UI::UIPanel {
public:
    static constexpr std::string_view DefaultTitle = "INFO";
    // The answer of a question that Return and Escape give.
    enum class SafeAnswer { Yes, No };
    static constexpr float FlashSeconds = 0.15f;

    // Scene settings.
    Engine::Handle<Engine::Label> titleText;
    Engine::Handle<Engine::Label> messageText;
    Engine::Handle<ModalButton> okButton;
    Engine::Handle<ModalButton> yesButton;
    Engine::Handle<ModalButton> noButton;
    Engine::Handle<Engine::SceneObject> helpPanel;
    // Below the message, for a dialog that shows more than a sentence; empty in the others.
    Engine::Handle<Engine::Label> detailText;
    // The border and the title band, which flash in their opposite colour when a key is typed
    // under the dialog (opposite, so that the flash shows in every scheme).
    std::vector<Engine::Handle<Engine::Image>> flashing;

    void Clear();
    void ShowOk(const std::string& message, const std::string& title = std::string(DefaultTitle),
                std::function<void()> okAction = {});
    void ShowYesNo(const std::string& message, const std::string& title = std::string(DefaultTitle),
                   std::function<void()> yesAction = {}, std::function<void()> noAction = {}, SafeAnswer safe = SafeAnswer::No);
    void ShowHelp();
    // Sets the detail of the dialog shown now (Clear empties it with the rest).
    void SetDetail(const std::string& detail);
    // The sign that a key typed now goes nowhere: the frame flashes once.
    void FlashFrame();

protected:
    void OnDisabled() override;

private:
    void SetTexts(const std::string& title, const std::string& message);
    // The button Return and Escape press, focused from now.
    void SetDefault(ModalButton* button);
    Engine::Task Flash();

    void EndFlash();

    std::vector<std::pair<Engine::Handle<Engine::Image>, Engine::Color>> _flashed;  // own colours while flashing
};

}  // namespace Keyloom::Modal
