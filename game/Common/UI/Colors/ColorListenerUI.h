#pragma once
// Recolours its graphics whenever the colour scheme changes: the primary ones in the scheme's
// primary colour, the secondary ones in its secondary colour, all at this listener's own opacity.
// It listens only while enabled, and catches up with the scheme in force each time it is enabled,
// so hidden elements are right when they show again.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Graphic.h"
#include "game/Common/UI/Colors/UIColorsManager.h"

namespace Keyloom::Common::UI::Colors {

class ColorListenerUI : public Engine::Component {
public:
    // Scene settings.
    std::vector<Engine::Handle<Engine::Graphic>> primaryColorGraphicS;
    std::vector<Engine::Handle<Engine::Graphic>> secondaryColorGraphicS;
    float alpha = 1;

    void OnColorSchemeChanged(const UIColorsManager::OptionPtr& option);

protected:
    void OnEnabled() override;
    void OnDisabled() override { _subscription.Reset(); }

private:
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Common::UI::Colors
