/*
 * Finds or adds the audio source on creation and sends both sounds through one helper, which takes
 * the clip key as it stands when the sound is asked for.
 */
#include "game/Terminal/TerminalAudio.h"

#include "engine/Core/SceneObject.h"

namespace Keyloom::Terminal {

void TerminalAudio::OnCreated()
{
    Engine::AudioSource* source = Object().GetComponent<Engine::AudioSource>();
    if (!source)
        source = &Object().AddComponent<Engine::AudioSource>();
    _soundSource = source;
}

void TerminalAudio::PlayErrorSound() { PlayOnce(errorSound); }

void TerminalAudio::PlaySuccessSound() { PlayOnce(successSound); }

void TerminalAudio::PlayOnce(const std::string& clip)
{
    // Without a source, as before OnCreated has run, the request is dropped silently.
    if (Engine::AudioSource* source = _soundSource.Get())
        source->PlayOneShot(clip, Volume);
}

}  // namespace Keyloom::Terminal
