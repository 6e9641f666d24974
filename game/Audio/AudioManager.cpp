/*
 * Saves the mute switch, then applies it to the scene's master volume, so stored setting and sound
 * agree.
 */
#include "game/Audio/AudioManager.h"

#include "engine/Core/Scene.h"

namespace Keyloom::Audio {

Ostrel::Utils::Prefs::BoolPref AudioManager::IsAudioMute("IsAudioMute", false);

void AudioManager::Mute(bool mute)
{
    IsAudioMute.Value(mute);
    GetScene().Audio().SetMasterVolume(mute ? 0.f : 1.f);
}

}  // namespace Keyloom::Audio
