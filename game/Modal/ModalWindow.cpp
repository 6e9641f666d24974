/*
 * Fills the one reusable dialog and brings it up. Each Show method first clears the old contents,
 * then activates the object, writes the texts, shows the buttons it needs, picks the default one
 * and fades the window in, announcing it along the way. The frame flash runs apart from that as a
 * task: the colours saved in _flashed are both what it restores and the mark that a flash is under
 * way.
 */
#include "game/Modal/ModalWindow.h"

#include "engine/Core/SceneObject.h"
#include "engine/UI/FocusScope.h"
#include "game/ScreenReader/Announcements.h"

namespace Keyloom::Modal {

void ModalWindow::SetTexts(const std::string& title, const std::string& message)
{
    if (Engine::Label* label = titleText.Get())
        label->text = title;
    if (Engine::Label* label = messageText.Get())
        label->text = message;
}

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

void ModalWindow::SetDefault(ModalButton* button)
{
    auto* scope = Object().GetComponent<Engine::FocusScope>();
    if (!scope)
        return;
    // A missing button gives a null target, which still overwrites both controls, so neither keeps
    // pointing at a button of the previous dialog.
    Engine::Button* target = button ? button->button.Get() : nullptr;
    scope->defaultControl = target;
    scope->cancelControl = target;
    scope->FocusDefault();
}

void ModalWindow::FlashFrame()
{
    // Saved colours mean a flash is running. A second one would save the inverted colours after
    // the true ones, and EndFlash, restoring in order, would leave the frame inverted.
    if (_flashed.empty())
        StartTask(Flash());
}

Engine::Task ModalWindow::Flash()
{
    for (const auto& handle : flashing)
        if (Engine::Image* image = handle.Get()) {
            _flashed.emplace_back(handle, image->color);
            // Each channel c becomes 1 - c and alpha stays: (0.2, 0.9, 1) turns into (0.8, 0.1,
            // 0).
            image->color = {1 - image->color.r, 1 - image->color.g, 1 - image->color.b, image->color.a};
        }
    co_await Engine::WaitSeconds{FlashSeconds};
    EndFlash();
}

// Reached both when the wait ends and when the window is disabled; with nothing saved it changes
// nothing, so either may come first.
void ModalWindow::EndFlash()
{
    for (const auto& [handle, color] : _flashed)
        if (Engine::Image* image = handle.Get())
            image->color = color;
    _flashed.clear();
}

// A flash cut short by the window closing leaves the colours as they were.
void ModalWindow::OnDisabled() { EndFlash(); }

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
    SetDefault(okButton.Get());
    Show(0.3f);
    ScreenReader::Announcements::Say(ScreenReader::Announcements::Banner(title, message));
}

void ModalWindow::ShowYesNo(const std::string& message, const std::string& title, std::function<void()> yesAction,
                            std::function<void()> noAction, SafeAnswer safe)
{
    // Hides all three buttons, so the OK of an earlier dialog does not stay beside Yes and No.
    Clear();
    Object().SetActive(true);
    SetTexts(title, message);
    if (ModalButton* button = yesButton.Get())
        button->Show(std::move(yesAction));
    if (ModalButton* button = noButton.Get())
        button->Show(std::move(noAction));
    SetDefault(safe == SafeAnswer::Yes ? yesButton.Get() : noButton.Get());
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
    if (ModalButton* button = okButton.Get())
        button->Show();
    SetDefault(okButton.Get());
    Show(0.3f);
}

}  // namespace Keyloom::Modal
