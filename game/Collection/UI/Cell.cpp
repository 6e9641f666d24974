/*
 * Binds a browser page to its collection and keeps the page's pieces in step with whether it is
 * selected. UpdateContent rebuilds the mosaic first and wires the new pieces after, since
 * rebuilding replaces the piece objects along with their callbacks. Selection is not announced to
 * the page: NamePieces runs on each update and compares it with _piecesNamed.
 */
#include "game/Collection/UI/Cell.h"

#include "game/Collection/UI/CollectionSetUI.h"
#include "game/Collection/UI/MosaicDisplayElementUI.h"
#include "game/Collection/UI/MosaicDisplayUI.h"

#include <string>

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
    WirePieces();
}

void Cell::WirePieces()
{
    CollectionSetUI* set = collectionSetUI.Get();
    UI::MosaicDisplayUI* mosaic = set ? set->mosaicDisplay.Get() : nullptr;
    if (!mosaic)
        return;
    // A piece's callback keeps a handle instead of this and looks the page up at tap time, so it
    // does nothing once the handle comes back empty; selection too is tested then, not when wired.
    Engine::Handle<Cell> self(this);
    for (MosaicDisplayElementUI* element : mosaic->Elements())
        element->onClicked = [self, piece = element->Collectible()] {
            Cell* cell = self.Get();
            if (cell && cell->IsSelected() && cell->Context().OnPieceClicked)
                cell->Context().OnPieceClicked(piece);
        };
    // The new pieces carry the template's name until they are named below.
    _piecesNamed = !IsSelected();
    // The flag now holds the opposite of the selection, so this call cannot take the early return.
    NamePieces();
}

void Cell::NamePieces()
{
    const bool selected = IsSelected();
    if (selected == _piecesNamed)
        return;
    _piecesNamed = selected;
    CollectionSetUI* set = collectionSetUI.Get();
    UI::MosaicDisplayUI* mosaic = set ? set->mosaicDisplay.Get() : nullptr;
    if (!mosaic)
        return;
    int number = 0;
    for (MosaicDisplayElementUI* element : mosaic->Elements()) {
        element->Object().SetName(selected ? "Piece" + std::to_string(++number) : std::string("MosaicPiece"));
        // Off the page shown, a piece is no control at all: a tap there is the page's.
        if (Engine::Button* button = element->button.Get())
            button->SetEnabled(selected);
    }
}

void Cell::UpdatePosition(float position)
{
    // Kept even when the animator cannot play now; OnEnabled passes it in again.
    _currentPosition = position;
    Engine::Animator* target = animator.Get();
    if (target && target->IsEnabled() && target->Object().IsActiveInHierarchy()) {
        target->Play(ScrollState, position);
        target->speed = 0;
    }
}

}  // namespace Keyloom::Collection::UI
