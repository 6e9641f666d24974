#pragma once
// How each daily game ended, by day number, for the archive of past dailies. Kept as compact
// text of ascending days, one entry each:
//   "3:4/6,5:X/6*,9:-"
// "4/6" won in 4 of 6 tries, "X/6" lost, "-" left unfinished (abandoned or cut off); a "*"
// after the result marks a game played in hard mode. A year of days is a few kilobytes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/Puzzle/Puzzle.h"

namespace Keyloom::Daily {

struct DailyOutcome {
    Puzzle::PuzzleStatus status = Puzzle::PuzzleStatus::InProgress;
    std::int32_t tries = 0;
    std::int32_t maxTries = 0;
    bool hard = false;

    static DailyOutcome Of(const Puzzle::Puzzle& puzzle);
    // "WON 4/6", "LOST X/6", "LEFT", each with " HARD" after a hard game.
    std::string Text() const;
    // A past day can be played again unless its game was won or lost.
    bool IsOver() const { return status != Puzzle::PuzzleStatus::InProgress; }

    friend bool operator==(const DailyOutcome&, const DailyOutcome&) = default;
};

class DailyOutcomes {
public:
    // Far more than a lifetime of days; anything longer is not one of ours.
    static constexpr std::size_t maxTextBytes = 256 * 1024;
    static constexpr std::int32_t maxDay = 1000000;

    // Nothing for text of another form (days out of order or repeated, a result of another
    // shape, numbers out of range, too long); never throws. The empty text is the empty list.
    static std::optional<DailyOutcomes> Parse(std::string_view text);
    std::string ToText() const;

    std::optional<DailyOutcome> Find(std::int32_t day) const;
    void Set(std::int32_t day, const DailyOutcome& outcome);
    std::size_t Size() const { return _days.size(); }

private:
    std::map<std::int32_t, DailyOutcome> _days;
};

}  // namespace Keyloom::Daily
