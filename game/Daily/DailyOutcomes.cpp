/*
 * Holds how each daily game ended and converts it to and from one line of stored text. Entries
 * read day:result, separated by commas, in strictly ascending day order; a trailing '*' marks hard
 * mode. Parse is all or nothing: one bad entry rejects the whole text, so a caller never gets a
 * partial history. ToText writes the same form, while DailyOutcome::Text gives the wording for
 * display.
 */
#include "game/Daily/DailyOutcomes.h"

#include "game/Config/TryBudget.h"

#include <fmt/core.h>

namespace Keyloom::Daily {

namespace {

// A whole number of at most `max`, digits only.
std::optional<std::int32_t> Number(std::string_view text, std::int32_t max)
{
    // Seven digits stay below ten million, so the sum cannot overflow before it is compared with
    // max.
    if (text.empty() || text.size() > 7)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value <= max ? std::optional<std::int32_t>(value) : std::nullopt;
}

// The star is stripped first because it can follow every form. If the budget range allows 6,
// "3/6*" reads as solved in 3 of 6 tries, hard; "X/6" as lost with all 6 used; "-" as left, with
// no try counts kept.
std::optional<DailyOutcome> ParseResult(std::string_view text)
{
    DailyOutcome outcome;
    if (!text.empty() && text.back() == '*') {
        outcome.hard = true;
        text.remove_suffix(1);
    }
    if (text == "-")
        return outcome;
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto max = Number(text.substr(slash + 1), Config::TryBudget::maximum);
    if (!max || *max < Config::TryBudget::minimum)
        return std::nullopt;
    outcome.maxTries = *max;
    const std::string_view tries = text.substr(0, slash);
    if (tries == "X") {
        outcome.status = Puzzle::PuzzleStatus::MaxTriesReached;
        outcome.tries = *max;
        return outcome;
    }
    // Bounding the tries by the parsed budget refuses "7/6", and the next check refuses "0/6".
    const auto won = Number(tries, *max);
    if (!won || *won < 1)
        return std::nullopt;
    outcome.status = Puzzle::PuzzleStatus::Solved;
    outcome.tries = *won;
    return outcome;
}

std::string ResultText(const DailyOutcome& outcome)
{
    std::string text;
    switch (outcome.status) {
    case Puzzle::PuzzleStatus::Solved: text = fmt::format("{}/{}", outcome.tries, outcome.maxTries); break;
    case Puzzle::PuzzleStatus::MaxTriesReached: text = fmt::format("X/{}", outcome.maxTries); break;
    case Puzzle::PuzzleStatus::InProgress: text = "-"; break;
    }
    return outcome.hard ? text + "*" : text;
}

}  // namespace

DailyOutcome DailyOutcome::Of(const Puzzle::Puzzle& puzzle)
{
    DailyOutcome outcome;
    outcome.status = puzzle.Status();
    outcome.tries = puzzle.Tries();
    outcome.maxTries = puzzle.MaxTries();
    outcome.hard = puzzle.IsHard();
    return outcome;
}

std::string DailyOutcome::Text() const
{
    std::string text;
    switch (status) {
    case Puzzle::PuzzleStatus::Solved: text = fmt::format("WON {}/{}", tries, maxTries); break;
    case Puzzle::PuzzleStatus::MaxTriesReached: text = fmt::format("LOST X/{}", maxTries); break;
    case Puzzle::PuzzleStatus::InProgress: text = "LEFT"; break;
    }
    return hard ? text + " HARD" : text;
}

std::optional<DailyOutcomes> DailyOutcomes::Parse(std::string_view text)
{
    if (text.size() > maxTextBytes)
        return std::nullopt;
    DailyOutcomes outcomes;
    std::int32_t last = -1;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // A comma must be followed by another entry, so "3:-," is rejected although its only entry
        // is valid.
        if (comma != std::string_view::npos && text.empty())
            return std::nullopt;
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const auto day = Number(entry.substr(0, colon), maxDay);
        const auto outcome = ParseResult(entry.substr(colon + 1));
        // Starting from -1, each day must exceed the one before. Day 0 is therefore allowed, while
        // duplicates and unordered days are refused and emplace never meets an existing key.
        if (!day || !outcome || *day <= last)
            return std::nullopt;
        last = *day;
        outcomes._days.emplace(*day, *outcome);
    }
    return outcomes;
}

std::string DailyOutcomes::ToText() const
{
    std::string text;
    for (const auto& [day, outcome] : _days) {
        if (!text.empty())
            text += ',';
        // Parse reads this back only if _days iterates in ascending day order.
        text += fmt::format("{}:{}", day, ResultText(outcome));
    }
    return text;
}

std::optional<DailyOutcome> DailyOutcomes::Find(std::int32_t day) const
{
    const auto found = _days.find(day);
    return found == _days.end() ? std::nullopt : std::optional<DailyOutcome>(found->second);
}

void DailyOutcomes::Set(std::int32_t day, const DailyOutcome& outcome)
{
    // A day out of range is dropped silently. Stored, it would make Parse reject the whole text on
    // the next read. For a valid day the newer outcome replaces the older.
    if (day >= 0 && day <= maxDay)
        _days[day] = outcome;
}

}  // namespace Keyloom::Daily
