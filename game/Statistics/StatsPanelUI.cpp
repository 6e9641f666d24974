/*
 * Fills the statistics panel from the storage, the daily manager and the puzzle configuration.
 * Show refreshes the texts and bars before the base panel appears; Refresh records how many bars
 * are in use, and SizeBars, run then and on every update, fits their heights to the container.
 * Missing sources leave their numbers at 0.
 */
#include "game/Statistics/StatsPanelUI.h"

#include "game/Config/RemoteConfigManager.h"
#include "game/Common/UI/IScreenNavigator.h"
#include "game/Config/Scopes/IPuzzleConfiguration.h"
#include "game/Daily/DailyManager.h"
#include "game/Config/TryBudget.h"
#include "game/Statistics/StatisticsManager.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

namespace Keyloom::Statistics {

namespace {

void SetText(const Engine::Handle<Engine::Label>& label, const std::string& text)
{
    if (Engine::Label* target = label.Get())
        target->text = text;
}

}  // namespace

std::int32_t StatsPanelUI::WinPercent(std::int32_t won, std::int32_t played)
{
    if (played <= 0 || won <= 0)
        return 0;
    const auto total = static_cast<std::int64_t>(played);
    // Rounds to the nearest whole percent by adding half the divisor: 2 won of 3 gives (400 + 3) /
    // 6 = 67. The 64-bit product keeps large counts from overflowing, and the min caps the result
    // at 100.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(std::min(won, played)) * 200 + total) / (2 * total));
}

void StatsPanelUI::OnCreated()
{
    // The navigator is looked up at each click, so one that is absent then makes the click do
    // nothing.
    if (Engine::Button* button = closeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] {
            if (Common::UI::IScreenNavigator* navigator = screens.Get())
                navigator->CloseStats();
        }));
    if (Engine::Button* button = archiveButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] {
            if (Common::UI::IScreenNavigator* navigator = screens.Get())
                navigator->ShowArchive();
        }));
}

// Repeated on each update because the container's height can change while the panel is open.
void StatsPanelUI::OnUpdate(float) { SizeBars(); }

void StatsPanelUI::SizeBars()
{
    const Engine::SceneObject* container = barContainer.Get();
    // Leaving at zero bars also keeps the division by count below valid.
    if (!container || _barsUsed == 0)
        return;
    // The container's laid-out height is the room this screen's shape leaves (a notch, a turned
    // window); before the first layout pass the setting stands in.
    const float room = container->WorldRect().height > 0 ? container->WorldRect().height : barAreaHeight;
    const auto count = static_cast<float>(_barsUsed);
    // Six bars with spacing 10 in a room of 300 get (300 - 50) / 6, about 41.7 each, unless
    // maxBarHeight is less. The outer max stops the height going negative when the gaps alone
    // exceed the room.
    const float height = std::max(0.f, std::min(maxBarHeight, (room - barSpacing * (count - 1)) / count));
    for (std::size_t i = 0; i < _barsUsed && i < _bars.Bars().size(); ++i)
        if (StatsBarUI* bar = _bars.Bars()[i].Get())
            bar->Object().Layout().sizeDelta.y = height;
}

void StatsPanelUI::Show(float duration)
{
    Refresh();
    UIPanel::Show(duration);
}

void StatsPanelUI::Refresh()
{
    std::int32_t played = 0, won = 0, streak = 0, best = 0, daily = 0, hardPlayed = 0, hardWon = 0;
    StatisticsManager* manager = statistics.Get();
    IStatisticsStorage* storage = manager ? &manager->Storage() : nullptr;
    if (storage) {
        played = storage->TotalGamesPlayed();
        won = storage->TotalGamesWon();
        streak = storage->CurrentWinStreak();
        // Never shows a best below the current streak, whatever the storage answers.
        best = std::max(streak, storage->BestWinStreak());
        hardPlayed = storage->HardGamesPlayed();
        hardWon = storage->HardGamesWon();
    }
    if (const Daily::DailyManager* dailyManager = dailyGames.Get())
        daily = dailyManager->DailyStreak();
    SetText(playedText, std::to_string(played));
    SetText(winPercentText, std::to_string(WinPercent(won, played)));
    SetText(currentStreakText, std::to_string(streak));
    SetText(bestStreakText, std::to_string(best));
    SetText(dailyStreakText, std::to_string(daily));
    SetText(hardGamesText, fmt::format("{}/{}", hardWon, hardPlayed));

    const Config::Scopes::IPuzzleConfiguration* configuration = config.Get();
    // One row per try: never more rows than the screen has room for, whatever a configuration says.
    const std::int32_t maxTries = std::clamp(configuration ? configuration->MaxTries() : 6, Config::TryBudget::minimum,
                                             Config::TryBudget::maximum);
    SetText(distributionTitle, fmt::format("GUESS DISTRIBUTION ({} {})", maxTries, maxTries == 1 ? "TRY" : "TRIES"));
    IStatisticsStorage::WinsByTries wins;
    std::optional<IStatisticsStorage::WonGame> last;
    if (storage) {
        wins = storage->GetTotalGamesWonByTriesForDifficulty(maxTries);
        last = storage->LastWonGame();
    }
    Engine::SceneObject* container = barContainer.Get();
    // Texts are already set by now; only the bars need a container and a template.
    if (!container || !barTemplate)
        return;
    std::optional<std::int32_t> highlighted;
    // The last win is marked only in the distribution of its own budget: a win in 4 of 6 tries
    // highlights nothing when 5 tries are configured.
    if (last && last->maxTries == maxTries)
        highlighted = last->tries;
    _barsUsed = _bars.Show(*container, barTemplate, wins, maxTries, highlighted);
    // Sizes new bars at once rather than at the next update.
    SizeBars();
}

}  // namespace Keyloom::Statistics
