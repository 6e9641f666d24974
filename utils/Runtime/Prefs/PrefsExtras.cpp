#include "utils/Runtime/Prefs/PrefsExtras.h"

#include "engine/Core/Services.h"

namespace Ostrel::Utils::Prefs {
namespace {

Engine::PreferenceStore& Store() { return Engine::Services::Preferences(); }

}  // namespace

std::optional<Engine::PreferenceKind> PrefsExtras::KindOf(std::string_view key) { return Store().KindOf(key); }

void PrefsExtras::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int PrefsExtras::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

void PrefsExtras::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string PrefsExtras::GetString(std::string_view key, std::string_view defaultValue)
{
    return Store().GetString(key, defaultValue);
}

std::optional<std::string> PrefsExtras::GetOptionalString(std::string_view key,
                                                          const std::optional<std::string>& defaultValue)
{
    const Engine::PreferenceStore& store = Store();
    if (store.KindOf(key) != Engine::PreferenceKind::String)
        return defaultValue;
    return store.GetString(key, "");
}

void PrefsExtras::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float PrefsExtras::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }

void PrefsExtras::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
bool PrefsExtras::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

void PrefsExtras::SetUtc(std::string_view key, DateTime value) { SetString(key, PrefsDate::Format(value)); }

// GetUtc used to parse the stored reading as local time and convert it to UTC,
// while SetUtc stored the UTC reading unconverted: on a machine whose zone is not UTC every round
// trip moved the instant by the zone's offset (12:00 UTC written in UTC+9 read back as 03:00 UTC).
// Since SetUtc has only ever written UTC readings, reading them as UTC is exact for new and old
// strings alike, and the result no longer depends on the machine's zone.
DateTime PrefsExtras::GetUtc(std::string_view key, DateTime defaultValue)
{
    const std::string text = GetString(key, "");
    if (text.empty())
        return defaultValue;
    return PrefsDate::Parse(text).value_or(defaultValue);
}

void PrefsExtras::Save() { Store().Save(); }

}  // namespace Ostrel::Utils::Prefs
