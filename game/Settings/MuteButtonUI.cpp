#include "game/Settings/MuteButtonUI.h"

#include "game/Audio/AudioManager.h"

namespace Keyloom::Settings {

void MuteButtonUI::OnCreated()
{
    Ostrel::Utils::ToggleButton* target = toggle.Get();
    if (!target)
        return;
    // The toggle raises the event of the state it leaves: a click while muted unmutes.
    target->onEvent.AddListener(*this, [this] { SetMute(false); });
    target->offEvent.AddListener(*this, [this] { SetMute(true); });
    UpdateState();
}

void MuteButtonUI::SetMute(bool mute)
{
    if (Audio::AudioManager* manager = audio.Get())
        manager->Mute(mute);
}

void MuteButtonUI::UpdateState()
{
    Audio::AudioManager* manager = audio.Get();
    if (Ostrel::Utils::ToggleButton* target = toggle.Get(); target && manager)
        target->SetState(manager->Mute());
}

}  // namespace Keyloom::Settings
