#pragma once
// The bars of a guess distribution, one per number of tries, made from a template under their
// container as needed and kept for the next show: the statistics screen's and the summary's.
// Each bar is as long as its share of the largest count; the bar of `highlighted` tries is drawn
// solid.

#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "game/Statistics/IStatisticsStorage.h"
#include "game/Statistics/StatsBarUI.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Keyloom::Statistics {

class DistributionBars {
public:
    using BarTemplate = std::function<StatsBarUI&(Engine::SceneObject& parent)>;

    // Shows `maxTries` bars (more are hidden) and returns how many are in use.
    std::size_t Show(Engine::SceneObject& container, const BarTemplate& barTemplate, const IStatisticsStorage::WinsByTries& wins,
                     std::int32_t maxTries, std::optional<std::int32_t> highlighted);

    const std::vector<Engine::Handle<StatsBarUI>>& Bars() const { return _bars; }

private:
    std::vector<Engine::Handle<StatsBarUI>> _bars;
};

}  // namespace Keyloom::Statistics
