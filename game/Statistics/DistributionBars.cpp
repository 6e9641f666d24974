/*
 * Draws win counts as a row of reusable bars: the largest count from 1 to maxTries sets the scale,
 * missing bars are then made, and each live bar is filled or hidden.
 */
#include "game/Statistics/DistributionBars.h"

#include <algorithm>

namespace Keyloom::Statistics {

std::size_t DistributionBars::Show(Engine::SceneObject& container, const BarTemplate& barTemplate, const IStatisticsStorage::WinsByTries& wins,
                                   std::int32_t maxTries, std::optional<std::int32_t> highlighted)
{
    std::int32_t largest = 0;
    for (std::int32_t tries = 1; tries <= maxTries; ++tries)
        if (const std::int32_t* count = wins.Find(tries))
            largest = std::max(largest, *count);
    // Clamped before the cast, because a negative maxTries would turn into a huge unsigned count.
    const auto wanted = static_cast<std::size_t>(std::max(0, maxTries));
    while (barTemplate && _bars.size() < wanted)
        _bars.emplace_back(&barTemplate(container));
    for (std::size_t i = 0; i < _bars.size(); ++i) {
        StatsBarUI* bar = _bars[i].Get();
        if (!bar)
            continue;
        const bool used = i < wanted;
        bar->Object().SetActive(used);
        if (!used)
            continue;
        const auto tries = static_cast<std::int32_t>(i + 1);
        const std::int32_t* count = wins.Find(tries);
        bar->Set(tries, count ? *count : 0, largest, highlighted == tries);
    }
    // Without a template the pool cannot grow: 6 wanted with 4 made returns 4.
    return std::min(wanted, _bars.size());
}

}  // namespace Keyloom::Statistics
