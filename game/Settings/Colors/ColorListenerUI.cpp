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
    _subscription = UIColorsManager::OnColorSchemeChanged.SubscribeScoped(
        [this](const UIColorsManager::OptionPtr& option) { OnColorSchemeChanged(option); });
    _settingsSubscription = Settings::AccessibilitySettings::OnChanged.SubscribeScoped(
        [this](const Settings::AccessibilityOptions&) { OnColorSchemeChanged(UIColorsManager::CurrentOption()); });
    OnColorSchemeChanged(UIColorsManager::CurrentOption());
}

void ColorListenerUI::OnColorSchemeChanged(const UIColorsManager::OptionPtr& option)
{
    if (!option)
        return;
    const float shownAlpha = Settings::AccessibilitySettings::Current().highContrast && highContrastAlpha >= 0 ? highContrastAlpha : alpha;
    const auto paint = [shownAlpha](const std::vector<Engine::Handle<Engine::Graphic>>& graphics, Engine::Color color) {
        color.a = shownAlpha;
        for (const auto& graphic : graphics)
            if (Engine::Graphic* target = graphic.Get())
                target->color = color;
    };
    paint(primaryColorGraphics, PrimaryInForce(*option));
    paint(secondaryColorGraphics, SecondaryInForce(*option));
}

}  // namespace Keyloom::Settings::Colors
