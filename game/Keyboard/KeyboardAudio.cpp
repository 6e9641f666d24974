/*
 * Turns the presses the keyboard reports into sounds. Creation looks up the sound source and the
 * keyboard, enabling subscribes to the press event, and disabling drops that subscription; in
 * between, the pressed key's code selects a clip list and a random index selects the clip.
 */
#include "game/Keyboard/KeyboardAudio.h"

#include "engine/Core/SceneObject.h"
#include "game/Keyboard/Keyboard.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::Keyboard {

void KeyboardAudio::OnCreated()
{
    Engine::AudioSource* source = Object().GetComponent<Engine::AudioSource>();
    if (!source)
        source = &Object().AddComponent<Engine::AudioSource>();
    _soundSource = source;
    _keyboard = Object().GetComponentInParent<Keyboard>();
    if (!_keyboard)
        Ostrel::Utils::DebugX::LogWarning("The key sounds found no keyboard on their object or above it; they stay silent.");
}

// Relies on creation having set the keyboard handle; with no keyboard, nothing is subscribed.
void KeyboardAudio::OnEnabled()
{
    if (Keyboard* keyboard = _keyboard.Get())
        _subscription = keyboard->OnButtonPressed.SubscribeScoped(
            [this](KeyboardKeyUI&, const KeyboardButtonEventArgs& args) { PlayFor(args.Key()); });
}

void KeyboardAudio::OnDisabled() { _subscription.Reset(); }

const std::vector<std::string>& KeyboardAudio::SoundsFor(Terminal::InputKey key) const
{
    switch (key) {
    case Terminal::InputKey::Backspace:
        return backSpaceSounds;
    case Terminal::InputKey::Return:
        return enterSounds;
    default:
        return keySounds;
    }
}

void KeyboardAudio::PlayFor(Terminal::InputKey key)
{
    const std::vector<std::string>& sounds = SoundsFor(key);
    Engine::AudioSource* source = _soundSource.Get();
    if (sounds.empty() || !source)
        return;
    // The list holds at least one clip here, since an empty one has no index to draw.
    const int index = _random.Next(static_cast<int>(sounds.size()));
    source->PlayOneShot(sounds[static_cast<std::size_t>(index)], 1);
}

}  // namespace Keyloom::Keyboard
