// The stored outcomes of the daily games: the text round-trips, anything else is refused whole;
// and the date of a day number is the one DayNumber gives it.

#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyOutcomes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Keyloom::Daily::CalendarDate;
using Keyloom::Daily::DailyCalendar;
using Keyloom::Daily::DailyOutcome;
using Keyloom::Daily::DailyOutcomes;
using Keyloom::Puzzle::PuzzleStatus;

TEST(DailyOutcomesTest, KeepsWinsLossesUnfinishedAndHardGamesInOrder)
{
    DailyOutcomes outcomes;
    // The days are set out of order to show that the text is sorted by day. A win is written as
    // tries/limit, a loss has X for the tries, and a hard game ends in *. An unfinished game is
    // stored as "-" alone, so its 2 and 6 do not survive the round trip.
    outcomes.Set(9, DailyOutcome{PuzzleStatus::InProgress, 2, 6, false});
    outcomes.Set(3, DailyOutcome{PuzzleStatus::Solved, 4, 6, false});
    outcomes.Set(5, DailyOutcome{PuzzleStatus::MaxTriesReached, 6, 6, true});
    EXPECT_EQ(outcomes.ToText(), "3:4/6,5:X/6*,9:-");
    const auto read = DailyOutcomes::Parse(outcomes.ToText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Find(3)->Text(), "WON 4/6");
    EXPECT_EQ(read->Find(5)->Text(), "LOST X/6 HARD");
    EXPECT_EQ(read->Find(9)->Text(), "LEFT");
    EXPECT_FALSE(read->Find(9)->IsOver());
    EXPECT_FALSE(read->Find(4));
    // Empty text is a valid list without outcomes, unlike refused text, which gives no list.
    ASSERT_TRUE(DailyOutcomes::Parse(""));
    EXPECT_EQ(DailyOutcomes::Parse("")->Size(), 0u);
}

TEST(DailyOutcomesTest, RefusesTextOfAnotherForm)
{
    // Besides malformed text, this covers a repeated day, days in falling order, and counts
    // outside the limit, such as 7 or 0 tries out of 6.
    for (const char* text : {"3:4/6,3:X/6", "5:X/6,3:4/6", "3:7/6", "3:0/6", "3:4/99", "3:4", "3:", ":4/6", "3:4/6,", "-1:4/6",
                             "3:4/6 ", "3;4/6", "3:Y/6", "99999999:4/6"})
        EXPECT_FALSE(DailyOutcomes::Parse(text)) << text;
    EXPECT_FALSE(DailyOutcomes::Parse(std::string(DailyOutcomes::maxTextBytes + 1, '1')));
}

TEST(DailyCalendarDateOfDayTest, IsTheInverseOfDayNumberAcrossMonthsAndLeapYears)
{
    // 2100 is not a leap year although it divides by 4, so a simple four-year rule would be a day
    // off here.
    for (const CalendarDate date : {CalendarDate{2026, 1, 1}, CalendarDate{2026, 2, 28}, CalendarDate{2026, 3, 1}, CalendarDate{2026, 12, 31},
                                    CalendarDate{2028, 2, 29}, CalendarDate{2028, 3, 1}, CalendarDate{2100, 3, 1}})
        EXPECT_EQ(DailyCalendar::DateOfDay(DailyCalendar::DayNumber(date)), date) << DailyCalendar::Format(date);
}

}  // namespace
