/*
 * Connects an integer preference to the store: the reads and writes of PrefsValue reach these two
 * overrides, which pass them to PrefsExtras unconverted.
 */
#include "utils/Runtime/Prefs/IntPref.h"

#include "utils/Runtime/Prefs/PrefsExtras.h"

namespace Ostrel::Utils::Prefs {

IntPref::IntPref(std::string key, int defaultValue) : PrefsValue(std::move(key), defaultValue) {}

void IntPref::SetValue(std::string_view key, const int& value) { PrefsExtras::SetInt(key, value); }

int IntPref::GetValue(std::string_view key, const int& defaultValue) const { return PrefsExtras::GetInt(key, defaultValue); }

}  // namespace Ostrel::Utils::Prefs
