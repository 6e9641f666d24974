/*
 * Turns a clip key into a file path, passes it to the page's script under a voice number chosen
 * here, and returns that number as the handle for later stop and playing queries. One-shot and
 * looped plays share this path. Outside Emscripten the file check, its warning and the stored
 * volume still work.
 */
#include "engine/backend/web/WebAudioDevice.h"

#include <system_error>

#include "engine/Core/AssetPath.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {
namespace {

// Also turns a NaN into silence.
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

#ifdef __EMSCRIPTEN__

// Voice numbers cross to JavaScript as doubles, which hold whole numbers exactly up to 2^53.
EM_JS(int, KeyloomPlaySound, (const char* file, double volume, int looped, double voice), {
    return Module.keyloomPage.play(UTF8ToString(file), volume, looped, voice);
});
EM_JS(void, KeyloomStopSound, (double voice), { Module.keyloomPage.stop(voice); });
EM_JS(int, KeyloomSoundPlaying, (double voice), { return Module.keyloomPage.playing(voice) ? 1 : 0; });
EM_JS(void, KeyloomSoundVolume, (double volume), { Module.keyloomPage.setVolume(volume); });

#endif

}  // namespace

WebAudioDevice::WebAudioDevice(std::filesystem::path assetsDir, Logger log) : _assetsDir(std::move(assetsDir)), _log(std::move(log)) {}

VoiceId WebAudioDevice::Start(std::string_view clip, float volume, bool looped)
{
    const auto path = AssetPath::Resolve(_assetsDir, clip);
    // With an error code passed in, a failed file query counts as a missing clip instead of
    // throwing.
    std::error_code ignored;
    if (!path || !std::filesystem::is_regular_file(*path, ignored)) {
        // Remote data could name endless distinct clips; the memory of them is bounded.
        if (_missing.size() < 1024 && _missing.insert(std::string(clip)).second)
            _log(LogSeverity::Warning, "sound '" + std::string(clip) + "' stays silent: " +
                                           (path ? "there is no '" + path->string() + "'" : "the key must name a file inside the assets folder"));
        // Once 1024 names are remembered, further new ones end here without a warning.
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The counter advances only when the page accepts: if 5 is refused, the next attempt is 5
    // again. Numbering from 1 keeps 0 for failure.
    const VoiceId voice = _nextVoice + 1;
    if (KeyloomPlaySound(path->c_str(), Clamp01(volume), looped ? 1 : 0, static_cast<double>(voice)) == 0)
        return 0;
    _nextVoice = voice;
    return voice;
#else
    (void)volume;
    (void)looped;
    return 0;
#endif
}

void WebAudioDevice::Stop(VoiceId voice)
{
#ifdef __EMSCRIPTEN__
    if (voice != 0)
        KeyloomStopSound(static_cast<double>(voice));
#else
    (void)voice;
#endif
}

bool WebAudioDevice::IsPlaying(VoiceId voice) const
{
#ifdef __EMSCRIPTEN__
    return voice != 0 && KeyloomSoundPlaying(static_cast<double>(voice)) != 0;
#else
    (void)voice;
    return false;
#endif
}

void WebAudioDevice::SetMasterVolume(float volume)
{
    _master = Clamp01(volume);
#ifdef __EMSCRIPTEN__
    KeyloomSoundVolume(_master);
#endif
}

}  // namespace Engine
