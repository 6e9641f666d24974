#pragma once
// One row of the credits: the work's name over its licence's name, which is a link to the
// licence's text. Touching the link opens it; the rest of the row does nothing.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"
#include "game/Credits/CreditsEntryData.h"
#include "utils/Runtime/Components/RichTextHyperlink.h"

namespace Keyloom::Credits {

class CreditsEntryUI : public Engine::Component {
public:
    // The id of the licence's link in the row's text.
    static constexpr const char* LicenceLinkId = "licence";

    // Scene settings: the row's text and what opens its link.
    Engine::Handle<Engine::Label> nameText;
    Engine::Handle<Ostrel::Utils::RichTextHyperlink> hyperlink;

    void Show(const CreditsEntryData& creditsEntry);
};

}  // namespace Keyloom::Credits
