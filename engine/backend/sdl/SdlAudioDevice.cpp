#include "engine/backend/sdl/SdlAudioDevice.h"

#include <cmath>

#include "engine/Core/AssetPath.h"

// SDL_mixer 2.6 scales every channel with one master volume; before it, each channel's volume
// carries the master volume too.
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
#define ENGINE_MIX_MASTER_VOLUME 1
#else
#define ENGINE_MIX_MASTER_VOLUME 0
#endif

namespace Engine {
namespace {

// SDL_mixer before 2.8 does not say which device it opened. This process opens no other, so the
// one device playing right after Mix_OpenAudio is the mixer's (ids start at 2; 1 is SDL's legacy
// device, which the mixer does not use).
SDL_AudioDeviceID FindMixerDevice()
{
    for (SDL_AudioDeviceID id = 2; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
            return id;
    return 0;
}

// Also turns a NaN into silence rather than into an undefined channel volume.
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

int MixVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::filesystem::path assetsDir, Logger log, bool silentUntilInput)
    : _assetsDir(std::move(assetsDir)), _log(std::move(log)), _waitingForInput(silentUntilInput)
{
    auto silent = [&](const std::string& why) {
        _log(LogSeverity::Warning, "no sound this run: " + why + " (set SDL_AUDIODRIVER to choose another sound driver)");
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent(std::string("the sound system did not start: ") + SDL_GetError());
        return;
    }
    _subsystem = true;
    if (_waitingForInput) {
        // Opening costs a page a tenth of its start; the first sound after a touch opens it.
        _open = true;
        _suspended = true;
        return;
    }
    if (!OpenDevice()) {
        silent(std::string("no sound device opens: ") + Mix_GetError());
        return;
    }
    _open = true;
}

SdlAudioDevice::~SdlAudioDevice()
{
    _clips.clear();  // chunks go before the device they were made for
    if (_leftToExit)
        return;
    if (_open && !_suspended)
        Mix_CloseAudio();
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::LeaveToProcessExit(double now)
{
    const bool closed = !_open || _suspended;
    _leftToExit = !closed && _paused && now - _silentSince >= DrainedAfterSeconds && Mix_Playing(-1) == 0;
    return _leftToExit;
}

bool SdlAudioDevice::OpenDevice()
{
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        return false;
    _device = FindMixerDevice();
    _paused = false;
    DeviceFormat format;
    Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
    // Clips are kept in the device's own format; a device that came back in another needs them
    // loaded again.
    if (!(format == _format))
        _clips.clear();
    _format = format;
    const int channels = Mix_AllocateChannels(ChannelCount);
    _voices.assign(static_cast<std::size_t>(channels), 0);
    _volumes.assign(static_cast<std::size_t>(channels), 1.f);
    SetMasterVolume(_master);
    return true;
}

void SdlAudioDevice::PauseWhenSilent(double now)
{
    if (!_open || _suspended || Mix_Playing(-1) != 0)
        return;
    if (!_paused) {
        if (_device != 0)
            SDL_PauseAudioDevice(_device, 1);
        _paused = true;
        _silentSince = now;
    } else if (now - _silentSince >= SuspendAfterSeconds) {
        // A paused device still hands the system a buffer of silence every few milliseconds,
        // and keeps the sound card awake; a closed one costs nothing.
        Mix_CloseAudio();
        _suspended = true;
    }
}

bool SdlAudioDevice::Resume()
{
    if (_suspended) {
        _suspended = false;
        if (!OpenDevice()) {
            _log(LogSeverity::Warning, std::string("no sound from now on: the sound device does not open again (") + Mix_GetError() + ")");
            _open = false;
            return false;
        }
    }
    if (_paused) {
        SDL_PauseAudioDevice(_device, 0);
        _paused = false;
    }
    return true;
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
    if (!_open || _waitingForInput || !Resume())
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
    if (const int channel = ChannelOf(voice); channel >= 0 && _open && !_suspended) {
        Mix_HaltChannel(channel);
        _voices[static_cast<std::size_t>(channel)] = 0;
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const
{
    const int channel = ChannelOf(voice);
    return channel >= 0 && _open && !_suspended && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::ApplyVolume(int channel)
{
    const float own = _volumes[static_cast<std::size_t>(channel)];
#if ENGINE_MIX_MASTER_VOLUME
    Mix_Volume(channel, MixVolume(own));
#else
    Mix_Volume(channel, MixVolume(own * _master));
#endif
}

void SdlAudioDevice::SetMasterVolume(float volume)
{
    _master = Clamp01(volume);
    if (!_open || _suspended)
        return;
#if ENGINE_MIX_MASTER_VOLUME
    Mix_MasterVolume(MixVolume(_master));
#else
    for (int channel = 0; channel < static_cast<int>(_volumes.size()); ++channel)
        ApplyVolume(channel);
#endif
}

}  // namespace Engine
