/*
 * Remembers the id of the one voice it started, 0 meaning none, and forwards each request to the
 * scene's audio device.
 */
#include "engine/Audio/AudioSource.h"

#include "engine/Core/Scene.h"

namespace Engine {

void AudioSource::Play()
{
    // Without this, replaying a looped clip would overwrite the old voice's id and leave it
    // sounding.
    Stop();
    if (clip.empty())
        return;
    AudioDevice& device = GetScene().Audio();
    _voice = loop ? device.PlayLooped(clip, volume) : device.Play(clip, volume);
}

void AudioSource::Stop()
{
    if (_voice != 0)
        GetScene().Audio().Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const { return _voice != 0 && GetScene().Audio().IsPlaying(_voice); }

void AudioSource::PlayOneShot(const std::string& oneShotClip, float oneShotVolume)
{
    // The returned id is not kept, so Stop leaves one-shots alone.
    if (!oneShotClip.empty())
        GetScene().Audio().Play(oneShotClip, oneShotVolume);
}

}  // namespace Engine
