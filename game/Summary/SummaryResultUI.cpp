/*
 * Fills the summary's small result block from the puzzle and the stored statistics. Show writes
 * the two labels first and then hands the wins per number of tries to the shared bar drawing. It
 * only reads the storage, so the game must have been recorded before the call for its own win to
 * be counted.
 */
#include "game/Summary/SummaryResultUI.h"

#include "game/Daily/DailyManager.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Config/TryBudget.h"
#include "game/Statistics/StatisticsManager.h"

#include <fmt/core.h>

#include <algorithm>

namespace Keyloom::Summary {

std::string SummaryResultUI::TriesText(const Puzzle::Puzzle& puzzle)
{
    const std::string tries = puzzle.IsSolved() ? std::to_string(puzzle.Tries()) : std::string("X");
    return fmt::format("TRIES {}/{}{}", tries, puzzle.MaxTries(), puzzle.IsHard() ? " HARD" : "");
}

void SummaryResultUI::Show(const Puzzle::Puzzle& puzzle, bool dailyGame)
{
    const Daily::DailyManager* days = daily.Get();
    // Has a value only for a daily game with a daily manager at hand; otherwise the label keeps to
    // the single streak line.
    const std::optional<std::int32_t> dailyStreak = dailyGame && days ? std::optional<std::int32_t>(days->DailyStreak()) : std::nullopt;
    Statistics::StatisticsManager* manager = statistics.Get();
    Statistics::IStatisticsStorage* storage = manager ? &manager->Storage() : nullptr;
    // Without a statistics manager the streak reads 0 and the wins below are empty, rather than
    // the block staying blank.
    const std::int32_t streak = storage ? storage->CurrentWinStreak() : 0;
    if (Engine::Label* label = triesText.Get())
        label->text = TriesText(puzzle);
    if (Engine::Label* label = streakText.Get())
        label->text = dailyStreak ? fmt::format("STREAK {}\nDAILY STREAK {}", streak, *dailyStreak) : fmt::format("STREAK {}", streak);

    Engine::SceneObject* container = barContainer.Get();
    if (!container || !barTemplate)
        return;
    // The distribution of this game's budget, the one the statistics screen shows while the
    // configuration keeps it; never more bars than the statistics screen draws.
    const std::int32_t maxTries = std::clamp(puzzle.MaxTries(), Config::TryBudget::minimum, Config::TryBudget::maximum);
    const Statistics::IStatisticsStorage::WinsByTries wins =
        storage ? storage->GetTotalGamesWonByTriesForDifficulty(maxTries) : Statistics::IStatisticsStorage::WinsByTries{};
    // The bar to highlight is this game's number of tries, so a win on the third try marks bar 3;
    // an unsolved game marks none.
    _bars.Show(*container, barTemplate, wins, maxTries, puzzle.IsSolved() ? std::optional<std::int32_t>(puzzle.Tries()) : std::nullopt);
}

}  // namespace Keyloom::Summary
