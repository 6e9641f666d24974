#include "game/Settings/AccessibilityOptionUI.h"

#include <algorithm>
#include <string>

namespace Keyloom::Settings {

std::string AccessibilityOptionUI::ValueText(Setting setting, const AccessibilityOptions& options)
{
    bool on = false;
    switch (setting) {
    case Setting::ColorBlind: on = options.colorBlind; break;
    case Setting::LetterCue: on = options.ShowsLetterCue(); break;
    case Setting::HighContrast: on = options.highContrast; break;
    case Setting::ReducedMotion: on = options.reducedMotion; break;
    case Setting::TextSize: {
        std::string name(AccessibilitySettings::TextSizeName(options.textSize));
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(c - 'a' + 'A'); });
        return name;
    }
    }
    return on ? "[X]" : "[ ]";
}

void AccessibilityOptionUI::OnCreated()
{
    if (Engine::Button* target = button.Get())
        target->OnClicked.Subscribe([this] { OnClicked(); });
}

void AccessibilityOptionUI::OnEnabled()
{
    _subscription = AccessibilitySettings::OnChanged.SubscribeScoped([this](const AccessibilityOptions& options) { Show(options); });
    Show(AccessibilitySettings::Current());
}

void AccessibilityOptionUI::OnClicked()
{
    AccessibilitySettings* target = settings.Get();
    if (!target)
        return;
    const AccessibilityOptions& options = AccessibilitySettings::Current();
    switch (setting) {
    case Setting::ColorBlind: target->SetColorBlind(!options.colorBlind); break;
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
    if (Engine::Button* target = button.Get(); target && setting == Setting::LetterCue)
        target->interactable = !options.colorBlind;
}

}  // namespace Keyloom::Settings
