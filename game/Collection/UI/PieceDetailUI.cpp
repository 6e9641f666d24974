/*
 * Fills and shows the detail view of one piece. ShowPiece reads the unlocked state once, and that
 * one value decides picture, cover and name, while WonText words the win. Each widget is looked up
 * and skipped on its own, so one that is gone leaves the rest working.
 */
#include "game/Collection/UI/PieceDetailUI.h"

#include "game/Collection/CollectionManager.h"
#include "game/Pieces/IGameCollection.h"
#include "engine/Core/SceneObject.h"
#include "game/Daily/DailyCalendar.h"

namespace Keyloom::Collection::UI {

std::string PieceDetailUI::WonText(const Pieces::IGameCollectible& piece)
{
    // The lock is tested first, so a locked piece never shows a day, whatever WonOn would return
    // for it.
    if (!piece.IsUnlocked())
        return "not won yet";
    if (const auto day = CollectionManager::WonOn(piece))
        return "won on " + Daily::DailyCalendar::Format(*day);
    return "won before days were kept";
}

void PieceDetailUI::OnCreated()
{
    if (Engine::Button* button = closeButton.Get())
        _close = button->OnClicked.SubscribeScoped([this] { Hide(); });
}

void PieceDetailUI::ShowPiece(const Pieces::GameCollectiblePtr& piece)
{
    if (!piece)
        return;
    const bool unlocked = piece->IsUnlocked();
    if (Engine::Image* image = picture.Get()) {
        image->picture = piece->Icon();
        // Picture and cover are switched oppositely from the same flag, which also undoes what the
        // previous piece left behind.
        image->Object().SetActive(unlocked);
    }
    if (Engine::Label* label = coverText.Get())
        label->Object().SetActive(!unlocked);
    if (Engine::Label* label = nameText.Get())
        label->text = unlocked ? piece->Name() : std::string("LOCKED");
    if (Engine::Label* label = collectionText.Get())
        label->text = "from " + piece->Collection().CollectionName();
    if (Engine::Label* label = wonText.Get())
        label->text = WonText(*piece);
    // Comes last, so the panel opens with its widgets already set for the new piece.
    Show();
}

}  // namespace Keyloom::Collection::UI
