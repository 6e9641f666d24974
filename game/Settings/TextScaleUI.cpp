/*
 * Scales the label from a remembered base size, not from its present size, so changes of scale do
 * not build up: base 20 at 1.5 gives 30, and at 1 gives 20 again.
 */
#include "game/Settings/TextScaleUI.h"

#include "engine/Core/SceneObject.h"

namespace Keyloom::Settings {

void TextScaleUI::OnCreated()
{
    _label = Object().GetComponent<Engine::Label>();
    // A base size already set above zero wins over the label's own.
    if (Engine::Label* label = _label.Get(); label && baseFontSize <= 0)
        baseFontSize = label->fontSize;
}

void TextScaleUI::OnEnabled()
{
    _subscription =
        AccessibilitySettings::Follow(accessibility.Get(), [this](const AccessibilityOptions& options) { Apply(options); });
}

void TextScaleUI::Apply(const Settings::AccessibilityOptions& options)
{
    if (Engine::Label* label = _label.Get(); label && baseFontSize > 0)
        label->fontSize = baseFontSize * options.TextScale();
}

}  // namespace Keyloom::Settings
