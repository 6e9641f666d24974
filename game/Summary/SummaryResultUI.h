#pragma once
// The result on the summary: this game's tries (and whether it was hard), the current streak (and
// the daily streak after a daily game), and a small guess distribution of the game's try budget
// with this game's bar highlighted when it was won. The numbers are the statistics screen's, read
// from the same storage after the game was recorded, so the two screens never disagree.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Label.h"
#include "game/Statistics/DistributionBars.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Keyloom::Puzzle {
class Puzzle;
}
namespace Keyloom::Statistics {
class StatisticsManager;
}
namespace Keyloom::Daily {
class DailyManager;
}

namespace Keyloom::Summary {

class SummaryResultUI : public Engine::Component {
public:
    using BarTemplate = Statistics::DistributionBars::BarTemplate;

    // Scene settings.
    Engine::Handle<Engine::Label> triesText;
    Engine::Handle<Engine::Label> streakText;
    Engine::Handle<Engine::SceneObject> barContainer;
    BarTemplate barTemplate;
    Engine::Handle<Statistics::StatisticsManager> statistics;
    Engine::Handle<Daily::DailyManager> daily;

    // `dailyGame`: the game was a daily one, so the daily streak shows below the streak.
    void Show(const Puzzle::Puzzle& puzzle, bool dailyGame);

    // "TRIES 3/6", "TRIES X/6" for a lost or left game, with " HARD" after a hard one.
    static std::string TriesText(const Puzzle::Puzzle& puzzle);

    const std::vector<Engine::Handle<Statistics::StatsBarUI>>& Bars() const { return _bars.Bars(); }

private:
    Statistics::DistributionBars _bars;
};

}  // namespace Keyloom::Summary
