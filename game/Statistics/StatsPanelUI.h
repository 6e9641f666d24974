#pragma once
// The statistics screen: games played, the share won, the current and the best run of wins, the
// daily streak, the hard games won of those played ("2/3"), and the guess distribution of the try budget in force, one bar per number of
// tries, scaled to the largest count, the last won game's bar highlighted when it was played with
// that budget. Every number is read anew when the screen is shown; a store without games shows
// zeros. Reached from the menu's STATS and the summary's.

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Statistics/DistributionBars.h"
#include "game/Statistics/StatsBarUI.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Keyloom::Common::UI {
class IScreenNavigator;
}
namespace Keyloom::Daily {
class DailyManager;
}
namespace Keyloom::Config {
class RemoteConfigManager;
}

namespace Keyloom::Statistics {

class StatisticsManager;

class StatsPanelUI : public Common::UI::UIPanel {
public:
    using BarTemplate = std::function<StatsBarUI&(Engine::SceneObject& parent)>;

    // Scene settings.
    Engine::Handle<Engine::Button> closeButton;
    // The archive of past dailies.
    Engine::Handle<Engine::Button> archiveButton;
    Engine::Handle<Engine::Label> playedText;
    Engine::Handle<Engine::Label> winPercentText;
    Engine::Handle<Engine::Label> currentStreakText;
    Engine::Handle<Engine::Label> bestStreakText;
    Engine::Handle<Engine::Label> dailyStreakText;
    Engine::Handle<Engine::Label> hardGamesText;
    Engine::Handle<Engine::Label> distributionTitle;
    Engine::Handle<Engine::SceneObject> barContainer;
    BarTemplate barTemplate;
    float barAreaHeight = 1000;  // the bars' room until the container is laid out
    float barSpacing = 16;
    float maxBarHeight = 110;
    Engine::Handle<StatisticsManager> statistics;
    Engine::Handle<Daily::DailyManager> dailyGames;
    Engine::Handle<Config::RemoteConfigManager> config;
    Engine::Handle<Common::UI::IScreenNavigator> screens;

    // Reads the numbers and redraws the screen.
    void Refresh();
    void Show(float duration = DefaultDuration) override;

    // Won games as a whole percentage of the games played, rounded half up; 0 with none played.
    static std::int32_t WinPercent(std::int32_t won, std::int32_t played);

    const std::vector<Engine::Handle<StatsBarUI>>& Bars() const { return _bars.Bars(); }

protected:
    void OnCreated() override;
    // Keeps the bars sharing the room their container has, as the screen's shape changes.
    void OnUpdate(float deltaTime) override;

private:
    void SizeBars();

    DistributionBars _bars;
    std::size_t _barsUsed = 0;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Statistics
