#pragma once
// The click of the on-screen keys: one clip, picked at random from the list for the kind of key,
// for every press, by touch or by the keyboard writer alike. Clips are played as one-shots at full
// volume so that fast typing overlaps rather than cuts off. It listens only while enabled.
//
// The sound source is the one on the component's own object (one is added if assembly gave none);
// the keyboard is the one on its object or its nearest ancestor. An empty list plays nothing.

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/Random.h"
#include "game/Terminal/InputKey.h"

#include <string>
#include <vector>

namespace Keyloom::Keyboard {

class Keyboard;

class KeyboardAudio : public Engine::Component {
public:
    // Scene settings: clip keys.
    std::vector<std::string> keySounds{"sounds/keypress.wav"};        // letters and any other key
    std::vector<std::string> backSpaceSounds{"sounds/keypress.wav"};  // Backspace
    std::vector<std::string> enterSounds{"sounds/keypress.wav"};      // Return

    // The list a press of `key` picks its clip from.
    const std::vector<std::string>& SoundsFor(Terminal::InputKey key) const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void PlayFor(Terminal::InputKey key);

    Engine::Handle<Engine::AudioSource> _soundSource;
    Engine::Handle<Keyboard> _keyboard;
    Engine::Subscription _subscription;
    // Its own generator, so that how much the player types never changes the passwords drawn from
    // the shared one.
    Engine::Random _random;
};

}  // namespace Keyloom::Keyboard
