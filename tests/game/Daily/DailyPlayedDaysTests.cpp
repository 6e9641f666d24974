// The list of days whose daily has started: its stored text, what a broken text reads as, and
// that adding days keeps one text for one list.

#include "game/Daily/DailyPlayedDays.h"

#include <gtest/gtest.h>

namespace {

using Keyloom::Daily::DailyPlayedDays;

TEST(DailyPlayedDays, AddingDaysMergesRunsAndTheTextReadsBack)
{
    DailyPlayedDays days;
    // The steps build on one list. Adding 6 to "5,7" closes the gap and gives "5-7"; 4 extends
    // that run downwards; the second 6 and the negative day change nothing. The largest 32-bit day
    // is there because looking for its next neighbour could overflow.
    const struct {
        std::int32_t day;
        const char* text;
    } steps[] = {
        {5, "5"}, {7, "5,7"}, {6, "5-7"}, {0, "0,5-7"}, {4, "0,4-7"}, {6, "0,4-7"}, {2147483647, "0,4-7,2147483647"}, {-1, "0,4-7,2147483647"},
    };
    for (const auto& step : steps) {
        days.Add(step.day);
        EXPECT_EQ(days.ToText(), step.text) << "after " << step.day;
        const auto back = DailyPlayedDays::Parse(days.ToText());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ToText(), step.text);
    }
    for (const std::int32_t day : {0, 4, 5, 7, 2147483647})
        EXPECT_TRUE(days.Contains(day)) << day;
    for (const std::int32_t day : {-1, 1, 3, 8, 2147483646})
        EXPECT_FALSE(days.Contains(day)) << day;
    EXPECT_EQ(days.Latest(), 2147483647);
    EXPECT_FALSE(DailyPlayedDays().Latest().has_value());
}

TEST(DailyPlayedDays, TextOfAnotherFormReadsAsNone)
{
    EXPECT_TRUE(DailyPlayedDays::Parse("").has_value());
    // "1-2,3" names valid days but is refused because runs that touch must be written as one,
    // "1-3". 2147483648 is one more than a 32-bit day can hold.
    for (const char* text : {"x", "1,", ",1", "1,,2", "3-1", "1-2,3", "5,2", "-1", "1--2", "+3", "1 ,2", "2147483648", "1-2-3"})
        EXPECT_FALSE(DailyPlayedDays::Parse(text).has_value()) << text;
    EXPECT_FALSE(DailyPlayedDays::Parse(std::string(DailyPlayedDays::maxTextBytes + 1, '1')).has_value());
}

}  // namespace
