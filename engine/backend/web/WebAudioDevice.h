#pragma once
// The page's sound: clips from the assets folder decoded and played by the browser's Web Audio
// (the page's script keeps the buffers and the voices). Browsers open sound only after the
// player's first touch or key; until then every Play is dropped and returns 0, as a silent device
// does. A clip that is not in the assets folder is reported once and stays silent.
//
// Natively (the web library's tests) nothing sounds: every Play returns 0.

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/Audio/AudioDevice.h"
#include "engine/Platform/Platform.h"

namespace Engine {

class WebAudioDevice final : public AudioDevice {
public:
    using Logger = std::function<void(LogSeverity, const std::string&)>;

    WebAudioDevice(std::filesystem::path assetsDir, Logger log);

    VoiceId Play(std::string_view clip, float volume) override { return Start(clip, volume, false); }
    VoiceId PlayLooped(std::string_view clip, float volume) override { return Start(clip, volume, true); }
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float MasterVolume() const override { return _master; }
    void SetMasterVolume(float volume) override;

private:
    VoiceId Start(std::string_view clip, float volume, bool looped);

    std::filesystem::path _assetsDir;
    Logger _log;
    std::unordered_set<std::string> _missing;
    float _master = 1;
    [[maybe_unused]] VoiceId _nextVoice = 0;  // counts only in the page build
};

}  // namespace Engine
