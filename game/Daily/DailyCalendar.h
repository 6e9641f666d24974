#pragma once
// The calendar of the daily password. Every player on the same local calendar day plays the same
// day number: the days since 2026-01-01, the game's first day. An earlier date (a clock set
// wrong, a phone that lost its time) has a negative number and no daily. Dates are plain
// proleptic Gregorian dates; the time zone only enters through LocalToday.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Keyloom::Daily {

struct CalendarDate {
    int year = 2026;
    int month = 1;
    int day = 1;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

class DailyCalendar {
public:
    static constexpr CalendarDate FirstDay{2026, 1, 1};

    // Exactly "YYYY-MM-DD" with a real date (leap years included), years 1970 to 9999; nothing for
    // anything else.
    static std::optional<CalendarDate> Parse(std::string_view text);
    static std::string Format(const CalendarDate& date);

    // Days from 1970-01-01 (negative before it).
    static std::int64_t DaysSinceEpoch(const CalendarDate& date);
    // Days since FirstDay: negative before it, when there is no daily.
    static std::int32_t DayNumber(const CalendarDate& date);
    // The name a daily goes by where it is played and on its summary: "DAILY #12" for day 12.
    static std::string DailyName(std::int32_t day);
    // The date of day number `day`, the inverse of DayNumber.
    static CalendarDate DateOfDay(std::int32_t day);

    // The player's local date and the seconds left until the local midnight that ends it.
    static CalendarDate LocalToday();
    static std::int64_t SecondsToLocalMidnight();
};

}  // namespace Keyloom::Daily
