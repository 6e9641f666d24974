/*
 * Fills one credits row and ties its button to the licence address; an unset label or button is
 * skipped.
 */
#include "game/Credits/CreditsEntryUI.h"

#include "engine/Core/Services.h"

#include <string>

namespace Keyloom::Credits {

void CreditsEntryUI::Show(const CreditsEntryData& creditsEntry)
{
    if (Engine::Label* label = nameText.Get())
        label->text = creditsEntry.Name() + "\n" + creditsEntry.LicenseName();
    // The handler keeps its own copy of the address, as the entry may be gone when the click
    // comes.
    if (Engine::Button* rowButton = button.Get())
        _click = rowButton->OnClicked.SubscribeScoped([url = creditsEntry.LicenseURL()] {
            if (Engine::Services::HasPlatform())
                Engine::Services::GetPlatform().OpenUrl(url);
        });
}

}  // namespace Keyloom::Credits
