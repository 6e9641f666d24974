// The result on the summary through the headless driver: this game's tries, the streak and the
// daily streak are the statistics screen's numbers, after a win and after a loss, and the small
// distribution counts what the screen's counts.

#include "app/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace KeyloomTests {
namespace {

// Each of the summary's result lines ("TRIES 2/6", "STREAK 1", "DAILY STREAK 1") by its caption.
std::map<std::string, std::string> SummaryNumbers(const nlohmann::json& state)
{
    std::map<std::string, std::string> numbers;
    for (const auto& entry : state["texts"]) {
        std::string text = entry;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            for (const char* caption : {"TRIES ", "STREAK ", "DAILY STREAK "})
                if (line.rfind(caption, 0) == 0)
                    numbers[std::string(caption, std::char_traits<char>::length(caption) - 1)] = line.substr(std::char_traits<char>::length(caption));
            start = end + 1;
        }
    }
    return numbers;
}

// The number under a caption of the statistics screen: captions come a row at a time, then their
// numbers.
std::string StatsNumber(const nlohmann::json& state, const std::string& caption)
{
    std::vector<std::string> texts = state["texts"];
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"PLAYED", "WIN %", "STREAK"}, std::vector<std::string>{"BEST STREAK", "DAILY STREAK", "HARD WON"}}) {
        const auto at = std::find(texts.begin(), texts.end(), row.front());
        const auto column = std::find(row.begin(), row.end(), caption);
        if (at != texts.end() && column != row.end() && texts.end() - at > static_cast<long>(2 * row.size()))
            return *(at + static_cast<long>(row.size()) + (column - row.begin()));
    }
    return {};
}

// The summary's bar counts as a multiset: the bars stand at different heights, so their order in
// `texts` follows the heights.
std::vector<std::string> SortedCounts(const std::vector<std::string>& counts)
{
    std::vector<std::string> sorted = counts;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

class SummaryResultTest : public DriverFixture {};

TEST_F(SummaryResultTest, TheSummarysTriesAndStreaksAreTheStatisticsScreens)
{
    // Day 59's password is REHAB; CRANE is a wrong guess before it. Day 60's game is lost.
    const std::string summaryThenStats = "wait 15\nstate\ntap SummaryStatsButton\nwait 1\nstate\n";
    extraArguments = {"--today", "2026-03-01"};
    auto states = States(Drive("tap DailyButton\nwait 1.5\ntap OkButton\nwait 0.5\n" + Guess("crane") + "wait 0.5\n" + Guess("rehab") +
                               summaryThenStats));
    ASSERT_EQ(states.size(), 2u);
    auto summary = SummaryNumbers(states[0]);
    EXPECT_EQ(summary["TRIES"], "2/6") << states[0]["texts"];
    EXPECT_EQ(summary["STREAK"], StatsNumber(states[1], "STREAK"));
    EXPECT_EQ(summary["STREAK"], "1");
    EXPECT_EQ(summary["DAILY STREAK"], StatsNumber(states[1], "DAILY STREAK"));
    // The six bars' counts follow the tries line: one game, won in two.
    std::vector<std::string> texts = states[0]["texts"];
    const auto first = std::find(texts.begin(), texts.end(), "TRIES 2/6");
    ASSERT_LT(first + 7, texts.end());
    EXPECT_EQ(SortedCounts({first + 1, first + 7}), (std::vector<std::string>{"0", "0", "0", "0", "0", "1"})) << states[0]["texts"];

    extraArguments = {"--today", "2026-03-02"};
    std::string lose = "tap DailyButton\nwait 1.5\n";
    for (const auto& guess : WrongGuesses("sooty"))
        lose += Guess(guess) + "wait 0.5\n";
    states = States(Drive(lose + summaryThenStats));
    ASSERT_EQ(states.size(), 2u);
    summary = SummaryNumbers(states[0]);
    EXPECT_EQ(summary["TRIES"], "X/6") << states[0]["texts"];
    EXPECT_EQ(summary["STREAK"], StatsNumber(states[1], "STREAK"));
    EXPECT_EQ(summary["STREAK"], "0");
    EXPECT_EQ(summary["DAILY STREAK"], StatsNumber(states[1], "DAILY STREAK"));
    EXPECT_EQ(summary["DAILY STREAK"], "0");
}

}  // namespace
}  // namespace KeyloomTests
