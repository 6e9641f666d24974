#pragma once
// One row of the credits: the work's name over its licence's name. The whole row is the button
// that opens the licence's text; a row shown again opens its new licence only.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Credits/CreditsEntryData.h"

namespace Keyloom::Credits {

class CreditsEntryUI : public Engine::Component {
public:
    // Scene settings: the row's text and its button.
    Engine::Handle<Engine::Label> nameText;
    Engine::Handle<Engine::Button> button;

    void Show(const CreditsEntryData& creditsEntry);

private:
    Engine::Subscription _click;
};

}  // namespace Keyloom::Credits
