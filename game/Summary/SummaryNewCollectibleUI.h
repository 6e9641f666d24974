#pragma once
// The summary's banner for a piece just won: it fades in with the piece's collection drawn as a
// mosaic, the new piece animated, and hides itself three seconds (game time) later.

#include "engine/Core/Handle.h"
#include "game/Collection/Interfaces/IGameCollectible.h"
#include "game/Common/UI/UIPanel.h"

namespace Keyloom::Collection {
class CollectionSetUI;
}

namespace Keyloom::Summary {

class SummaryNewCollectibleUI : public Common::UI::UIPanel {
public:
    static constexpr float ShownSeconds = 3.f;

    // Scene setting.
    Engine::Handle<Collection::CollectionSetUI> collectionSetUI;

    void Show(const Collection::Interfaces::GameCollectiblePtr& collectible);
    using UIPanel::Show;
};

}  // namespace Keyloom::Summary
