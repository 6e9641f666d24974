/*
 * Shows one collectible and turns button clicks and show requests into a callback or an animator
 * trigger. SetCollectible fills picture and label but reveals nothing; one of the show methods has
 * to follow for that.
 */
#include "game/Collection/UI/MosaicDisplayElementUI.h"

#include "game/Settings/AccessibilitySettings.h"

namespace Keyloom::Collection::UI {

const std::int32_t MosaicDisplayElementUI::Unlock = Engine::Animator::StringToHash("Unlock");
const std::int32_t MosaicDisplayElementUI::UnlockInstantly = Engine::Animator::StringToHash("UnlockInstantly");

void MosaicDisplayElementUI::OnCreated()
{
    if (Engine::Button* target = button.Get())
        _click = target->OnClicked.SubscribeScoped([this] {
            // Read at click time, so the callback may be set or replaced after OnCreated has
            // subscribed.
            if (onClicked)
                onClicked();
        });
}

void MosaicDisplayElementUI::SetCollectible(Pieces::GameCollectiblePtr collectible)
{
    _collectible = std::move(collectible);
    // Without a collectible the old picture stays and the label reads "locked".
    if (Engine::Image* picture = image.Get(); picture && _collectible)
        picture->picture = _collectible->Icon();
    if (Engine::Label* label = nameText.Get())
        label->text = _collectible && _collectible->IsUnlocked() ? _collectible->Name() : std::string("locked");
}

void MosaicDisplayElementUI::Fire(std::int32_t trigger)
{
    if (Engine::Animator* target = animator.Get())
        target->SetTrigger(trigger);
}

void MosaicDisplayElementUI::ShowNew()
{
    // The new piece's zoom is motion; reduced motion shows it in place at once.
    Fire(Settings::AccessibilitySettings::CurrentOf(accessibility.Get()).reducedMotion ? UnlockInstantly : Unlock);
}

void MosaicDisplayElementUI::Show() { Fire(UnlockInstantly); }

void MosaicDisplayElementUI::ShowIfUnlocked()
{
    // A locked piece gets no trigger, so it keeps the covered look it was made with.
    if (_collectible && _collectible->IsUnlocked())
        Fire(UnlockInstantly);
}

}  // namespace Keyloom::Collection::UI
