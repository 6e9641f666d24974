#pragma once
// The game's one sound switch. Mute is stored under "IsAudioMute" and works through the master
// volume of all sound (0 muted, 1 otherwise), applied as soon as the manager is created, so a muted
// game is silent from its first frame.

#include "engine/Core/Component.h"
#include "utils/Runtime/Prefs/BoolPref.h"

namespace Keyloom::Audio {

class AudioManager : public Engine::Component {
public:
    static Ostrel::Utils::Prefs::BoolPref IsAudioMute;

    bool Mute() const { return IsAudioMute.Value(); }
    void Mute(bool mute);

protected:
    void OnCreated() override { Mute(IsAudioMute.Value()); }
};

}  // namespace Keyloom::Audio
