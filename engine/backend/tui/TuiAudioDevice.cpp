/*
 * Every clip gets its voice from the silent device; one-shot clips may also ring the bell.
 */
#include "engine/backend/tui/TuiAudioDevice.h"

namespace Engine {

VoiceId TuiAudioDevice::Play(std::string_view clip, float volume)
{
    const VoiceId voice = _silent.Play(clip, volume);
    if (!(volume > 0) || !(MasterVolume() > 0) || _options.quietClips.count(clip) || !_options.ring)
        return voice;
    const double now = _options.now ? _options.now() : 0;
    // A skipped ring leaves _lastRing alone: with a 0.5 gap, plays at 0, 0.3 and 0.6 ring at 0 and
    // 0.6.
    if (now - _lastRing >= _options.minimumGap) {
        _lastRing = now;
        _options.ring();
    }
    return voice;
}

VoiceId TuiAudioDevice::PlayLooped(std::string_view clip, float volume) { return _silent.PlayLooped(clip, volume); }

}  // namespace Engine
