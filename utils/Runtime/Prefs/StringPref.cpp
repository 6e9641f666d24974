/*
 * Passes an optional string between PrefsValue and PrefsExtras, turning none into empty text on
 * the way in.
 */
#include "utils/Runtime/Prefs/StringPref.h"

#include "utils/Runtime/Prefs/PrefsExtras.h"

namespace Ostrel::Utils::Prefs {

StringPref::StringPref(std::string key, std::optional<std::string> defaultValue)
    : PrefsValue(std::move(key), std::move(defaultValue))
{
}

void StringPref::SetValue(std::string_view key, const std::optional<std::string>& value)
{
    PrefsExtras::SetString(key, value ? std::string_view(*value) : std::string_view());
}

std::optional<std::string> StringPref::GetValue(std::string_view key, const std::optional<std::string>& defaultValue) const
{
    // The optional form of the read is needed here: GetString returns a plain string and could not
    // report none.
    return PrefsExtras::GetOptionalString(key, defaultValue);
}

}  // namespace Ostrel::Utils::Prefs
