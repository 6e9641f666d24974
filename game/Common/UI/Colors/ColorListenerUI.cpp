/*
 * Paints two lists of graphics from a colour option, through the same handler for an announced
 * change and for the option current on enabling.
 */
#include "game/Common/UI/Colors/ColorListenerUI.h"

namespace Keyloom::Common::UI::Colors {

void ColorListenerUI::OnEnabled()
{
    _subscription = UIColorsManager::OnColorSchemeChanged.SubscribeScoped(
        [this](const UIColorsManager::OptionPtr& option) { OnColorSchemeChanged(option); });
    OnColorSchemeChanged(UIColorsManager::CurrentOption());
}

void ColorListenerUI::OnColorSchemeChanged(const UIColorsManager::OptionPtr& option)
{
    // Without an option the graphics keep the colours they have.
    if (!option)
        return;
    const auto paint = [this](const std::vector<Engine::Handle<Engine::Graphic>>& graphics, Engine::Color color) {
        // The colour is a by-value copy, so replacing its opacity leaves the shared option
        // unchanged.
        color.a = alpha;
        for (const auto& graphic : graphics)
            if (Engine::Graphic* target = graphic.Get())
                target->color = color;
    };
    paint(primaryColorGraphicS, option->PrimaryColor);
    // Painted second, so a graphic in both lists ends up in the secondary colour.
    paint(secondaryColorGraphicS, option->SecondaryColor);
}

}  // namespace Keyloom::Common::UI::Colors
