#pragma once
// The window's sound: clips from the assets folder played through SDL2_mixer, each loaded once
// per key, mixed on a fixed set of channels. When no sound device can be opened (a machine
// without one, CI with SDL_AUDIODRIVER=dummy failing, a busy device) it says so once and the game
// runs silent: every Play returns 0 and the master volume is still kept.
//
// While nothing plays the device is paused, so the mixer does no work for silence, and after a few
// seconds of silence it is closed; the next sound resumes or reopens it. Both happen between
// buffers of silence, so neither clicks.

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

    // Opens the sound device (never throws). With `silentUntilInput` (a browser page, which may
    // not start sound before the player touches it) nothing opens and every sound is dropped
    // until HearInput; the next sound then opens the device.
    SdlAudioDevice(std::filesystem::path assetsDir, Logger log, bool silentUntilInput = false);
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
    // Pauses the device when no channel plays, and closes it once it has been silent for
    // SuspendAfterSeconds; the frame loop calls it with its clock before it sleeps.
    void PauseWhenSilent(double now);
    bool IsPaused() const { return _paused; }
    bool IsSuspended() const { return _suspended; }
    // The player has touched the page or pressed a key: sound may start.
    void HearInput() { _waitingForInput = false; }
    // The process is about to end. SDL's close waits two buffers' time (46 ms) for the sound
    // server to play what it was handed; a device that has been silent for longer than that has
    // nothing left to play, so it is left for the exit to close. A device that still plays, or
    // stopped playing only just now, is closed as usual so that its last sound is heard out.
    // Returns whether the device was left.
    bool LeaveToProcessExit(double now);

    static constexpr double SuspendAfterSeconds = 3;
    // Longer than SDL's close waits for the sound handed to the server (two buffers).
    static constexpr double DrainedAfterSeconds = 0.1;

    static constexpr int ChannelCount = 16;

private:
    struct DeviceFormat {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        bool operator==(const DeviceFormat&) const = default;
    };

    bool OpenDevice();
    bool Resume();
    VoiceId Start(std::string_view clip, float volume, bool looped);
    Mix_Chunk* Clip(std::string_view key);
    int ChannelOf(VoiceId voice) const;
    void ApplyVolume(int channel);

    std::filesystem::path _assetsDir;
    Logger _log;
    bool _subsystem = false;
    bool _open = false;
    SDL_AudioDeviceID _device = 0;  // the mixer's device; 0 where it cannot be told
    bool _paused = false;
    bool _suspended = false;  // closed for silence, reopened by the next sound
    bool _waitingForInput = false;
    bool _leftToExit = false;
    double _silentSince = 0;
    DeviceFormat _format;
    float _master = 1;
    std::unordered_map<std::string, ChunkPtr> _clips;  // null: reported missing, not retried
    std::vector<VoiceId> _voices;                      // per channel, the voice last started on it
    std::vector<float> _volumes;                       // per channel, the voice's own volume
    VoiceId _nextVoice = 0;
};

}  // namespace Engine
