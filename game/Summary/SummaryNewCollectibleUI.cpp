#include "game/Summary/SummaryNewCollectibleUI.h"

#include "game/Collection/UI/CollectionSetUI.h"

namespace Keyloom::Summary {

void SummaryNewCollectibleUI::Show(const Collection::Interfaces::GameCollectiblePtr& collectible)
{
    Show(0.3f);
    if (Collection::CollectionSetUI* set = collectionSetUI.Get(); set && collectible)
        set->ShowNewCollectible(collectible);
    if (Ostrel::Utils::DelayedEventInvoker* timer = hideTimer.Get())
        timer->InvokeEvent();
}

}  // namespace Keyloom::Summary
