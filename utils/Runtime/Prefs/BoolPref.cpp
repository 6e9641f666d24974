/*
 * Binds the generic preference to booleans: the constructor hands key and default to PrefsValue,
 * and the two overrides pass reads and writes to PrefsExtras.
 */
#include "utils/Runtime/Prefs/BoolPref.h"

#include "utils/Runtime/Prefs/PrefsExtras.h"

namespace Ostrel::Utils::Prefs {

BoolPref::BoolPref(std::string key, bool defaultValue) : PrefsValue(std::move(key), defaultValue) {}

void BoolPref::SetValue(std::string_view key, const bool& value) { PrefsExtras::SetBool(key, value); }

bool BoolPref::GetValue(std::string_view key, const bool& defaultValue) const
{
    return PrefsExtras::GetBool(key, defaultValue);
}

}  // namespace Ostrel::Utils::Prefs
