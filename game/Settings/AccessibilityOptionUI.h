#pragma once
// One row of the accessibility settings: a button that flips its switch (or, for the text size,
// steps to the next size) and a text that shows the value in force. The row follows the settings
// while enabled, so it is right whenever the screen shows and when another row changes it: the
// letter marks show on, and take no taps, while colour-blind letters are on (which turn them on);
// the row is then drawn faint (through a panel group on its object, if it has one) and the
// keyboard focus names the reason.

#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Settings/AccessibilitySettings.h"

namespace Keyloom::Settings {

class AccessibilityOptionUI : public Engine::Component {
public:
    enum class Setting { ColorBlind, LetterCue, HighContrast, ReducedMotion, TextSize };
    static constexpr const char* UnavailableLetterCue = "LETTER MARKS: on with colour-blind letters";
    static constexpr float UnavailableAlpha = 0.45f;

    // Scene settings.
    Setting setting = Setting::ColorBlind;
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Label> valueText;
    Engine::Handle<AccessibilitySettings> settings;

    // Whether a switch is on; none for the text size, which is not a switch.
    static std::optional<bool> IsOn(Setting setting, const AccessibilityOptions& options);
    // "[X]" / "[ ]" for a switch, "NORMAL" / "LARGE" / "LARGER" for the text size.
    static std::string ValueText(Setting setting, const AccessibilityOptions& options);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { _subscription.Reset(); }

private:
    void OnClicked();
    void Show(const AccessibilityOptions& options);

    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Settings
