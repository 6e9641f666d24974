#pragma once
// The on-screen keyboard below the terminal. It collects its keys once, at creation, and is the
// one event through which every press of any key leaves it (OnButtonPressed), whether a finger or
// code pressed it. It knows nothing of the terminal: connectors forward its presses, the keyboard
// writer presses its keys, and it colours them from each guess the game session judges.
//
// Key colouring (HandleResult): position beats letter. For each letter of a valid guess, in order:
// at its exact place the key becomes CorrectLetter; a letter that occurs elsewhere becomes
// CorrectLetterAtIncorrectPosition unless it is already CorrectLetter; any other letter becomes
// IncorrectLetter only from Normal or IncorrectLetter. CorrectLetter is never taken back. Since
// the judged guess lists exact letters among the present ones too, a letter repeated in a guess
// that is exact at one place and not at another ends CorrectLetter whichever place comes first.
//
// Keys: every KeyboardKeyUI below the keyboard's object that is active when the keyboard is
// created, in hierarchy order (depth first, parents before children). Of two keys with one code
// only the first is ever pressed by code or coloured.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/PanelGroup.h"
#include "game/Keyboard/KeyboardButtonEventArgs.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Puzzle/Validation/ValidationResult.h"
#include "game/Terminal/InputKey.h"

#include <vector>

namespace Keyloom::Session {
class GameSession;
}

namespace Keyloom::Keyboard {

class Keyboard : public Engine::Component {
public:
    // Scene settings: the keyboard's own rectangle and the group over all of its controls.
    Engine::Handle<Engine::SceneObject> keyboardRect;
    Engine::Handle<Engine::PanelGroup> panelGroup;
    // Each game it starts clears the keys and colours them with the guesses it brings along.
    Engine::Handle<Session::GameSession> session;

    // Raised on every press of any of the keyboard's keys, with that key as the sender.
    KeyboardButtonEvent OnButtonPressed;

    // Raised for a command key (Space, '#', '-', a digit; Terminal::CommandCharacter) pressed by
    // code when no key here has its code: how the physical keyboard types a command's argument.
    Engine::Event<Terminal::InputKey> OnCommandKeyPressed;

    // Presses the first key with that code as a press by code would (KeyboardKeyUI::Press). With no
    // such key, a command key is raised as OnCommandKeyPressed; any other logs the warning "No keyboard key found for key {0}. Available keys: {1}" and
    // nothing else happens.
    void Press(Terminal::InputKey key);
    // The character's code as the key code: 'a' presses the key with code 97.
    void Press(char character);
    // Every key back to Normal, re-applying its colours.
    void Clear();
    // Colours the keys from one judged guess (see the top of this file); a refused guess changes
    // nothing. A letter without a key is skipped with a warning.
    void HandleResult(const Puzzle::Validation::ValidationResult& validationResult);
    // Opacity 1 and the rectangle one height up (canvas y grows downward), at once. `instant` has
    // no effect; the animated slide is the keyboard hider's.
    void Show(bool instant);
    // Opacity 0 and the rectangle one height down, at once.
    void Hide(bool instant);

    // The keys collected at creation that are still alive, in order.
    std::vector<KeyboardKeyUI*> Keys() const;
    // The first key with that code, or null.
    KeyboardKeyUI* FindKey(Terminal::InputKey key) const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void MoveRect(float offset);

    std::vector<Engine::Handle<KeyboardKeyUI>> _keys;
    std::vector<Engine::Subscription> _keySubscriptions;
    Engine::Subscription _started;
    Engine::Subscription _judged;
};

}  // namespace Keyloom::Keyboard
