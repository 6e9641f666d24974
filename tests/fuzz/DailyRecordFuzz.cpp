// The kept daily game and the daily date: both come from outside (the store, which any program
// can write, and --today / KEYLOOM_TODAY).
//
// A record that parses writes itself back as text that parses to the same record, and replays
// without throwing into a puzzle with its password, its budget and no more tries than guesses. A
// date that parses formats back to the same text and has a day number of at least 0.

#include <cstdint>
#include <optional>
#include <string>

#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyRecord.h"
#include "support/FuzzSupport.h"

using Keyloom::Daily::DailyCalendar;
using Keyloom::Daily::DailyRecord;
using Keyloom::Fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(Keyloom::Fuzz::AsText(data, size));
    if (const std::optional<DailyRecord> record = DailyRecord::Parse(text)) {
        const std::optional<DailyRecord> again = DailyRecord::Parse(record->ToJson());
        Require(again && again->ToJson() == record->ToJson(), "a record survives ToJson");
        const auto puzzle = record->Replay();
        Require(puzzle.Solution() == record->solution && puzzle.MaxTries() == record->maxTries, "the replay has the record's puzzle");
        Require(puzzle.Tries() >= 0 && static_cast<std::size_t>(puzzle.Tries()) <= record->guesses.size(), "no more tries than guesses");
    }
    if (const auto date = DailyCalendar::Parse(text)) {
        Require(DailyCalendar::Format(*date) == text, "a date formats back to its text");
        const std::int32_t day = DailyCalendar::DayNumber(*date);
        const bool beforeTheFirst = DailyCalendar::Format(*date) < DailyCalendar::Format(DailyCalendar::FirstDay);
        Require((day < 0) == beforeTheFirst, "day numbers are negative exactly before the first daily");
        Require(DailyCalendar::Format(DailyCalendar::DateOfDay(day)) == text, "a day number leads back to its date");
    }
    return 0;
}
