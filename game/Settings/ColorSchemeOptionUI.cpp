/*
 * Links one list entry to the scheme at its index in the manager: enabling the entry draws that
 * scheme's name and colours, and switching its toggle on hands the scheme to the manager. The
 * toggle subscription is made once, at creation.
 */
#include "game/Settings/ColorSchemeOptionUI.h"

#include "game/Settings/Colors/UIColorsManager.h"

namespace Keyloom::Settings {

void ColorSchemeOptionUI::OnCreated()
{
    if (Engine::Toggle* toggle = Toggle.Get())
        _subscription = toggle->OnValueChanged.SubscribeScoped([this](bool on) { OnToggleValueChanged(on); });
}

void ColorSchemeOptionUI::UpdateUI()
{
    auto* colors = colorsManager.Get();
    // The sign is tested before the cast, since -1 as a size_t would be a huge number.
    if (!colors || index < 0 || static_cast<std::size_t>(index) >= colors->ColorSchemeOptions.size())
        return;
    const auto& option = colors->ColorSchemeOptions[static_cast<std::size_t>(index)];
    if (option == colors->CurrentOption())
        if (Engine::Toggle* toggle = Toggle.Get())
            toggle->SetIsOn(true);
    for (const auto& graphic : primaryColorGraphics)
        if (Engine::Graphic* target = graphic.Get())
            target->color = option->PrimaryColor;
    for (const auto& graphic : secondaryColorGraphics)
        if (Engine::Graphic* target = graphic.Get())
            target->color = option->SecondaryColor;
    if (Engine::Label* label = nameText.Get())
        label->text = option->Name;
}

void ColorSchemeOptionUI::OnToggleValueChanged(bool on)
{
    auto* colors = colorsManager.Get();
    // Ignores switching off: otherwise the entry being left would put its own scheme back in
    // force.
    if (!on || !colors || index < 0 || static_cast<std::size_t>(index) >= colors->ColorSchemeOptions.size())
        return;
    colors->Set(colors->ColorSchemeOptions[static_cast<std::size_t>(index)]);
}

}  // namespace Keyloom::Settings
