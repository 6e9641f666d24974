/*
 * Fills a container with one row per credited work each time the panel is shown, and hides the
 * panel from its close button.
 */
#include "game/Credits/CreditsPanelUI.h"

#include "game/Credits/CreditsEntryUI.h"
#include "game/Credits/CreditsManager.h"
#include "utils/Runtime/SceneObjectExtension.h"

namespace Keyloom::Credits {

void CreditsPanelUI::OnCreated()
{
    if (Engine::Button* button = closeButton.Get())
        _close = button->OnClicked.SubscribeScoped([this] { Hide(0.3f); });
}

void CreditsPanelUI::Show(float duration)
{
    UIPanel::Show(duration);
    if (const CreditsManager* manager = credits.Get())
        Show(manager->CreditsEntries);
}

void CreditsPanelUI::Show(const std::vector<CreditsEntryData>& creditsEntries)
{
    Engine::SceneObject* container = creditsEntryContainer.Get();
    // Without a container or a template this returns before the clearing below, so rows already
    // there stay.
    if (!container || !creditsEntryTemplate)
        return;
    Ostrel::Utils::SceneObjectExtension::DestroyAllChildren(*container);
    int number = 0;
    for (const auto& entry : creditsEntries) {
        CreditsEntryUI& row = creditsEntryTemplate(*container);
        // Numbering starts at 1 on every showing, so the first row is CreditsEntry1.
        row.Object().SetName("CreditsEntry" + std::to_string(++number));
        row.Show(entry);
    }
}

}  // namespace Keyloom::Credits
