#pragma once
// The help's legend of the letter colours, written in the palette in force: `legend` is the
// designer's text, in which "{inPlace}", "{elsewhere}" and "{absent}" stand for the name of that
// state's colour ("GREEN", or "ORANGE" with colour-blind letters), in that colour, padded to six
// cells, followed by the state's mark while the letter marks are on (the in-place bar drawn low,
// as an underline). It follows the settings it is handed while enabled.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"
#include "game/Settings/AccessibilitySettings.h"

namespace Keyloom::Modal {

class HelpLegendUI : public Engine::Component {
public:
    // Scene settings.
    std::string legend;
    Engine::Handle<Engine::Label> text;
    Engine::Handle<Settings::AccessibilitySettings> accessibility;

    static std::string Render(const std::string& legend, const Settings::AccessibilityOptions& options);

protected:
    void OnEnabled() override;
    void OnDisabled() override { _subscription.Reset(); }

private:
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Modal
