#pragma once
// A sound player on a scene object: one clip of its own (played, looped, stopped) and one-shot
// sounds that mix with it. Plays through the scene's audio device.

#include <string>

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays another clip once, without interrupting anything that sounds.
    void PlayOneShot(const std::string& oneShotClip, float oneShotVolume = 1);

protected:
    void OnDisabled() override { Stop(); }

private:
    VoiceId _voice = 0;
};

}  // namespace Engine
