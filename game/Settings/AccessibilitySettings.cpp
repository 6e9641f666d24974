/*
 * Loads the options from the stored preferences, keeps the set in force in _current and hands
 * changes to listeners. A change takes one path: the setter stores its value, copies _current,
 * alters one field and calls Apply, which is also how the loaded options come into force. A stored
 * value that is in range wins; otherwise a switch takes the system's preference if one was given,
 * and else is off.
 */
#include "game/Settings/AccessibilitySettings.h"

#include <climits>
#include <optional>
#include <string>

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Platform/Platform.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"

namespace Keyloom::Settings {

namespace {

using Ostrel::Utils::Prefs::PrefsExtras;

// No stored integer is this one; the store answers it for a key that holds none.
constexpr int Unset = INT_MIN;

// The stored integer under `key` when it is one of 0..`highest`; none when nothing is stored or
// what is stored is refused (with a warning).
std::optional<int> ReadStored(std::string_view key, int highest)
{
    const int value = PrefsExtras::GetInt(key, Unset);
    if (value == Unset)
        return std::nullopt;
    // A switch passes 1 as highest, so a stored 2 is refused there, yet it is a valid text size,
    // where highest is 2.
    if (value < 0 || value > highest) {
        Ostrel::Utils::DebugX::LogWarning("The stored setting " + std::string(key) + " is " + std::to_string(value) +
                                          ", which is not one of 0.." + std::to_string(highest) + "; using its default.");
        return std::nullopt;
    }
    return value;
}

bool ReadSwitch(std::string_view key, std::optional<bool> fallback)
{
    // Tests presence, so a stored 0 counts as the player's choice and keeps the switch off even
    // when the system asks for it.
    if (const auto stored = ReadStored(key, 1))
        return *stored == 1;
    return fallback.value_or(false);
}

}  // namespace

float AccessibilityOptions::TextScale() const
{
    switch (textSize) {
    case TextSize::Large:
        return 1.25f;
    case TextSize::Larger:
        return 1.5f;
    case TextSize::Normal:
        break;
    }
    return 1;
}

std::string_view AccessibilitySettings::TextSizeName(TextSize size)
{
    switch (size) {
    case TextSize::Large:
        return "large";
    case TextSize::Larger:
        return "larger";
    case TextSize::Normal:
        break;
    }
    return "normal";
}

void AccessibilitySettings::OnCreated()
{
    std::optional<bool> systemMotion;
    std::optional<bool> systemContrast;
    // Without a platform both stay empty, and ReadSwitch falls back to off.
    if (Engine::Services::HasPlatform()) {
        systemMotion = Engine::Services::GetPlatform().PrefersReducedMotion();
        systemContrast = Engine::Services::GetPlatform().PrefersHighContrast();
    }
    AccessibilityOptions options;
    options.colorBlind = ReadSwitch(ColorBlindKey, std::nullopt);
    options.letterCue = ReadSwitch(LetterCueKey, std::nullopt);
    options.highContrast = ReadSwitch(HighContrastKey, systemContrast);
    options.reducedMotion = ReadSwitch(ReducedMotionKey, systemMotion);
    // The bound of 2 keeps the cast on a declared TextSize; it must grow with the enum, as must
    // the 3 in NextTextSize.
    options.textSize = static_cast<TextSize>(ReadStored(TextSizeKey, 2).value_or(0));
    Apply(options);
}

const AccessibilityOptions& AccessibilitySettings::CurrentOf(const AccessibilitySettings* settings)
{
    // Static, because the caller gets a reference that must outlive this call.
    static const AccessibilityOptions defaults;
    return settings ? settings->Current() : defaults;
}

Engine::Subscription AccessibilitySettings::Follow(AccessibilitySettings* settings,
                                                   const std::function<void(const AccessibilityOptions&)>& apply)
{
    Engine::Subscription subscription;
    if (settings)
        subscription = settings->OnChanged.SubscribeScoped(apply);
    apply(CurrentOf(settings));
    return subscription;
}

void AccessibilitySettings::SetSwitch(std::string_view key, bool AccessibilityOptions::*field, bool on)
{
    PrefsExtras::SetBool(key, on);
    AccessibilityOptions options = _current;
    options.*field = on;
    Apply(options);
}

void AccessibilitySettings::SetColorBlind(bool on) { SetSwitch(ColorBlindKey, &AccessibilityOptions::colorBlind, on); }

void AccessibilitySettings::SetLetterCue(bool on) { SetSwitch(LetterCueKey, &AccessibilityOptions::letterCue, on); }

void AccessibilitySettings::SetHighContrast(bool on) { SetSwitch(HighContrastKey, &AccessibilityOptions::highContrast, on); }

void AccessibilitySettings::SetReducedMotion(bool on) { SetSwitch(ReducedMotionKey, &AccessibilityOptions::reducedMotion, on); }

void AccessibilitySettings::SetTextSize(TextSize size)
{
    PrefsExtras::SetEnum(TextSizeKey, size);
    AccessibilityOptions options = _current;
    options.textSize = size;
    Apply(options);
}

void AccessibilitySettings::NextTextSize()
{
    // From Larger, (2 + 1) % 3 gives 0, which is Normal.
    SetTextSize(static_cast<TextSize>((static_cast<int>(_current.textSize) + 1) % 3));
}

// Stores the options before raising the event, because a listener may read Current instead of the
// argument, as ColorListenerUI does. The event is raised even when nothing differs from before.
void AccessibilitySettings::Apply(const AccessibilityOptions& options)
{
    _current = options;
    GetScene().Tweens().SetInstant(options.reducedMotion);
    OnChanged.Raise(_current);
}

}  // namespace Keyloom::Settings
