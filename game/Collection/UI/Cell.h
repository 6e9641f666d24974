#pragma once
// One page of the collection browser. Its mosaic is rebuilt each time the page is bound to a
// collection; its look (size, fade) follows its place in the strip through the "scroll" animation,
// held at the normalised time of that place rather than played. The pieces of the page the strip
// is settled on are named Piece1, Piece2, ... (for scripts and screen readers) and open their
// detail when tapped; the pieces of another page take no taps of their own, so a tap there
// selects that page.

#include <cstdint>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/ScrollView.h"
#include "game/Collection/UI/Context.h"
#include "game/Collection/UI/ItemData.h"

namespace Keyloom::Collection {
class CollectionSetUI;
}

namespace Keyloom::Collection::UI {

class Cell : public Engine::ScrollCell<ItemData, Context> {
public:
    static const std::int32_t ScrollState;

    // Scene settings.
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<CollectionSetUI> collectionSetUI;
    Engine::Handle<Engine::Button> button;

    void UpdateContent(const ItemData& item) override;
    void UpdatePosition(float position) override;

protected:
    void Initialize() override;
    void OnEnabled() override { UpdatePosition(_currentPosition); }
    void OnUpdate(float) override { NamePieces(); }

private:
    bool IsSelected() const { return HasContext() && Context().SelectedIndex == Index() && Index() >= 0; }
    void WirePieces();
    void NamePieces();

    float _currentPosition = 0;
    Engine::Subscription _click;
    bool _piecesNamed = false;
};

}  // namespace Keyloom::Collection::UI
