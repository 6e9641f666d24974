#pragma once
// The game's one dialog: a panel over whatever screen is current, with a title, a message and
// either OK, a Yes/No pair or the built-in help. Every dialog is this window with other contents;
// showing one replaces what it showed before, and the actions of the replaced dialog never run.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Label.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Modal/ModalButton.h"

namespace Keyloom::Modal {

class ModalWindow : public Common::UI::UIPanel {
public:
    static constexpr std::string_view DefaultTitle = "INFO";

    // Scene settings.
    Engine::Handle<Engine::Label> titleText;
    Engine::Handle<Engine::Label> messageText;
    Engine::Handle<ModalButton> okButton;
    Engine::Handle<ModalButton> yesButton;
    Engine::Handle<ModalButton> noButton;
    Engine::Handle<Engine::SceneObject> helpPanel;
    // Below the message, for a dialog that shows more than a sentence; empty in the others.
    Engine::Handle<Engine::Label> detailText;

    void Clear();
    void ShowOk(const std::string& message, const std::string& title = std::string(DefaultTitle),
                std::function<void()> okAction = {});
    void ShowYesNo(const std::string& message, const std::string& title = std::string(DefaultTitle),
                   std::function<void()> yesAction = {}, std::function<void()> noAction = {});
    void ShowHelp();
    // Sets the detail of the dialog shown now (Clear empties it with the rest).
    void SetDetail(const std::string& detail);

private:
    void SetTexts(const std::string& title, const std::string& message);
};

}  // namespace Keyloom::Modal
