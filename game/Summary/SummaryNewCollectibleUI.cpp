#include "game/Summary/SummaryNewCollectibleUI.h"

#include "game/Collection/UI/CollectionSetUI.h"
#include "game/Common/Utils/ComponentExtensions.h"

namespace Keyloom::Summary {

void SummaryNewCollectibleUI::Show(const Collection::Interfaces::GameCollectiblePtr& collectible)
{
    Show(0.3f);
    if (Collection::CollectionSetUI* set = collectionSetUI.Get(); set && collectible)
        set->ShowNewCollectible(collectible);
    Common::Utils::ComponentExtensions::InvokeDelayed(*this, [this] { Hide(0.3f); }, ShownSeconds);
}

}  // namespace Keyloom::Summary
