/*
 * Fills the two labels and the mosaic from a collection. Each show method goes through
 * UpdateTexts, which asks the collection anew, and skips a label, mosaic or player whose handle is
 * empty.
 */
#include "game/Collection/UI/CollectionSetUI.h"

#include <fmt/format.h>

#include "game/Collection/UI/MosaicAudioPlayer.h"
#include "game/Collection/UI/MosaicDisplayUI.h"

namespace Keyloom::Collection {

void CollectionSetUI::UpdateTexts(const Pieces::IGameCollection& collection)
{
    // With 0 of 6 pieces unlocked the labels read "LOCKED" and "Unlocked: 0/6"; from the first
    // piece on the real name appears.
    const std::size_t unlocked = collection.UnlockedCollectibles().size();
    if (Engine::Label* name = collectionNameText.Get())
        name->text = unlocked == 0 ? "LOCKED" : collection.CollectionName();
    if (Engine::Label* status = collectionStatusText.Get())
        status->text = fmt::format("Unlocked: {0}/{1}", unlocked, collection.Collectibles().size());
}

void CollectionSetUI::ShowFull(const Pieces::IGameCollection& collection)
{
    UpdateTexts(collection);
    // Must follow UpdateTexts, which may have just written "LOCKED": a full view names its
    // collection even with nothing unlocked.
    if (Engine::Label* name = collectionNameText.Get())
        name->text = collection.CollectionName();
    if (UI::MosaicDisplayUI* display = mosaicDisplay.Get())
        display->ShowFull(collection);
}

void CollectionSetUI::ShowUnlockedOnly(const Pieces::IGameCollection& collection)
{
    UpdateTexts(collection);
    if (UI::MosaicDisplayUI* display = mosaicDisplay.Get())
        display->ShowUnlockedOnly(collection);
}

void CollectionSetUI::ShowNewCollectible(const Pieces::GameCollectiblePtr& collectible)
{
    if (!collectible)
        return;
    UpdateTexts(collectible->Collection());
    if (UI::MosaicDisplayUI* display = mosaicDisplay.Get())
        display->ShowNewCollectible(collectible);
    if (MosaicAudioPlayer* player = mosaicAudioPlayer.Get())
        player->PlayNewCollectibleSound();
}

}  // namespace Keyloom::Collection
