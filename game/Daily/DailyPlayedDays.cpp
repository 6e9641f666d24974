/*
 * Keeps the played days as sorted inclusive runs, reads them from text, writes them back and
 * answers lookups by binary search. Parse and Add both leave the runs ascending with at least one
 * free day between neighbours, and Contains, Latest and ToText rely on that order.
 */
#include "game/Daily/DailyPlayedDays.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace Keyloom::Daily {

namespace {

std::optional<std::int32_t> Day(std::string_view text)
{
    std::int32_t value = 0;
    // Ten digits is the length of the largest 32-bit value, 2147483647. A minus must be refused
    // here because from_chars would read "-0" as a valid zero.
    if (text.empty() || text.size() > 10 || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<DailyPlayedDays> DailyPlayedDays::Parse(std::string_view text)
{
    if (text.size() > maxTextBytes)
        return std::nullopt;
    DailyPlayedDays days;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view run = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // A trailing comma, as in "3,", leaves nothing to read and would otherwise end the loop
        // like a complete list.
        if (comma != std::string_view::npos && text.empty())
            return std::nullopt;
        const std::size_t dash = run.find('-');
        const auto first = Day(run.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : Day(run.substr(dash + 1));
        if (!first || !last || *last < *first)
            return std::nullopt;
        // Ascending and apart: the form ToText writes, so one list has one text.
        if (!days._runs.empty() && static_cast<std::int64_t>(*first) <= static_cast<std::int64_t>(days._runs.back().second) + 1)
            return std::nullopt;
        // After "0-41" a run starting at 43 gets here, but one starting at 42 is refused because
        // it touches.
        days._runs.emplace_back(*first, *last);
    }
    return days;
}

std::string DailyPlayedDays::ToText() const
{
    std::string text;
    for (const auto& [first, last] : _runs) {
        if (!text.empty())
            text += ',';
        text += first == last ? fmt::format("{}", first) : fmt::format("{}-{}", first, last);
    }
    return text;
}

bool DailyPlayedDays::Contains(std::int32_t day) const
{
    // Finds the first run that does not end before the day, the only one that can hold it. In
    // "0-41,43", day 42 finds the run 43, which starts too late.
    const auto run = std::lower_bound(_runs.begin(), _runs.end(), day, [](const auto& r, std::int32_t d) { return r.second < d; });
    return run != _runs.end() && run->first <= day;
}

void DailyPlayedDays::Add(std::int32_t day)
{
    if (day < 0 || Contains(day))
        return;
    auto next = std::lower_bound(_runs.begin(), _runs.end(), day, [](const auto& r, std::int32_t d) { return r.second < d; });
    // The previous run ends before this day, so adding 1 cannot overflow.
    const bool joinsPrevious = next != _runs.begin() && std::prev(next)->second + 1 == day;
    const bool joinsNext = next != _runs.end() && day < std::numeric_limits<std::int32_t>::max() && next->first == day + 1;
    if (joinsPrevious && joinsNext) {
        // Adding 42 to "0-41,43" stretches the first run to 43. The end is copied before the
        // erase, which invalidates next.
        std::prev(next)->second = next->second;
        _runs.erase(next);
    } else if (joinsPrevious) {
        std::prev(next)->second = day;
    } else if (joinsNext) {
        next->first = day;
    } else {
        _runs.insert(next, {day, day});
    }
}

std::optional<std::int32_t> DailyPlayedDays::Latest() const
{
    if (_runs.empty())
        return std::nullopt;
    return _runs.back().second;
}

}  // namespace Keyloom::Daily
