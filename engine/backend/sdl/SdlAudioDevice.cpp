#include "engine/backend/sdl/SdlAudioDevice.h"

#include <cmath>

#include "engine/backend/sdl/AssetPath.h"

// SDL_mixer 2.6 scales every channel with one master volume; before it, each channel's volume
// carries the master volume too.
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
#define KEYLOOM_MIX_MASTER_VOLUME 1
#else
#define KEYLOOM_MIX_MASTER_VOLUME 0
#endif

namespace Engine {
namespace {

// Also turns a NaN into silence rather than into an undefined channel volume.
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

int MixVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::filesystem::path assetsDir, Logger log) : _assetsDir(std::move(assetsDir)), _log(std::move(log))
{
    auto silent = [&](const std::string& why) {
        _log(LogSeverity::Warning, "no sound this run: " + why + " (set SDL_AUDIODRIVER to choose another sound driver)");
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent(std::string("the sound system did not start: ") + SDL_GetError());
        return;
    }
    _subsystem = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        silent(std::string("no sound device opens: ") + Mix_GetError());
        return;
    }
    _open = true;
    const int channels = Mix_AllocateChannels(ChannelCount);
    _voices.assign(static_cast<std::size_t>(channels), 0);
    _volumes.assign(static_cast<std::size_t>(channels), 1.f);
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (_open) {
        Mix_HaltChannel(-1);
        _clips.clear();  // chunks go before the device they were made for
        Mix_CloseAudio();
    }
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Clip(std::string_view key)
{
    const std::string name(key);
    if (auto it = _clips.find(name); it != _clips.end())
        return it->second.get();
    ChunkPtr chunk;
    if (const auto path = AssetPath::Resolve(_assetsDir, key)) {
        chunk.reset(Mix_LoadWAV(path->c_str()));
        if (!chunk)
            _log(LogSeverity::Warning, "sound '" + name + "' stays silent: cannot load '" + path->string() + "' (" + Mix_GetError() + ")");
    } else {
        _log(LogSeverity::Warning, "sound '" + name + "' stays silent: the key must name a file inside the assets folder");
    }
    return _clips.emplace(name, std::move(chunk)).first->second.get();
}

VoiceId SdlAudioDevice::Start(std::string_view clip, float volume, bool looped)
{
    if (!_open)
        return 0;
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk)
        return 0;
    // The volume is set before the channel starts, so a loud voice never clicks in at full level.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= static_cast<int>(_voices.size()))
        return 0;  // every channel busy: a blip more or less is not worth cutting another short
    const auto index = static_cast<std::size_t>(channel);
    _volumes[index] = Clamp01(volume);
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, looped ? -1 : 0) < 0)
        return 0;
    _voices[index] = ++_nextVoice;
    return _nextVoice;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const
{
    if (voice == 0)
        return -1;
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i] == voice)
            return static_cast<int>(i);
    return -1;
}

void SdlAudioDevice::Stop(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0 && _open) {
        Mix_HaltChannel(channel);
        _voices[static_cast<std::size_t>(channel)] = 0;
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const
{
    const int channel = ChannelOf(voice);
    return channel >= 0 && _open && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::ApplyVolume(int channel)
{
    const float own = _volumes[static_cast<std::size_t>(channel)];
#if KEYLOOM_MIX_MASTER_VOLUME
    Mix_Volume(channel, MixVolume(own));
#else
    Mix_Volume(channel, MixVolume(own * _master));
#endif
}

void SdlAudioDevice::SetMasterVolume(float volume)
{
    _master = Clamp01(volume);
    if (!_open)
        return;
#if KEYLOOM_MIX_MASTER_VOLUME
    Mix_MasterVolume(MixVolume(_master));
#else
    for (int channel = 0; channel < static_cast<int>(_volumes.size()); ++channel)
        ApplyVolume(channel);
#endif
}

}  // namespace Engine
