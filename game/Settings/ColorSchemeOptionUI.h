#pragma once
// One entry of the settings screen's colour scheme list: a preview of the scheme's two colours, its
// name and a toggle that makes it the scheme in force. Switching the other entries off is the
// toggle group's work; an entry only ever switches its own toggle on.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Label.h"
#include "engine/UI/Toggle.h"

namespace Keyloom::Settings::Colors {
class UIColorsManager;
}

namespace Keyloom::Settings {

class ColorSchemeOptionUI : public Engine::Component {
public:
    // Scene settings.
    std::vector<Engine::Handle<Engine::Graphic>> primaryColorGraphics;
    std::vector<Engine::Handle<Engine::Graphic>> secondaryColorGraphics;
    Engine::Handle<Engine::Label> nameText;
    Engine::Handle<Colors::UIColorsManager> colorsManager;
    int index = 0;
    Engine::Handle<Engine::Toggle> Toggle;

    void UpdateUI();
    void OnToggleValueChanged(bool on);

protected:
    void OnCreated() override;
    void OnEnabled() override { UpdateUI(); }

private:
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Settings
