/*
 * Connects a browser page to its button, its collection display and its scroll animation, skipping
 * whichever of these is not there.
 */
#include "game/Collection/UI/Cell.h"

#include "game/Collection/UI/CollectionSetUI.h"

namespace Keyloom::Collection::UI {

const std::int32_t Cell::ScrollState = Engine::Animator::StringToHash("scroll");

void Cell::Initialize()
{
    if (Engine::Button* target = button.Get())
        _click = target->OnClicked.SubscribeScoped([this] {
            if (HasContext() && Context().OnCellClicked)
                Context().OnCellClicked(Index());
        });
}

void Cell::UpdateContent(const ItemData& item)
{
    if (CollectionSetUI* set = collectionSetUI.Get(); set && item.GameCollection())
        set->ShowUnlockedOnly(*item.GameCollection());
}

void Cell::UpdatePosition(float position)
{
    // Stored even when the animator cannot take it yet, because OnEnabled passes it back in here
    // to set the pose later.
    _currentPosition = position;
    Engine::Animator* target = animator.Get();
    if (target && target->IsEnabled() && target->Object().IsActiveInHierarchy()) {
        target->Play(ScrollState, position);
        target->speed = 0;
    }
}

}  // namespace Keyloom::Collection::UI
