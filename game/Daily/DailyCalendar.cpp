/*
 * Converts between calendar dates, text and day numbers, and reads the local clock. Dates pass
 * through a count of days since 1970-01-01; a day number is the difference between two such
 * counts, and DateOfDay runs the same arithmetic backwards. Only LocalToday and
 * SecondsToLocalMidnight depend on the clock and time zone.
 */
#include "game/Daily/DailyCalendar.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace Keyloom::Daily {

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Refuses signs and blanks, which a library conversion might accept. Parse passes at most four
// characters, so the value cannot overflow.
std::optional<int> Digits(std::string_view text)
{
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

std::optional<CalendarDate> DailyCalendar::Parse(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = Digits(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2));
    const auto day = Digits(text.substr(8, 2));
    // The month's range is tested before DaysInMonth, which uses the month as an array index.
    if (!year || !month || !day || *year < 1970 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

std::string DailyCalendar::Format(const CalendarDate& date)
{
    return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

std::int64_t DailyCalendar::DaysSinceEpoch(const CalendarDate& date)
{
    // Days from civil: the year is counted from March, so the leap day ends it.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Rounds down for negative years too: y = -1 gives (-1 - 399) / 400 = -1, where plain division
    // would give 0 and a negative yearOfEra.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months count from March as 0, so 1 March is day 0 and 1 January is (153 * 10 + 2) / 5 = 306.
    const std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 2026-01-01: era 5, yearOfEra 25 and dayOfEra 9125 + 6 - 0 + 306 = 9437 give 730485 +
    // 9437 - 719468 = 20454.
    return era * 146097 + dayOfEra - 719468;
}

std::int32_t DailyCalendar::DayNumber(const CalendarDate& date)
{
    const std::int64_t days = DaysSinceEpoch(date) - DaysSinceEpoch(FirstDay);
    // The clamp keeps a far-off date from wrapping to a wrong sign in the narrowing cast.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(days, INT32_MIN, INT32_MAX));
}

CalendarDate DailyCalendar::DateOfDay(std::int32_t day)
{
    // Civil from days, the inverse of DaysSinceEpoch.
    const std::int64_t z = DaysSinceEpoch(FirstDay) + day + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // The leap days are taken out before dividing by 365. Day 31 has dayOfEra 9468, so (9468 - 6)
    // / 365 = 25, dayOfYear 337 and monthFromMarch 11, which comes out as 2026-02-01.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CalendarDate{year, month, dayOfMonth};
}

CalendarDate DailyCalendar::LocalToday()
{
    const std::tm local = LocalNow();
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::int64_t DailyCalendar::SecondsToLocalMidnight()
{
    const std::tm local = LocalNow();
    // A leap second, reported as 60, counts as 59, so at least one second is left.
    const std::int64_t elapsed = local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
    return 24 * 3600 - elapsed;
}

std::string DailyCalendar::DailyName(std::int32_t day) { return fmt::format("DAILY #{}", day); }

}  // namespace Keyloom::Daily
