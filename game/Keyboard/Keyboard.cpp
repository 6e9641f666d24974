/*
 * Connects the on-screen keys with the game session. OnCreated collects the keys, and everything
 * else works on that list. Presses on the keys are passed on through the keyboard's own event,
 * while Press lets other code press a key by its value. In the other direction, started and judged
 * games colour the keys through HandleResult, where a letter's colour can only improve until the
 * next Clear.
 */
#include "game/Keyboard/Keyboard.h"

#include "game/Keyboard/RectHeight.h"
#include "game/Session/GameSession.h"
#include "utils/Runtime/DebugX.h"

#include <algorithm>
#include <fmt/format.h>

namespace Keyloom::Keyboard {

using Terminal::InputKey;

void Keyboard::OnCreated()
{
    // Emptied first so that a repeated call does not subscribe to the same key twice.
    _keySubscriptions.clear();
    _keys.clear();
    for (KeyboardKeyUI* key : Object().GetComponentsInChildren<KeyboardKeyUI>(false)) {
        // Kept as handles, so keys destroyed later are skipped by Keys and FindKey.
        _keys.emplace_back(key);
        _keySubscriptions.push_back(key->OnButtonPressed.SubscribeScoped(
            [this](KeyboardKeyUI& sender, const KeyboardButtonEventArgs& args) { OnButtonPressed.Raise(sender, args); }));
    }
}

std::vector<KeyboardKeyUI*> Keyboard::Keys() const
{
    std::vector<KeyboardKeyUI*> keys;
    for (const auto& handle : _keys)
        if (KeyboardKeyUI* key = handle.Get())
            keys.push_back(key);
    return keys;
}

KeyboardKeyUI* Keyboard::FindKey(InputKey key) const
{
    for (const auto& handle : _keys)
        if (KeyboardKeyUI* candidate = handle.Get(); candidate && candidate->Key() == key)
            return candidate;
    return nullptr;
}

void Keyboard::OnEnabled()
{
    Session::GameSession* source = session.Get();
    if (!source)
        return;
    // A game may start with tries already made, so after clearing the old colours each of them is
    // applied in order, as if it had just been judged.
    _started = source->Started.SubscribeScoped([this](const Puzzle::Puzzle& puzzle) {
        Clear();
        for (const auto& result : puzzle.PreviousTries())
            HandleResult(result);
    });
    _judged = source->Judged.SubscribeScoped(
        [this](const Puzzle::Puzzle&, const Puzzle::Validation::ValidationResult& result) { HandleResult(result); });
}

void Keyboard::OnDisabled()
{
    // Only the session is let go; the key subscriptions from OnCreated stay.
    _started.Reset();
    _judged.Reset();
}

void Keyboard::Press(InputKey key)
{
    if (KeyboardKeyUI* found = FindKey(key)) {
        found->Press();
        return;
    }
    // Reached only when no on-screen key matches, so a key on the keyboard takes precedence over
    // the command event.
    if (Terminal::CommandCharacter(key)) {
        OnCommandKeyPressed.Raise(key);
        return;
    }
    // Lists the keys that do exist, for the warning below.
    std::string available;
    for (const KeyboardKeyUI* candidate : Keys()) {
        if (!available.empty())
            available += ", ";
        available += Terminal::InputKeyName(candidate->Key());
    }
    Ostrel::Utils::DebugX::LogWarning(
        fmt::format("No keyboard key found for key {0}. Available keys: {1}", Terminal::InputKeyName(key), available));
}

void Keyboard::Press(char character)
{
    // Goes through unsigned char because a plain char may be signed, and characters above 127
    // would become negative key values.
    Press(static_cast<InputKey>(static_cast<unsigned char>(character)));
}

void Keyboard::Clear()
{
    for (KeyboardKeyUI* key : Keys())
        key->SetState(KeyboardButtonState::Normal);
}

void Keyboard::HandleResult(const Puzzle::Validation::ValidationResult& validationResult)
{
    if (!validationResult.IsValid())
        return;
    const std::string& guess = validationResult.ValidatedString();
    const auto& correctIndexes = validationResult.CorrectIndexes();
    const auto& presentLetters = validationResult.CorrectLettersAtIncorrectPositions();

    for (std::size_t i = 0; i < guess.size(); ++i) {
        const char c = guess[i];
        KeyboardKeyUI* key = FindKey(static_cast<InputKey>(static_cast<unsigned char>(c)));
        if (!key) {
            Ostrel::Utils::DebugX::LogWarning(fmt::format("No keyboard key to colour for the letter '{}'.", c));
            continue;
        }
        // Read anew for each letter, so a repeated letter sees the colour its earlier place in the
        // same guess has just set.
        const KeyboardButtonState state = key->State();
        // An exact place wins over everything. With "lloyd" and only index 1 correct, the first l
        // may grey the key, and the second still turns it to CorrectLetter.
        if (std::find(correctIndexes.begin(), correctIndexes.end(), static_cast<std::int32_t>(i)) != correctIndexes.end()) {
            key->SetState(KeyboardButtonState::CorrectLetter);
        } else if (std::find(presentLetters.begin(), presentLetters.end(), c) != presentLetters.end()) {
            // A key already marked correct, perhaps by an earlier guess, is not lowered.
            if (state != KeyboardButtonState::CorrectLetter)
                key->SetState(KeyboardButtonState::CorrectLetterAtIncorrectPosition);
        } else if (state == KeyboardButtonState::Normal || state == KeyboardButtonState::IncorrectLetter) {
            // Only uncoloured or already grey keys get here. With "lloyd" and only index 0
            // correct, the second l leaves the key as it is.
            key->SetState(KeyboardButtonState::IncorrectLetter);
        }
    }
}

void Keyboard::Show(bool)
{
    if (Engine::PanelGroup* group = panelGroup.Get())
        group->alpha = 1;
    // The move is relative to the current position, so each Show must pair with one earlier Hide:
    // at height 300, Hide goes from y 0 to 300 and Show returns to 0.
    if (const Engine::SceneObject* rect = keyboardRect.Get())
        MoveRect(-RectHeight(*rect));
}

void Keyboard::Hide(bool)
{
    if (Engine::PanelGroup* group = panelGroup.Get())
        group->alpha = 0;
    if (const Engine::SceneObject* rect = keyboardRect.Get())
        MoveRect(RectHeight(*rect));
}

void Keyboard::MoveRect(float offset)
{
    if (Engine::SceneObject* rect = keyboardRect.Get()) {
        Engine::Vec2& position = rect->Layout().anchoredPosition;
        // Sets x to 0 on each move; only y carries over from the old position.
        position = Engine::Vec2{0, position.y + offset};
    }
}

}  // namespace Keyloom::Keyboard
