// The statistics screen's one computed number: the share of games won, as a whole percentage.

#include "game/Statistics/StatsPanelUI.h"

#include <gtest/gtest.h>

namespace {

TEST(StatsPanelUI, TheWinPercentageIsRoundedHalfUpAndZeroWithoutGames)
{
    const struct {
        int won;
        int played;
        int percent;
    } cases[] = {
        {0, 0, 0}, {0, 5, 0}, {1, 1, 100}, {2, 3, 67}, {1, 3, 33}, {1, 8, 13}, {1, 200, 1}, {1, 201, 0},
        // A store whose counts disagree (edited by hand) never shows more than 100.
        {3, 2, 100}, {5, 0, 0},
        {2147483647, 2147483647, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keyloom::Statistics::StatsPanelUI::WinPercent(c.won, c.played), c.percent) << c.won << "/" << c.played;
}

}  // namespace
