#pragma once
// Makes the label on its object follow the player's text size: its font size is the one it was
// created with times the text scale in force (1, 1.25 or 1.5). Lines rewrap by themselves; the
// boxes that must grow with their texts are the dialog's layout's (ModalTextFlowUI).

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"
#include "game/Settings/AccessibilitySettings.h"

namespace Keyloom::Settings {

class TextScaleUI : public Engine::Component {
public:
    // The font size at scale 1; taken from the label when the component is created.
    float baseFontSize = 0;
    // Scene setting: whose text size it follows; the normal size without.
    Engine::Handle<AccessibilitySettings> accessibility;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { _subscription.Reset(); }

private:
    void Apply(const Settings::AccessibilityOptions& options);

    Engine::Handle<Engine::Label> _label;
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Settings
