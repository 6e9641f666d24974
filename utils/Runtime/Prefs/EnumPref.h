#pragma once
// An enumeration preference (PrefsExtras::SetEnum / GetEnum): the store's integer holding the
// enumerator's underlying value; default T's zero value. Any stored integer reads back as the
// enumerator with that value, whether or not the enumeration names it.

#include "utils/Runtime/Prefs/PrefsExtras.h"
#include "utils/Runtime/Prefs/PrefsValue.h"

#include <type_traits>

namespace Ostrel::Utils::Prefs {

template <typename T>
    requires std::is_enum_v<T>
class EnumPref final : public PrefsValue<T> {
public:
    explicit EnumPref(std::string key, T defaultValue = T{}) : PrefsValue<T>(std::move(key), defaultValue) {}

protected:
    void SetValue(std::string_view key, const T& value) override { PrefsExtras::SetEnum(key, value); }
    T GetValue(std::string_view key, const T& defaultValue) const override { return PrefsExtras::GetEnum(key, defaultValue); }
};

}  // namespace Ostrel::Utils::Prefs
