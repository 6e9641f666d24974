/*
 * Polls the output's printing state on each update and starts or stops a looping audio source to
 * match, so the printing code needs no knowledge of sound.
 */
#include "game/Terminal/TerminalOutputSound.h"

#include "game/Terminal/TerminalOutput.h"

namespace Keyloom::Terminal {

void TerminalOutputSound::OnCreated()
{
    if (Engine::AudioSource* source = soundSource.Get()) {
        source->clip = typingClip;
        source->loop = true;
    }
}

void TerminalOutputSound::OnUpdate(float)
{
    Engine::AudioSource* source = soundSource.Get();
    if (!source)
        return;
    const TerminalOutput* printer = output.Get();
    const bool printing = printer && printer->IsPrinting();
    // Acting only when the source disagrees with the printing state avoids calling Play again on
    // each update during typing.
    if (printing && !source->IsPlaying())
        source->Play();
    else if (!printing && source->IsPlaying())
        source->Stop();
}

void TerminalOutputSound::OnDisabled()
{
    if (Engine::AudioSource* source = soundSource.Get())
        source->Stop();
}

}  // namespace Keyloom::Terminal
