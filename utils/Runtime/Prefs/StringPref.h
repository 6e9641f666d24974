#pragma once
// A string preference: the store's own string, unchanged (PrefsExtras::SetString /
// GetOptionalString). Its value may be none, which is also its default: a read yields none
// exactly when the store holds no string under the key (and the default is none).
//
// The store cannot hold "none": writing none stores the empty string, which reads back as ""
// (the write is not a change, since the old value was none too, when nothing was stored).

#include "utils/Runtime/Prefs/PrefsValue.h"

#include <optional>
#include <string>

namespace Ostrel::Utils::Prefs {

class StringPref final : public PrefsValue<std::optional<std::string>> {
public:
    explicit StringPref(std::string key, std::optional<std::string> defaultValue = std::nullopt);

protected:
    void SetValue(std::string_view key, const std::optional<std::string>& value) override;
    std::optional<std::string> GetValue(std::string_view key, const std::optional<std::string>& defaultValue) const override;
};

}  // namespace Ostrel::Utils::Prefs
