#pragma once
// The player's accessibility settings: letters told apart without red-green vision, a mark for
// each letter state that needs no colour, high contrast, reduced motion and the size of the
// terminal's and the dialogs' texts. Each is stored under a key of its own the moment it changes
// and read back when the scene is created.
//
// The settings in force (Current) are announced through OnChanged, like the colour scheme: every
// part that draws a letter state, a text or a movement is handed the settings when the scene is
// assembled, listens while it is enabled (Follow) and catches up with Current when it is enabled
// again. A part handed none draws as the defaults say.
//
// Stored values: a switch is the store's integer 1 (on) or 0 (off), as BoolPref writes it; the
// text size is 0, 1 or 2 (normal, large, larger). Anything else under a key is refused with a
// warning naming the key and the value, and the default is used (the stored value is left as it
// is until the player changes the setting). With nothing stored, reduced motion and high contrast
// follow what the player asked the system for (Engine::Platform), where the system says.

#include <functional>
#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace Keyloom::Settings {

enum class TextSize { Normal = 0, Large = 1, Larger = 2 };

struct AccessibilityOptions {
    bool colorBlind = false;
    // The player's own switch of the letter-state marks.
    bool letterCue = false;
    bool highContrast = false;
    bool reducedMotion = false;
    TextSize textSize = TextSize::Normal;

    // The marks show in colour-blind mode whatever their own switch says.
    bool ShowsLetterCue() const { return colorBlind || letterCue; }
    // 1, 1.25 or 1.5: what the terminal's and the dialogs' font sizes are multiplied by.
    float TextScale() const;

    friend bool operator==(const AccessibilityOptions&, const AccessibilityOptions&) = default;
};

class AccessibilitySettings : public Engine::Component {
public:
    static constexpr std::string_view ColorBlindKey = "AccessibilitySettings.ColorBlind";
    static constexpr std::string_view LetterCueKey = "AccessibilitySettings.LetterCue";
    static constexpr std::string_view HighContrastKey = "AccessibilitySettings.HighContrast";
    static constexpr std::string_view ReducedMotionKey = "AccessibilitySettings.ReducedMotion";
    static constexpr std::string_view TextSizeKey = "AccessibilitySettings.TextSize";

    const AccessibilityOptions& Current() const { return _current; }
    Engine::Event<const AccessibilityOptions&> OnChanged;

    // The options in force of `settings`; the defaults without any.
    static const AccessibilityOptions& CurrentOf(const AccessibilitySettings* settings);
    // Runs `apply` with the options in force now and again on every change of `settings`, for as
    // long as the subscription it returns lives; once with the defaults without settings.
    [[nodiscard]] static Engine::Subscription Follow(AccessibilitySettings* settings,
                                                     const std::function<void(const AccessibilityOptions&)>& apply);

    // "normal", "large", "larger".
    static std::string_view TextSizeName(TextSize size);

    // Each stores its setting and applies it at once.
    void SetColorBlind(bool on);
    void SetLetterCue(bool on);
    void SetHighContrast(bool on);
    void SetReducedMotion(bool on);
    void SetTextSize(TextSize size);
    // Normal, large, larger, then normal again.
    void NextTextSize();

protected:
    void OnCreated() override;

private:
    void SetSwitch(std::string_view key, bool AccessibilityOptions::*field, bool on);
    void Apply(const AccessibilityOptions& options);

    AccessibilityOptions _current;
};

}  // namespace Keyloom::Settings
