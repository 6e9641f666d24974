#pragma once
// Sound output. Clips are named by their asset key ("sounds/error.wav"); the device loads each
// once. Sounds played at once mix; the master volume scales everything, so a volume of 0 mutes.
// The window's backend plays through SDL2_mixer; without a sound card (CI, the headless driver)
// the silent device below stands in and keeps a record of what would have sounded.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using VoiceId = std::uint64_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Plays a clip once at `volume` (0..1) over whatever already sounds; 0 when it cannot play.
    virtual VoiceId Play(std::string_view clip, float volume) = 0;
    // Plays a clip over and over until stopped.
    virtual VoiceId PlayLooped(std::string_view clip, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

    virtual float MasterVolume() const = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

// Plays nothing; remembers the latest requests so tests can tell what the game asked for. The
// record is bounded: the headless driver and a window without a sound card play on this device
// for as long as they run, and every key press and typed character asks for a sound.
class SilentAudioDevice final : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume;
        bool looped;
    };

    // Requests kept in History(); older ones are dropped first.
    static constexpr std::size_t historyKept = 1000;

    VoiceId Play(std::string_view clip, float volume) override { return Record(clip, volume, false); }
    VoiceId PlayLooped(std::string_view clip, float volume) override { return Record(clip, volume, true); }
    void Stop(VoiceId voice) override { std::erase(_looping, voice); }
    bool IsPlaying(VoiceId voice) const override
    {
        for (VoiceId v : _looping)
            if (v == voice)
                return true;
        return false;
    }
    float MasterVolume() const override { return _master; }
    void SetMasterVolume(float volume) override { _master = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

    const std::deque<Played>& History() const { return _history; }
    void ClearHistory() { _history.clear(); }

private:
    VoiceId Record(std::string_view clip, float volume, bool looped)
    {
        _history.push_back({std::string(clip), volume, looped});
        if (_history.size() > historyKept)
            _history.pop_front();
        ++_next;
        if (looped)
            _looping.push_back(_next);
        return _next;
    }

    std::deque<Played> _history;
    std::vector<VoiceId> _looping;
    VoiceId _next = 0;
    float _master = 1;
};

}  // namespace Engine
