#include "game/Keyboard/KeyboardKeyUI.h"

#include "engine/Core/SceneObject.h"
#include "game/Settings/Colors/LetterPalette.h"
#include "game/ScreenReader/Announcements.h"
#include "game/Settings/AccessibilitySettings.h"
#include "utils/Runtime/ArgumentErrors.h"

namespace Keyloom::Keyboard {

// Holds the face down for the lifetime of a press task; dropping the task (the key disabled or
// destroyed mid-press) puts the face back.
class KeyboardKeyUI::FaceDown {
public:
    explicit FaceDown(KeyboardKeyUI& key) : _key(key), _stroke(key.keyStroke) { _key.MoveFace(_stroke); }
    FaceDown(const FaceDown&) = delete;
    FaceDown& operator=(const FaceDown&) = delete;
    ~FaceDown() { _key.MoveFace(-_stroke); }

private:
    KeyboardKeyUI& _key;
    float _stroke;  // the stroke it went down by, should the setting change meanwhile
};

void KeyboardKeyUI::SetState(KeyboardButtonState state)
{
    if (static_cast<std::int32_t>(state) < 0 || static_cast<std::int32_t>(state) > 3)
        throw Ostrel::Utils::ArgumentOutOfRangeError("not a key state", "state");
    _state = state;
    ApplyLook();
}

void KeyboardKeyUI::ApplyLook()
{
    Engine::Color face;
    Engine::Color caption;
    switch (_state) {
    case KeyboardButtonState::Normal:
        face = normalBackgroundColor;
        caption = normalTextColor;
        break;
    case KeyboardButtonState::CorrectLetterAtIncorrectPosition:
        face = correctLetterAtIncorrectPositionBackgroundColor;
        caption = correctLetterAtIncorrectPositionTextColor;
        break;
    case KeyboardButtonState::CorrectLetter:
        face = correctLetterBackgroundColor;
        caption = correctLetterTextColor;
        break;
    case KeyboardButtonState::IncorrectLetter:
        face = incorrectLetterBackgroundColor;
        caption = incorrectLetterTextColor;
        break;
    }
    const Settings::AccessibilityOptions& options = Settings::AccessibilitySettings::CurrentOf(accessibility.Get());
    const auto look = Settings::Colors::LetterPalette::KeyColors(_state, options, face, caption);
    if (Engine::Image* image = background.Get())
        image->color = look.face;
    if (Engine::Label* label = text.Get()) {
        label->color = look.caption;
        // Captions are one line; a second one is the mark.
        std::string shown = label->text.substr(0, label->text.find('\n'));
        const std::string_view mark = Settings::Colors::LetterPalette::CueMark(_state);
        if (options.ShowsLetterCue() && mark != " ")
            shown.append("\n").append(mark);
        label->text = std::move(shown);
    }
    if (Engine::Image* frame = border.Get()) {
        frame->color = look.border;
        if (Engine::Image* image = background.Get()) {
            const float inset = look.border.a > 0 ? borderWidth : 0;
            auto& layout = image->Object().Layout();
            // The face keeps its press movement in anchoredPosition; the inset is in its size.
            layout.sizeDelta = {-2 * inset, -2 * inset};
        }
    }
}

void KeyboardKeyUI::OnEnabled()
{
    _settingsSubscription =
        Settings::AccessibilitySettings::Follow(accessibility.Get(), [this](const Settings::AccessibilityOptions&) { ApplyLook(); });
}

std::string KeyboardKeyUI::SpokenLabel(Terminal::InputKey key, KeyboardButtonState state)
{
    if (key == Terminal::InputKey::Return)
        return "Enter";
    if (key == Terminal::InputKey::Backspace)
        return "Delete";
    return ScreenReader::Announcements::KeyLabel(Terminal::InputKeyName(key), state);
}

std::string KeyboardKeyUI::AccessibleLabel() const { return SpokenLabel(key, _state); }

void KeyboardKeyUI::Press()
{
    if (IsActiveAndEnabled())
        StartTask(PressTask());
    else
        RaisePressed(std::nullopt);
}

Engine::Task KeyboardKeyUI::PressTask()
{
    RaisePressed(std::nullopt);
    FaceDown held(*this);
    co_await Engine::WaitSeconds{PressDuration};
}

void KeyboardKeyUI::OnPointerDown(Engine::Vec2 position)
{
    if (!interactable)
        return;
    RaisePressed(position);
    ++_touchesHeld;
    MoveFace(keyStroke);
    // The listener may have hidden the keyboard; a key that cannot run a task does not repeat.
    if (repeatsWhenHeld && IsActiveAndEnabled()) {
        StopRepeat();
        _repeat = StartTask(RepeatTask());
    }
}

Engine::Task KeyboardKeyUI::RepeatTask()
{
    co_await Engine::WaitSeconds{RepeatDelay};
    for (;;) {
        RaisePressed(std::nullopt);
        co_await Engine::WaitSeconds{RepeatInterval};
    }
}

void KeyboardKeyUI::StopRepeat()
{
    if (_repeat)
        StopTask(*_repeat);
    _repeat.reset();
}

void KeyboardKeyUI::OnPointerUp(Engine::Vec2)
{
    // Only a touch whose press went through moved the face, so only that one moves it back, even if
    // the key stopped taking touches meanwhile.
    if (_touchesHeld == 0)
        return;
    --_touchesHeld;
    MoveFace(-keyStroke);
    if (_touchesHeld == 0)
        StopRepeat();
}

void KeyboardKeyUI::OnDisabled()
{
    _settingsSubscription.Reset();
    // A finger still down will never lift on a disabled key as far as it is concerned.
    MoveFace(-keyStroke * static_cast<float>(_touchesHeld));
    _touchesHeld = 0;
    // Tasks end with the disabling anyway; the id must not outlive them.
    _repeat.reset();
}

void KeyboardKeyUI::RaisePressed(std::optional<Engine::Vec2> pointerEvent)
{
    OnButtonPressed.Raise(*this, KeyboardButtonEventArgs(key, *this, pointerEvent));
}

void KeyboardKeyUI::MoveFace(float offset)
{
    if (offset == 0)
        return;
    if (Engine::Image* face = background.Get())
        face->Object().Layout().anchoredPosition.y += offset;
}

}  // namespace Keyloom::Keyboard
