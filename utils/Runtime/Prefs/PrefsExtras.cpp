#include "utils/Runtime/Prefs/PrefsExtras.h"

#include "utils/Runtime/Prefs/DefaultStorageService.h"

namespace Ostrel::Utils::Prefs {
namespace {

struct StorageState {
    std::unique_ptr<DefaultStorageService> defaultService = std::make_unique<DefaultStorageService>();
    std::shared_ptr<Interfaces::IPrefsStorageService> installed;
};

// Created on the first use of PrefsExtras.
StorageState& State()
{
    static StorageState state;
    return state;
}

}  // namespace

Interfaces::IPrefsStorageService& PrefsExtras::StorageService()
{
    StorageState& state = State();
    if (state.installed)
        return *state.installed;
    return *state.defaultService;
}

void PrefsExtras::SetStorageService(std::shared_ptr<Interfaces::IPrefsStorageService> service)
{
    State().installed = std::move(service);
}

std::shared_ptr<Interfaces::IPrefsStorageService> PrefsExtras::InstalledStorageService() { return State().installed; }

void PrefsExtras::SetInt(std::string_view key, int value) { StorageService().SetInt(key, value); }
int PrefsExtras::GetInt(std::string_view key, int defaultValue) { return StorageService().GetInt(key, defaultValue); }

void PrefsExtras::SetString(std::string_view key, std::string_view value) { StorageService().SetString(key, value); }

std::string PrefsExtras::GetString(std::string_view key, std::string_view defaultValue)
{
    return StorageService().GetString(key, std::string(defaultValue)).value_or(std::string(defaultValue));
}

std::optional<std::string> PrefsExtras::GetOptionalString(std::string_view key,
                                                          const std::optional<std::string>& defaultValue)
{
    return StorageService().GetString(key, defaultValue);
}

void PrefsExtras::SetFloat(std::string_view key, float value) { StorageService().SetFloat(key, value); }
float PrefsExtras::GetFloat(std::string_view key, float defaultValue) { return StorageService().GetFloat(key, defaultValue); }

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

void PrefsExtras::Save() { StorageService().Save(); }

}  // namespace Ostrel::Utils::Prefs
