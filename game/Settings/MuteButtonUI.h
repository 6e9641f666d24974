#pragma once
// The mute switch of the settings screen, as the audio manager sees it: a toggle button (on means
// muted) does the clicking and the faces, and this component turns its two events into the game's
// mute and puts it in the state in force whenever the screen is shown.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "utils/Runtime/Components/ToggleButton.h"

namespace Keyloom::Audio {
class AudioManager;
}

namespace Keyloom::Settings {

class MuteButtonUI : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Ostrel::Utils::ToggleButton> toggle;
    Engine::Handle<Audio::AudioManager> audio;

    // Puts the switch in the audio manager's state without raising anything.
    void UpdateState();

protected:
    void OnCreated() override;
    void OnEnabled() override { UpdateState(); }

private:
    void SetMute(bool mute);
};

}  // namespace Keyloom::Settings
