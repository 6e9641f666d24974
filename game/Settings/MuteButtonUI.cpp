#include "game/Settings/MuteButtonUI.h"

#include "game/Audio/AudioManager.h"
#include "game/Shell/Game.h"

namespace Keyloom::Settings {

namespace {

void SetMute(bool mute)
{
    if (Audio::AudioManager* audio = Shell::Game::Audio())
        audio->Mute(mute);
}

}  // namespace

void MuteButtonUI::OnCreated()
{
    Ostrel::Utils::ToggleButton* target = toggle.Get();
    if (!target)
        return;
    // The toggle raises the event of the state it leaves: a click while muted unmutes.
    target->onEvent.AddListener(*this, [] { SetMute(false); });
    target->offEvent.AddListener(*this, [] { SetMute(true); });
    UpdateState();
}

void MuteButtonUI::UpdateState()
{
    Audio::AudioManager* audio = Shell::Game::Audio();
    if (Ostrel::Utils::ToggleButton* target = toggle.Get(); target && audio)
        target->SetState(audio->Mute());
}

}  // namespace Keyloom::Settings
