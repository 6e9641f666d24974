#pragma once
// The window's sound: clips from the assets folder played through SDL2_mixer, each loaded once
// per key, mixed on a fixed set of channels. When no sound device can be opened (a machine
// without one, CI with SDL_AUDIODRIVER=dummy failing, a busy device) it says so once and the game
// runs silent: every Play returns 0 and the master volume is still kept.

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio/AudioDevice.h"
#include "engine/Platform/Platform.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace Engine {

class SdlAudioDevice final : public AudioDevice {
public:
    using Logger = std::function<void(LogSeverity, const std::string&)>;

    // Opens the sound device (never throws).
    SdlAudioDevice(std::filesystem::path assetsDir, Logger log);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Play(std::string_view clip, float volume) override { return Start(clip, volume, false); }
    VoiceId PlayLooped(std::string_view clip, float volume) override { return Start(clip, volume, true); }
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float MasterVolume() const override { return _master; }
    void SetMasterVolume(float volume) override;

    // Whether a sound device is open; false means silent.
    bool IsOpen() const { return _open; }

    static constexpr int ChannelCount = 16;

private:
    VoiceId Start(std::string_view clip, float volume, bool looped);
    Mix_Chunk* Clip(std::string_view key);
    int ChannelOf(VoiceId voice) const;
    void ApplyVolume(int channel);

    std::filesystem::path _assetsDir;
    Logger _log;
    bool _subsystem = false;
    bool _open = false;
    float _master = 1;
    std::unordered_map<std::string, ChunkPtr> _clips;  // null: reported missing, not retried
    std::vector<VoiceId> _voices;                      // per channel, the voice last started on it
    std::vector<float> _volumes;                       // per channel, the voice's own volume
    VoiceId _nextVoice = 0;
};

}  // namespace Engine
