#include "game/Daily/DailyButtonUI.h"

#include "engine/Core/Scene.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyManager.h"

#include <fmt/core.h>

#include <algorithm>

namespace Keyloom::Daily {

std::string DailyButtonUI::Caption(std::int32_t day, const std::optional<DailyRecord>& record, std::int64_t secondsLeft)
{
    if (!record)
        return fmt::format("> DAILY #{}", day);
    std::string result;
    switch (record->status) {
    case Puzzle::PuzzleStatus::Solved: result = fmt::format("{}/{}", record->guesses.size(), record->maxTries); break;
    case Puzzle::PuzzleStatus::MaxTriesReached: result = fmt::format("X/{}", record->maxTries); break;
    case Puzzle::PuzzleStatus::InProgress: result = "ABORTED"; break;
    }
    const std::int64_t seconds = std::clamp<std::int64_t>(secondsLeft, 0, 24 * 3600);
    return fmt::format("> DAILY #{} {} NEXT {:02}:{:02}", day, result, seconds / 3600, seconds / 60 % 60);
}

void DailyButtonUI::Refresh()
{
    DailyManager* manager = daily.Get();
    Engine::Label* label = caption.Get();
    if (!manager || !label)
        return;
    const std::int32_t today = manager->TodayNumber();
    // A daily cut off today is not over: the button goes on with it.
    if (offersDaily && offersDaily(today))
        label->text = fmt::format("> DAILY #{} RESUME", today);
    else
        label->text = Caption(today, manager->TodayRecord(), DailyCalendar::SecondsToLocalMidnight());
}

void DailyButtonUI::OnEnabled()
{
    Refresh();
    _nextRefresh = GetScene().GetClock().RealTime() + 1;
}

void DailyButtonUI::OnUpdate(float)
{
    const double now = GetScene().GetClock().RealTime();
    if (now < _nextRefresh)
        return;
    _nextRefresh = now + 1;
    Refresh();
}

}  // namespace Keyloom::Daily
