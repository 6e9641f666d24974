#pragma once
// The date and time of the preference values and its stored text.
//
// A DateTime is an instant in UTC to the second (a std::chrono::system_clock time point, the
// same type as std::chrono::sys_seconds). Its stored text is its UTC clock reading in the
// invariant pattern "MM/dd/yyyy HH:mm:ss": two-digit month, day, 24-hour hour, minute and second,
// four-digit year, no zone designator. Formatting and parsing are written here, not taken from
// the C library or <chrono>'s parse, so that they never depend on the process's time zone or
// locale and are the same on every standard library.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrel::Utils::Prefs {

using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::seconds>;

// A broken-down UTC clock reading.
struct CivilDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..days of the month
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;

    friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

class PrefsDate {
public:
    // Year 1, January 1, 00:00:00 UTC: the default of DatePref.
    static DateTime Zero();

    static DateTime FromCivil(const CivilDateTime& civil);
    static CivilDateTime ToCivil(DateTime time);

    // "MM/dd/yyyy HH:mm:ss" of the UTC reading. The pattern has four year digits, so only years
    // 1 to 9999 have a stored form; any other raises std::out_of_range.
    static std::string Format(DateTime time);

    // Reads the pattern Format writes, as a UTC reading. Also accepted: one-digit month, day and
    // hour (as older writers and hand edits produce), and the date alone (midnight). Anything else,
    // including an impossible date (02/30/2024) and surrounding blanks, yields none.
    static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace Ostrel::Utils::Prefs
