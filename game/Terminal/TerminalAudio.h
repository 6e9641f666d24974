#pragma once
// The terminal's error and success sounds. Each is played once at volume 0.3 as a one-shot, so a
// sound still ringing is not cut off: two sounds played together are both heard. The sound
// source is the one on the component's own object (one is added if assembly gave none).

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"

#include <string>

namespace Keyloom::Terminal {

class TerminalAudio : public Engine::Component {
public:
    static constexpr float Volume = 0.3f;

    // Scene settings: clip keys.
    std::string errorSound = "sounds/error.wav";
    std::string successSound = "sounds/success.wav";

    void PlayErrorSound();
    void PlaySuccessSound();

protected:
    void OnCreated() override;

private:
    void PlayOnce(const std::string& clip);

    Engine::Handle<Engine::AudioSource> _soundSource;
};

}  // namespace Keyloom::Terminal
