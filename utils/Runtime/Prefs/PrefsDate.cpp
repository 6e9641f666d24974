/*
 * Converts between a count of UTC seconds since 1970, calendar fields and the stored text. Format
 * goes from seconds through ToCivil to fixed-width digits; Parse reads the digits, checks the
 * ranges and goes back through FromCivil. Both directions rest on a pair of day-count functions
 * that must stay exact inverses. Nothing here keeps state or consults a locale or time zone.
 */
#include "utils/Runtime/Prefs/PrefsDate.h"

#include <cstdint>
#include <stdexcept>

namespace Ostrel::Utils::Prefs {
namespace {

using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's
// days_from_civil / civil_from_days, valid far beyond the years 1..9999 used here).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before. 1970-01-01 gives y = 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. Without this the last day of a 400-year era,
    // doe 146096, would give year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be known to be 1..12.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Reads between `minDigits` and `maxDigits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& value)
{
    int digits = 0;
    value = 0;
    // Stops at maxDigits even if more digits follow; the caller's next separator or end check then
    // rejects the text. The callers ask for at most four digits, so value cannot overflow.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits >= minDigits;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected)
{
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

void AppendTwoDigits(std::string& out, int value)
{
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

DateTime PrefsDate::Zero() { return FromCivil({}); }

DateTime PrefsDate::FromCivil(const CivilDateTime& c)
{
    // The fields are not checked here; Parse checks them before it calls.
    const std::int64_t days = DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day));
    return DateTime(std::chrono::seconds(days * 86400 + c.hour * 3600 + c.minute * 60 + c.second));
}

CivilDateTime PrefsDate::ToCivil(DateTime time)
{
    const std::int64_t total = time.time_since_epoch().count();
    std::int64_t days = total / 86400;
    std::int64_t secondsOfDay = total % 86400;
    // Division truncates toward zero, so instants before 1970 need a borrow: -1 second gives day 0
    // and -1, which becomes day -1 and 86399, or 1969-12-31 23:59:59.
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        --days;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    CivilDateTime civil;
    civil.year = static_cast<int>(year);
    civil.month = static_cast<int>(month);
    civil.day = static_cast<int>(day);
    civil.hour = static_cast<int>(secondsOfDay / 3600);
    civil.minute = static_cast<int>(secondsOfDay / 60 % 60);
    civil.second = static_cast<int>(secondsOfDay % 60);
    return civil;
}

std::string PrefsDate::Format(DateTime time)
{
    const std::int64_t seconds = time.time_since_epoch().count();
    // Guard before converting to civil years so that huge values cannot overflow an int.
    constexpr std::int64_t first = -62135596800;  // 0001-01-01 00:00:00
    constexpr std::int64_t last = 253402300799;   // 9999-12-31 23:59:59
    if (seconds < first || seconds > last)
        throw std::out_of_range("PrefsDate::Format: only the years 1 to 9999 have a stored form");
    const CivilDateTime c = ToCivil(time);
    std::string text;
    text.reserve(19);
    AppendTwoDigits(text, c.month);
    text.push_back('/');
    AppendTwoDigits(text, c.day);
    text.push_back('/');
    // Two halves keep the year at four digits: 2024 is written as 20 and 24, year 7 as 00 and 07.
    AppendTwoDigits(text, c.year / 100);
    AppendTwoDigits(text, c.year % 100);
    text.push_back(' ');
    AppendTwoDigits(text, c.hour);
    text.push_back(':');
    AppendTwoDigits(text, c.minute);
    text.push_back(':');
    AppendTwoDigits(text, c.second);
    return text;
}

std::optional<DateTime> PrefsDate::Parse(std::string_view text)
{
    CivilDateTime c;
    std::size_t pos = 0;
    if (!ReadNumber(text, pos, 1, 2, c.month) || !ReadChar(text, pos, '/') || !ReadNumber(text, pos, 1, 2, c.day)
        || !ReadChar(text, pos, '/') || !ReadNumber(text, pos, 4, 4, c.year))
        return std::nullopt;
    // A text that ends after the year keeps the zero time fields of CivilDateTime. Otherwise the
    // whole time must follow, with nothing after it.
    if (pos != text.size()) {
        if (!ReadChar(text, pos, ' ') || !ReadNumber(text, pos, 1, 2, c.hour) || !ReadChar(text, pos, ':')
            || !ReadNumber(text, pos, 2, 2, c.minute) || !ReadChar(text, pos, ':')
            || !ReadNumber(text, pos, 2, 2, c.second) || pos != text.size())
            return std::nullopt;
    }
    // The month test must come before DaysInMonth. 02/29/2023 fails here because that February has
    // 28 days, while 02/29/2024 passes.
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) || c.hour > 23
        || c.minute > 59 || c.second > 59)
        return std::nullopt;
    return FromCivil(c);
}

}  // namespace Ostrel::Utils::Prefs
