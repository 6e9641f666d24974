#pragma once
// A boolean preference: the store's integer, 1 for true and 0 for false; only a stored 1 reads as
// true (PrefsExtras::SetBool / GetBool); default false.

#include "utils/Runtime/Prefs/PrefsValue.h"

namespace Ostrel::Utils::Prefs {

class BoolPref final : public PrefsValue<bool> {
public:
    explicit BoolPref(std::string key, bool defaultValue = false);

protected:
    void SetValue(std::string_view key, const bool& value) override;
    bool GetValue(std::string_view key, const bool& defaultValue) const override;
};

}  // namespace Ostrel::Utils::Prefs
