#pragma once
// The summary's banner for a piece just won: it fades in with the piece's collection drawn as a
// mosaic, the new piece animated, and starts its hide timer, which the scene sets to three seconds
// (game time) and wires to Hide. A banner shown again before then stays its full time again.

#include "engine/Core/Handle.h"
#include "game/Pieces/IGameCollectible.h"
#include "game/Common/UI/UIPanel.h"
#include "utils/Runtime/Components/DelayedEventInvoker.h"

namespace Keyloom::Collection {
class CollectionSetUI;
}

namespace Keyloom::Summary {

class SummaryNewCollectibleUI : public Common::UI::UIPanel {
public:
    static constexpr float ShownSeconds = 3.f;

    // Scene settings.
    Engine::Handle<Collection::CollectionSetUI> collectionSetUI;
    Engine::Handle<Ostrel::Utils::DelayedEventInvoker> hideTimer;

    void Show(const Pieces::GameCollectiblePtr& collectible);
    using UIPanel::Show;
};

}  // namespace Keyloom::Summary
