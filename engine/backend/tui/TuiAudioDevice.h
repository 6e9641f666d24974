#pragma once
// Sound in a text terminal: there is none, but a sound the game plays once rings the terminal's
// bell, unless the game is muted (its master volume is 0). Clicks that come with every key press
// and every printed character stay quiet (the front end names them), and bells closer together
// than `minimumGap` seconds ring once, so the bell marks events instead of buzzing.

#include <functional>
#include <set>
#include <string>

#include "engine/Audio/AudioDevice.h"

namespace Engine {

class TuiAudioDevice final : public AudioDevice {
public:
    struct Options {
        std::function<void()> ring;           // rings the bell
        std::function<double()> now;          // seconds, monotonic
        std::set<std::string, std::less<>> quietClips;  // clips that never ring
        double minimumGap = 0.5;
    };

    explicit TuiAudioDevice(Options options) : _options(std::move(options)) {}

    VoiceId Play(std::string_view clip, float volume) override;
    // A loop (music, a hum) has no moment to mark: it never rings.
    VoiceId PlayLooped(std::string_view clip, float volume) override;
    void Stop(VoiceId voice) override { _silent.Stop(voice); }
    bool IsPlaying(VoiceId voice) const override { return _silent.IsPlaying(voice); }
    float MasterVolume() const override { return _silent.MasterVolume(); }
    void SetMasterVolume(float volume) override { _silent.SetMasterVolume(volume); }

private:
    Options _options;
    SilentAudioDevice _silent;
    double _lastRing = -1e9;
};

}  // namespace Engine
