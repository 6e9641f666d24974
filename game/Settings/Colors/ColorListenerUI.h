#pragma once
// Recolours its graphics whenever the colour scheme of the manager it is handed changes: the primary ones in the scheme's
// primary colour, the secondary ones in its secondary colour, all at this listener's own opacity.
// It listens only while enabled, and catches up with the scheme in force each time it is enabled,
// so hidden elements are right when they show again.
//
// In high contrast (AccessibilitySettings) the secondary colour is black and the primary one is
// lightened where needed to read at 7:1 on it (ColorExtensions::LightenToContrast), and the
// graphics take `highContrastAlpha` (a negative value: `alpha`), so faint faces behind texts can
// fade further and thin lines can strengthen.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Graphic.h"
#include "game/Settings/Colors/UIColorsManager.h"
#include "game/Settings/AccessibilitySettings.h"

namespace Keyloom::Settings::Colors {

class ColorListenerUI : public Engine::Component {
public:
    // Scene settings.
    std::vector<Engine::Handle<Engine::Graphic>> primaryColorGraphics;
    std::vector<Engine::Handle<Engine::Graphic>> secondaryColorGraphics;
    float alpha = 1;
    float highContrastAlpha = -1;
    // What the colours follow; without a manager the graphics keep their own colours.
    Engine::Handle<UIColorsManager> colors;
    Engine::Handle<Settings::AccessibilitySettings> accessibility;

    // The scheme's colours as they show under `options`.
    static Engine::Color PrimaryInForce(const Settings::ColorSchemeOption& option, const Settings::AccessibilityOptions& options);
    static Engine::Color SecondaryInForce(const Settings::ColorSchemeOption& option, const Settings::AccessibilityOptions& options);

    void OnColorSchemeChanged(const UIColorsManager::OptionPtr& option);

protected:
    void OnEnabled() override;
    void OnDisabled() override
    {
        _subscription.Reset();
        _settingsSubscription.Reset();
    }

private:
    Engine::Subscription _subscription;
    Engine::Subscription _settingsSubscription;
};

}  // namespace Keyloom::Settings::Colors
