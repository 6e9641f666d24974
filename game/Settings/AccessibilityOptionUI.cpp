/*
 * Drives one settings row in both directions: a click changes the shared AccessibilitySettings,
 * and the announcement that follows redraws the row. The click handler does not touch the label or
 * button itself, so Show is the one place where the row's look is decided. Which option the row
 * stands for comes from the setting field, and the static helpers turn it into a switch state or a
 * text.
 */
#include "game/Settings/AccessibilityOptionUI.h"

#include <string>

#include "engine/Core/Ascii.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/PanelGroup.h"

namespace Keyloom::Settings {

std::optional<bool> AccessibilityOptionUI::IsOn(Setting setting, const AccessibilityOptions& options)
{
    switch (setting) {
    case Setting::ColorBlind: return options.colorBlind;
    case Setting::LetterCue: return options.ShowsLetterCue();
    case Setting::HighContrast: return options.highContrast;
    case Setting::ReducedMotion: return options.reducedMotion;
    case Setting::TextSize: break;
    }
    return std::nullopt;
}

std::string AccessibilityOptionUI::ValueText(Setting setting, const AccessibilityOptions& options)
{
    // Tests whether there is a value, not what it is: a switch that is off still gives "[ ]", and
    // only the text size falls through to its name.
    if (const std::optional<bool> on = IsOn(setting, options))
        return *on ? "[X]" : "[ ]";
    return Engine::Ascii::ToUpper(AccessibilitySettings::TextSizeName(options.textSize));
}

void AccessibilityOptionUI::OnCreated()
{
    if (Engine::Button* target = button.Get())
        target->OnClicked.Subscribe([this] { OnClicked(); });
}

void AccessibilityOptionUI::OnEnabled()
{
    // Follow calls Show before it returns, so the row is drawn even without settings, then with
    // the defaults.
    _subscription = AccessibilitySettings::Follow(settings.Get(), [this](const AccessibilityOptions& options) { Show(options); });
}

void AccessibilityOptionUI::OnClicked()
{
    AccessibilitySettings* target = settings.Get();
    if (!target)
        return;
    const AccessibilityOptions& options = target->Current();
    switch (setting) {
    case Setting::ColorBlind: target->SetColorBlind(!options.colorBlind); break;
    // Flips the player's own switch, not ShowsLetterCue, which stays true under colour-blind
    // letters whatever this switch holds.
    case Setting::LetterCue: target->SetLetterCue(!options.letterCue); break;
    case Setting::HighContrast: target->SetHighContrast(!options.highContrast); break;
    case Setting::ReducedMotion: target->SetReducedMotion(!options.reducedMotion); break;
    case Setting::TextSize: target->NextTextSize(); break;
    }
}

void AccessibilityOptionUI::Show(const AccessibilityOptions& options)
{
    if (Engine::Label* label = valueText.Get())
        label->text = ValueText(setting, options);
    Engine::Button* target = button.Get();
    if (!target)
        return;
    // A screen reader hears a switch's state as the button's pressed state, not only as "[X]".
    target->pressed = IsOn(setting, options);
    if (setting == Setting::LetterCue) {
        // Colour-blind letters bring the marks with them: the switch is then out of reach, drawn
        // faint, and the focus says why.
        target->interactable = !options.colorBlind;
        target->unavailableText = UnavailableLetterCue;
        if (Engine::PanelGroup* group = Object().GetComponent<Engine::PanelGroup>())
            group->alpha = options.colorBlind ? UnavailableAlpha : 1;
    }
}

}  // namespace Keyloom::Settings
