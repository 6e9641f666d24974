// The archive of past dailies through the headless driver: every day from the first to
// yesterday, newest first, a page at a time; a day of last month plays to its end, counts in the
// statistics, carries its number in the share text, leaves the daily streak as it was and shows
// its result in the archive afterwards, where it can no longer be played.

#include "app/support/DriverFixture.h"

#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "game/Daily/DailyCalendar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace KeyloomTests {
namespace {

// The texts of the archive's rows: day and date, then the result, for each row shown.
std::vector<std::string> Rows(const nlohmann::json& state)
{
    std::vector<std::string> texts = state["texts"];
    std::vector<std::string> rows;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i].rfind('#', 0) == 0)
            rows.push_back(texts[i] + " " + texts[i + 1]);
    return rows;
}

std::string StatsAfter(const nlohmann::json& state, const std::string& caption, std::size_t columns)
{
    std::vector<std::string> texts = state["texts"];
    const auto at = std::find(texts.begin(), texts.end(), caption);
    return at == texts.end() || texts.end() - at <= static_cast<long>(columns) ? std::string() : *(at + static_cast<long>(columns));
}

class ArchiveJourneyTest : public DriverFixture {};

TEST_F(ArchiveJourneyTest, ADayOfLastMonthPlaysToTheEndCountsInTheStatisticsAndLeavesTheDailyStreak)
{
    extraArguments = {"--today", "2026-03-01"};
    // Today's daily first, won: the daily streak is 1.
    const std::string today = DailyWord("2026-03-01");
    Drive("tap DailyButton\nwait 1.5\ntap OkButton\nwait 0.5\n" + Guess(today) + "wait 15\n");

    // Day 40 (2026-02-10) is on the second page of eleven rows: row 8 of it.
    const std::string past = DailyWord("2026-02-10");
    ASSERT_NE(past, today);
    auto states = States(Drive("frames 2\ntap StatsButton\nwait 1\ntap ArchiveButton\nwait 1\nstate\ntap ArchiveNextButton\nwait 1\nstate\n"
                               "tap ArchiveRow8\nwait 1.5\nstate\n" + Guess(WrongGuesses(past)[0]) + "wait 0.5\n" + Guess(past) +
                               "wait 15\nstate\ntap ShareButton\nwait 1\nstate\ntap OkButton\nwait 1\n"
                               "tap SummaryStatsButton\nwait 1\nstate\ntap ArchiveButton\nwait 1\ntap ArchiveNextButton\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 7u);
    const auto first = Rows(states[0]);
    ASSERT_FALSE(first.empty()) << states[0]["texts"];
    EXPECT_EQ(first.front(), "#58  2026-02-28 NOT PLAYED") << "yesterday first; today is not a past day";
    EXPECT_TRUE(HasText(states[0], "PAGE 1/" + std::to_string((59 + first.size() - 1) / first.size())));
    const auto second = Rows(states[1]);
    ASSERT_GE(second.size(), 8u);
    EXPECT_EQ(second[7], "#40  2026-02-10 NOT PLAYED") << states[1]["texts"];

    EXPECT_EQ(states[2]["panel"], "GamePanel");
    ASSERT_TRUE(states[2]["puzzle"].is_object());
    EXPECT_EQ(states[2]["puzzle"]["solution"], past);
    EXPECT_EQ(states[3]["panel"], "SummaryPanel");
    const std::string shared = states[4]["clipboard"];
    EXPECT_EQ(shared.substr(0, shared.find('\n')), "Keyloom 40 2/6") << "the share text carries the day's number";

    // Counted as a game, won in two; the daily streak is the one today's game made.
    EXPECT_EQ(StatsAfter(states[5], "PLAYED", 3), "2") << states[5]["texts"];
    EXPECT_EQ(StatsAfter(states[5], "DAILY STREAK", 3), "1") << states[5]["texts"];
    const Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
    EXPECT_EQ(store.GetInt("DailyStreak", -1), 1);
    EXPECT_EQ(store.GetInt("DailyLastWonDay", -1), 59);
    EXPECT_EQ(store.GetString("TotalGamesWonByTriesByDifficulty", ""), R"({"6":{"1":1,"2":1}})");

    // The archive shows the day's result, and the day is over.
    const auto after = Rows(states[6]);
    ASSERT_GE(after.size(), 8u);
    EXPECT_EQ(after[7], "#40  2026-02-10 WON 2/6");
    const auto errors = Errors(Drive("frames 2\ntap StatsButton\nwait 1\ntap ArchiveButton\nwait 1\ntap ArchiveNextButton\nwait 1\ntap ArchiveRow8\n"));
    ASSERT_EQ(errors.size(), 1u) << "a finished day takes no tap";
}

}  // namespace
}  // namespace KeyloomTests
