/*
 * Binds the generic preference to dates: both overrides use the UTC pair of PrefsExtras, so
 * writing and reading must keep to the same text form.
 */
#include "utils/Runtime/Prefs/DatePref.h"

#include "utils/Runtime/Prefs/PrefsExtras.h"

namespace Ostrel::Utils::Prefs {

DatePref::DatePref(std::string key) : PrefsValue(std::move(key), PrefsDate::Zero()) {}

// Replaces the zero date as the default.
DatePref::DatePref(std::string key, DateTime defaultValue) : PrefsValue(std::move(key), defaultValue) {}

void DatePref::SetValue(std::string_view key, const DateTime& value) { PrefsExtras::SetUtc(key, value); }

DateTime DatePref::GetValue(std::string_view key, const DateTime& defaultValue) const
{
    return PrefsExtras::GetUtc(key, defaultValue);
}

}  // namespace Ostrel::Utils::Prefs
