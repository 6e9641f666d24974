/*
 * Paints two groups of graphics from the scheme in force, adjusted for high contrast. A scheme
 * change, a settings change and being enabled all end in OnColorSchemeChanged, which works out
 * colours and opacity afresh from the scheme, so leaving high contrast brings the scheme's own
 * colours back.
 */
#include "game/Settings/Colors/ColorListenerUI.h"

#include "game/Common/Utils/ColorExtensions.h"

namespace Keyloom::Settings::Colors {

namespace {

constexpr Engine::Color Black{0, 0, 0, 1};
constexpr double HighContrastRatio = 7;

}  // namespace

Engine::Color ColorListenerUI::PrimaryInForce(const Settings::ColorSchemeOption& option, const Settings::AccessibilityOptions& options)
{
    if (!options.highContrast)
        return option.PrimaryColor;
    // Measured against black because SecondaryInForce returns black in this mode; the two must
    // change together.
    return Common::Utils::ColorExtensions::LightenToContrast(option.PrimaryColor, Black, HighContrastRatio);
}

Engine::Color ColorListenerUI::SecondaryInForce(const Settings::ColorSchemeOption& option, const Settings::AccessibilityOptions& options)
{
    if (!options.highContrast)
        return option.SecondaryColor;
    return Engine::Color{0, 0, 0, option.SecondaryColor.a};
}

void ColorListenerUI::OnEnabled()
{
    UIColorsManager* manager = colors.Get();
    if (!manager)
        return;
    _subscription = manager->OnColorSchemeChanged.SubscribeScoped(
        [this](const UIColorsManager::OptionPtr& option) { OnColorSchemeChanged(option); });
    if (Settings::AccessibilitySettings* settings = accessibility.Get())
        _settingsSubscription = settings->OnChanged.SubscribeScoped([this](const Settings::AccessibilityOptions&) {
            // The event brings only options, so the scheme is fetched from the manager; the
            // handler then reads the new options through CurrentOf.
            if (const UIColorsManager* scheme = colors.Get())
                OnColorSchemeChanged(scheme->CurrentOption());
        });
    OnColorSchemeChanged(manager->CurrentOption());
}

void ColorListenerUI::OnColorSchemeChanged(const UIColorsManager::OptionPtr& option)
{
    if (!option)
        return;
    const Settings::AccessibilityOptions& options = Settings::AccessibilitySettings::CurrentOf(accessibility.Get());
    // Zero counts as a set opacity: with alpha 0.5, a highContrastAlpha of 0 makes the graphics
    // fully clear in high contrast, while -1 keeps 0.5.
    const float shownAlpha = options.highContrast && highContrastAlpha >= 0 ? highContrastAlpha : alpha;
    const auto paint = [shownAlpha](const std::vector<Engine::Handle<Engine::Graphic>>& graphics, Engine::Color color) {
        // Replaces the scheme's own alpha, on the local copy only.
        color.a = shownAlpha;
        for (const auto& graphic : graphics)
            if (Engine::Graphic* target = graphic.Get())
                target->color = color;
    };
    paint(primaryColorGraphics, PrimaryInForce(*option, options));
    paint(secondaryColorGraphics, SecondaryInForce(*option, options));
}

}  // namespace Keyloom::Settings::Colors
