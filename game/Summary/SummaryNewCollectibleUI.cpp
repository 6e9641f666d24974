/*
 * Shows the banner, has the piece announced and drawn, and starts the timer last.
 */
#include "game/Summary/SummaryNewCollectibleUI.h"

#include "game/Pieces/IGameCollection.h"
#include "game/Collection/UI/CollectionSetUI.h"
#include "game/ScreenReader/Announcements.h"

namespace Keyloom::Summary {

void SummaryNewCollectibleUI::Show(const Pieces::GameCollectiblePtr& collectible)
{
    // The float selects the inherited Show, not this overload. Without a piece the banner still
    // appears and its timer still starts.
    Show(0.3f);
    if (collectible)
        ScreenReader::Announcements::Say(
            ScreenReader::Announcements::NewPiece(collectible->Collection().CollectionName(), collectible->Name()));
    if (Collection::CollectionSetUI* set = collectionSetUI.Get(); set && collectible)
        set->ShowNewCollectible(collectible);
    if (Ostrel::Utils::DelayedEventInvoker* timer = hideTimer.Get())
        timer->InvokeEvent();
}

}  // namespace Keyloom::Summary
