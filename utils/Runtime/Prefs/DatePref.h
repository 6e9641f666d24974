#pragma once
// A date-and-time preference: a string holding the UTC reading as "MM/dd/yyyy HH:mm:ss"
// (PrefsExtras::SetUtc / GetUtc); default the zero date, year 1, January 1, 00:00:00 UTC. Text
// that is empty or not a date reads as the default, without an error.

#include "utils/Runtime/Prefs/PrefsDate.h"
#include "utils/Runtime/Prefs/PrefsValue.h"

namespace Ostrel::Utils::Prefs {

class DatePref final : public PrefsValue<DateTime> {
public:
    explicit DatePref(std::string key);
    DatePref(std::string key, DateTime defaultValue);

protected:
    void SetValue(std::string_view key, const DateTime& value) override;
    DateTime GetValue(std::string_view key, const DateTime& defaultValue) const override;
};

}  // namespace Ostrel::Utils::Prefs
