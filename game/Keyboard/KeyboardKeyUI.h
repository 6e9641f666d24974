#pragma once
// One key of the on-screen keyboard. A key is pressed by a touch (the press happens when the
// finger goes down and the face stays down until it lifts) or by code (Press: the face goes down
// for 0.05 seconds). Either way the key raises OnButtonPressed once, before anything else, and
// the keyboard passes it on; a press by code works even on a key that ignores touches.
//
// The key's face (`background`) is what moves: assembly should give it an object of its own below
// the key, since a layout group that places the key would override a move of the key itself.
// Canvas y grows downward, so "down" adds `keyStroke` to the face's anchored position. Moves are
// relative and always undone: overlapping presses stack, and the face is back at rest once every
// press has ended, also when the key is disabled mid-press. A press whose listener throws leaves
// the face where it is (the error reaches whoever delivered the press).
//
// The look of a state follows the accessibility settings as well (LetterPalette): colour-blind
// letters and high contrast replace the state's colours, the letter marks add a second caption line
// with the state's mark, and in high contrast the optional `border` (a picture behind the face)
// shows as a frame around it. The key listens while enabled and catches up when enabled again.
//
// A key with `repeatsWhenHeld` (DEL) presses again while a finger stays on it, at the pace a
// desktop repeats a held key: RepeatDelay after the touch, then every RepeatInterval, on game time.

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/Control.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/Keyboard/KeyboardButtonEventArgs.h"
#include "game/Common/UI/KeyboardButtonState.h"
#include "game/Terminal/InputKey.h"

#include <optional>
#include <string>

namespace Keyloom::Settings {
class AccessibilitySettings;
}

namespace Keyloom::Keyboard {

using Common::UI::KeyboardButtonState;

class KeyboardKeyUI : public Engine::Control {
public:
    // How long a press by code keeps the face down.
    static constexpr float PressDuration = 0.05f;
    static constexpr float RepeatDelay = 0.5f;
    static constexpr float RepeatInterval = 0.05f;

    // Scene settings (`interactable`, inherited, says whether touches press the key).
    Engine::Handle<Engine::Image> background;
    Engine::Handle<Engine::Label> text;
    float keyStroke = 0.1f;
    Engine::Color normalBackgroundColor;
    Engine::Color correctLetterAtIncorrectPositionBackgroundColor;
    Engine::Color correctLetterBackgroundColor;
    Engine::Color incorrectLetterBackgroundColor;
    Engine::Color normalTextColor;
    Engine::Color correctLetterAtIncorrectPositionTextColor;
    Engine::Color correctLetterTextColor;
    Engine::Color incorrectLetterTextColor;
    Terminal::InputKey key = Terminal::InputKey::A;
    // Optional: a picture on the key's own object, behind the face, of the face's size.
    Engine::Handle<Engine::Image> border;
    // How far the face keeps inside `border` while the frame shows, in canvas units.
    float borderWidth = 6;
    bool repeatsWhenHeld = false;
    // The settings the key's look follows (palette, marks, frame); the defaults without.
    Engine::Handle<Settings::AccessibilitySettings> accessibility;

    // Raised on every press of this key.
    KeyboardButtonEvent OnButtonPressed;

    Terminal::InputKey Key() const { return key; }
    KeyboardButtonState State() const { return _state; }
    // Stores the state and applies its face and caption colours. Ostrel::Utils::ArgumentOutOfRangeError
    // naming "state" for a value outside 0 to 3.
    void SetState(KeyboardButtonState state);
    // A press by code: raises the press at once, then moves the face down for PressDuration. A key
    // that cannot own a task (inactive) still raises the press, without the animation.
    void Press();

    void OnPointerDown(Engine::Vec2 position) override;
    void OnPointerUp(Engine::Vec2 position) override;
    // The key's letter and what its colour tells ("C, not in the password"), or "Enter", "Delete".
    std::string AccessibleLabel() const override;
    // What a screen reader says of a key: "C", "C, not in the password", "Enter", "Delete".
    static std::string SpokenLabel(Terminal::InputKey key, KeyboardButtonState state);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    class FaceDown;

    Engine::Task PressTask();
    Engine::Task RepeatTask();
    void StopRepeat();
    void RaisePressed(std::optional<Engine::Vec2> pointerEvent);
    void MoveFace(float offset);
    // The colours, caption and frame of the current state under the settings in force.
    void ApplyLook();

    KeyboardButtonState _state = KeyboardButtonState::Normal;
    int _touchesHeld = 0;
    std::optional<Engine::TaskId> _repeat;
    Engine::Subscription _settingsSubscription;
};

}  // namespace Keyloom::Keyboard
