/*
 * Resolves typed text to a day number, or to a message saying why it names none. A leading '#'
 * selects the number form and anything else must parse as a date; both then meet the same check
 * against today, which the caller supplies. With today 39, "2026-02-10" becomes day 40 and is
 * refused as not yet come.
 */
#include "game/Daily/DailyDayArgument.h"

#include "game/Daily/DailyCalendar.h"

#include <fmt/format.h>

#include <algorithm>

namespace Keyloom::Daily {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past any day number a calendar up to 9999 holds, and small enough that nothing overflows.
constexpr std::size_t MaxNumberDigits = 7;

}  // namespace

DailyDayArgument::Result DailyDayArgument::Resolve(std::string_view text, std::int32_t today)
{
    const std::string first = DailyCalendar::Format(DailyCalendar::FirstDay);
    std::int32_t day = 0;
    std::string named;
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        // These checks must precede std::stoi, which throws on text without digits or out of
        // range.
        if (digits.empty() || digits.size() > MaxNumberDigits || !std::all_of(digits.begin(), digits.end(), IsDigit))
            return {std::nullopt, fmt::format("DAILY: '{}' IS NO DAY NUMBER (#0, #1, ...)", text)};
        day = std::stoi(std::string(digits));
        // Built from the number, so "#007" is named "#7" in the answer.
        named = fmt::format("#{}", day);
    } else if (const std::optional<CalendarDate> date = DailyCalendar::Parse(text)) {
        day = DailyCalendar::DayNumber(*date);
        named = std::string(text);
        if (day < 0)
            return {std::nullopt, fmt::format("DAILY: THE FIRST DAILY WAS {}, THERE IS NONE ON {}", first, named)};
    } else {
        return {std::nullopt, fmt::format("DAILY: '{}' IS NO DATE (YYYY-MM-DD) OR DAY NUMBER (#n)", text)};
    }
    if (day > today)
        return {std::nullopt, fmt::format("DAILY: {} HAS NOT COME YET (TODAY IS #{})", named, today)};
    return {day, {}};
}

}  // namespace Keyloom::Daily
