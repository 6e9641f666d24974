/*
 * Fills one shared window for each kind of dialog. Each opener first clears what the last dialog
 * left, activates the window's object, sets its own texts and buttons, then shows the panel and
 * passes the same words to the screen reader. Since each opener starts by clearing, anything added
 * from outside, such as the detail text, has to be set after the opener has returned.
 */
#include "game/Modal/ModalWindow.h"

#include "game/ScreenReader/Announcements.h"

namespace Keyloom::Modal {

void ModalWindow::SetTexts(const std::string& title, const std::string& message)
{
    if (Engine::Label* label = titleText.Get())
        label->text = title;
    if (Engine::Label* label = messageText.Get())
        label->text = message;
}

// Puts the shared parts back to a neutral state: default title, empty message and detail, no
// buttons, no help. A handle that resolves to nothing is skipped, so a scene may lack some parts.
void ModalWindow::Clear()
{
    SetTexts(std::string(DefaultTitle), "");
    for (auto* button : {okButton.Get(), yesButton.Get(), noButton.Get()})
        if (button)
            button->Hide();
    if (Engine::SceneObject* help = helpPanel.Get())
        help->SetActive(false);
    SetDetail("");
}

void ModalWindow::SetDetail(const std::string& detail)
{
    if (Engine::Label* label = detailText.Get())
        label->text = detail;
}

void ModalWindow::ShowOk(const std::string& message, const std::string& title, std::function<void()> okAction)
{
    Clear();
    Object().SetActive(true);
    SetTexts(title, message);
    if (ModalButton* button = okButton.Get())
        button->Show(std::move(okAction));
    Show(0.3f);
    ScreenReader::Announcements::Say(ScreenReader::Announcements::Banner(title, message));
}

void ModalWindow::ShowYesNo(const std::string& message, const std::string& title, std::function<void()> yesAction,
                            std::function<void()> noAction)
{
    Clear();
    Object().SetActive(true);
    SetTexts(title, message);
    if (ModalButton* button = yesButton.Get())
        button->Show(std::move(yesAction));
    if (ModalButton* button = noButton.Get())
        button->Show(std::move(noAction));
    Show(0.3f);
    ScreenReader::Announcements::Say(ScreenReader::Announcements::Banner(title, message));
}

void ModalWindow::ShowHelp()
{
    Clear();
    Object().SetActive(true);
    SetTexts("HELP", "How to play?");
    ScreenReader::Announcements::Say(ScreenReader::Announcements::Help("HELP", "How to play?"));
    if (Engine::SceneObject* help = helpPanel.Get())
        help->SetActive(true);
    // Shown without an action, unlike in ShowOk, as closing the help has nothing further to run.
    if (ModalButton* button = okButton.Get())
        button->Show();
    Show(0.3f);
}

}  // namespace Keyloom::Modal
