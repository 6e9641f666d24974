// The daily password's calendar and word table: which day a date is, which word a day plays, and
// that neither depends on anything but the date and the list's words.

#include "engine/Core/Random.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyWordTable.h"
#include "game/Words/WordListAsset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

using Keyloom::Daily::CalendarDate;
using Keyloom::Daily::DailyCalendar;
using Keyloom::Daily::DailyWordTable;

std::vector<std::string> BuiltInPuzzleWords()
{
    return Keyloom::Words::WordListAsset::LoadFile(std::string(KEYLOOM_ASSETS_DIR) + "/words/PuzzleWordList.json").Words();
}

// Every date before the first day once played day 0: a phone whose clock read 1970 had one daily
// for ever. Earlier dates count back, and have no daily.
TEST(DailyCalendar, DatesCountDaysFromTheFirstDayAndEarlierDatesCountBack)
{
    const struct {
        const char* date;
        int day;
    } cases[] = {
        {"2026-01-01", 0},   {"2026-01-02", 1},   {"2026-01-31", 30},   {"2026-03-01", 59},
        {"2027-01-01", 365}, {"2028-03-01", 790},  // across the leap day of 2028
        {"2025-12-31", -1},  {"2025-01-01", -365}, {"1970-01-01", -20454},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const auto date = DailyCalendar::Parse(c.date);
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(DailyCalendar::DayNumber(*date), c.day);
        EXPECT_EQ(DailyCalendar::Format(*date), c.date);
    }
}

TEST(DailyCalendar, ParseAcceptsOnlyRealDatesWrittenYearMonthDay)
{
    for (const char* good : {"2028-02-29", "2000-02-29", "9999-12-31"})
        EXPECT_TRUE(DailyCalendar::Parse(good).has_value()) << good;
    for (const char* bad : {"", "2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-1-01", "20260101",
                            "2026-01-01x", " 2026-01-01", "2026/01/01", "abcd-ef-gh", "1969-12-31", "+026-01-01", "2026-01-0-"})
        EXPECT_FALSE(DailyCalendar::Parse(bad).has_value()) << bad;
}

TEST(DailyWordTable, TheOrderOfASmallListIsFixedForGood)
{
    // Players' days must never change with a new build: this is the documented shuffle's answer.
    DailyWordTable table({"ddddd", "aaaaa", "ccccc", "bbbbb"});
    const char* expected[] = {"ddddd", "ccccc", "bbbbb", "aaaaa", "bbbbb", "ddddd", "ccccc", "aaaaa"};
    for (int day = 0; day < 8; ++day)
        EXPECT_EQ(table.WordForDay(day), expected[day]) << "day " << day;
}

TEST(DailyWordTable, ADayPlaysTheSameWordForEveryPlayerWhateverTheListOrderAndTheRandomState)
{
    auto words = BuiltInPuzzleWords();
    ASSERT_GE(words.size(), 366u);
    Engine::Random::Shared().Seed(1);
    DailyWordTable first(words);
    std::reverse(words.begin(), words.end());
    words.push_back(words.front());  // a duplicate changes nothing
    Engine::Random::Shared().Seed(2);
    DailyWordTable second(words);
    for (int day : {0, 1, 59, 365, 3000, 123456}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(first.WordForDay(day), second.WordForDay(day));
    }
    // Asking in another order gives the same answers.
    EXPECT_EQ(second.WordForDay(1), first.WordForDay(1));
}

TEST(DailyWordTable, NoWordComesBackBeforeTheWholeListHasBeenPlayed)
{
    const auto words = BuiltInPuzzleWords();
    DailyWordTable table(words);
    const auto size = static_cast<int>(table.Size());
    std::set<std::string> year;
    for (int day = 0; day < 366; ++day) {
        EXPECT_NE(table.WordForDay(day), table.WordForDay(day + 1)) << "day " << day;
        year.insert(table.WordForDay(day));
    }
    EXPECT_EQ(year.size(), 366u);

    // A whole cycle plays every word once, and the next cycle has an order of its own.
    std::set<std::string> cycle;
    bool sameOrder = true;
    for (int day = 0; day < size; ++day) {
        cycle.insert(table.WordForDay(day));
        sameOrder = sameOrder && table.WordForDay(day) == table.WordForDay(day + size);
    }
    EXPECT_EQ(cycle.size(), static_cast<std::size_t>(size));
    EXPECT_FALSE(sameOrder);
}

TEST(DailyWordTable, RefusesAnEmptyListAndADayBeforeTheFirst)
{
    EXPECT_THROW(DailyWordTable(std::vector<std::string>{}), std::invalid_argument);
    DailyWordTable table({"crane"});
    EXPECT_EQ(table.WordForDay(0), "crane");
    EXPECT_EQ(table.WordForDay(5), "crane");
    EXPECT_THROW(table.WordForDay(-1), std::out_of_range);
}

}  // namespace
