#include "utils/Runtime/Prefs/DefaultStorageService.h"

#include "engine/Core/Services.h"

namespace Ostrel::Utils::Prefs {

void DefaultStorageService::SetInt(std::string_view key, int value) { Engine::Services::Preferences().SetInt(key, value); }

int DefaultStorageService::GetInt(std::string_view key, int defaultValue) const
{
    return Engine::Services::Preferences().GetInt(key, defaultValue);
}

void DefaultStorageService::SetString(std::string_view key, std::string_view value)
{
    Engine::Services::Preferences().SetString(key, value);
}

std::optional<std::string> DefaultStorageService::GetString(std::string_view key,
                                                            const std::optional<std::string>& defaultValue) const
{
    const Engine::PreferenceStore& store = Engine::Services::Preferences();
    if (defaultValue)
        return store.GetString(key, *defaultValue);
    // The engine's store takes a string default, so "none" is found out with two reads: a stored
    // string comes back from both, nothing stored comes back as each call's own default. A key
    // holding an integer or a float counts as holding no string, as the store's contract says,
    // which HasKey alone could not tell.
    std::string value = store.GetString(key, "");
    if (!value.empty())
        return value;
    if (store.GetString(key, "-") == "-")
        return std::nullopt;
    return value;
}

void DefaultStorageService::SetFloat(std::string_view key, float value)
{
    Engine::Services::Preferences().SetFloat(key, value);
}

float DefaultStorageService::GetFloat(std::string_view key, float defaultValue) const
{
    return Engine::Services::Preferences().GetFloat(key, defaultValue);
}

void DefaultStorageService::Save() { Engine::Services::Preferences().Save(); }

void DefaultStorageService::BeginTransaction()
{
    if (Engine::Services::HasPreferences())
        Engine::Services::Preferences().BeginTransaction();
}

void DefaultStorageService::CommitTransaction()
{
    if (Engine::Services::HasPreferences())
        Engine::Services::Preferences().CommitTransaction();
}

void DefaultStorageService::RollbackTransaction() noexcept
{
    if (Engine::Services::HasPreferences())
        Engine::Services::Preferences().RollbackTransaction();
}

}  // namespace Ostrel::Utils::Prefs
