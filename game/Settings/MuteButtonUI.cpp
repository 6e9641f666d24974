#include "game/Settings/MuteButtonUI.h"

#include "engine/Core/SceneObject.h"
#include "game/Audio/AudioManager.h"
#include "game/Common/Game.h"

namespace Keyloom::Settings {

void MuteButtonUI::OnCreated()
{
    _button = Object().GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get())
        _subscription = button->OnClicked.SubscribeScoped([this] { OnButtonClicked(); });
}

void MuteButtonUI::UpdateSprite()
{
    Audio::AudioManager* audio = Common::Game::Audio();
    if (Engine::Image* target = image.Get(); target && audio)
        target->picture = audio->Mute() ? muteSprite : unmuteSprite;
}

void MuteButtonUI::OnButtonClicked()
{
    if (Audio::AudioManager* audio = Common::Game::Audio())
        audio->Mute(!audio->Mute());
    UpdateSprite();
}

}  // namespace Keyloom::Settings
