#pragma once
// The credits, over the settings screen and outside the UI manager's switching. Every showing
// rebuilds the rows from the credits manager it is handed: the rows of the earlier showing are destroyed at the
// end of that frame, so each entry is listed once.

#include <functional>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Credits/CreditsEntryData.h"

namespace Keyloom::Credits {

class CreditsEntryUI;
class CreditsManager;

class CreditsPanelUI : public Common::UI::UIPanel {
public:
    // Builds one row under the container and returns it.
    using EntryTemplate = std::function<CreditsEntryUI&(Engine::SceneObject& parent)>;

    // Scene settings.
    Engine::Handle<Engine::SceneObject> creditsEntryContainer;
    EntryTemplate creditsEntryTemplate;
    // How the panel closes is the scene's choice: this button hides it.
    Engine::Handle<Engine::Button> closeButton;
    // What the rows list.
    Engine::Handle<CreditsManager> credits;

    void Show(float duration = DefaultDuration) override;
    void Show(const std::vector<CreditsEntryData>& creditsEntries);

protected:
    void OnCreated() override;

private:
    Engine::Subscription _close;
};

}  // namespace Keyloom::Credits
