#pragma once
// An integer preference: the store's own integer (PrefsExtras::SetInt / GetInt); default 0.

#include "utils/Runtime/Prefs/PrefsValue.h"

namespace Ostrel::Utils::Prefs {

class IntPref final : public PrefsValue<int> {
public:
    explicit IntPref(std::string key, int defaultValue = 0);

protected:
    void SetValue(std::string_view key, const int& value) override;
    int GetValue(std::string_view key, const int& defaultValue) const override;
};

}  // namespace Ostrel::Utils::Prefs
