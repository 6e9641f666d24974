#include "game/Credits/CreditsEntryUI.h"

#include <string>

namespace Keyloom::Credits {

void CreditsEntryUI::Show(const CreditsEntryData& creditsEntry)
{
    if (Engine::Label* label = nameText.Get())
        label->text = creditsEntry.Name() + "\n<link=" + LicenceLinkId + ">" + creditsEntry.LicenseName() + "</link>";
    if (Ostrel::Utils::RichTextHyperlink* link = hyperlink.Get())
        link->hyperLinks = {{LicenceLinkId, creditsEntry.LicenseURL()}};
}

}  // namespace Keyloom::Credits
