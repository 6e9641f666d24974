#pragma once
// The day numbers whose daily game has started, so a day once played stays played whatever the
// clock does afterwards (a clock set back to a day already played, or to one before the day last
// kept under "DailyLastGame"). Kept as compact text of ascending, separate runs:
//   "0-41,43,45-50"
// A day is added when its game starts, so a game cut off by the program's end counts too.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Keyloom::Daily {

class DailyPlayedDays {
public:
    // A player's list is one run a day at the very most; anything longer is not one of ours.
    static constexpr std::size_t maxTextBytes = 64 * 1024;

    DailyPlayedDays() = default;

    // Nothing for text of another form (runs out of order or touching, negative or huge numbers,
    // too long); never throws. The empty text is the empty list.
    static std::optional<DailyPlayedDays> Parse(std::string_view text);
    std::string ToText() const;

    bool Contains(std::int32_t day) const;
    // Adds a day of 0 or more, merging runs.
    void Add(std::int32_t day);
    // The latest day, none for an empty list.
    std::optional<std::int32_t> Latest() const;

private:
    // Inclusive [first, last] runs, ascending, with a gap of at least one day between them.
    std::vector<std::pair<std::int32_t, std::int32_t>> _runs;
};

}  // namespace Keyloom::Daily
