/*
 * Turns the day's state into the menu button's text. Refresh runs on enabling and then about once
 * a second from OnUpdate; it asks the daily manager for today's number and record and picks one of
 * five wordings, with the countdown supplied by the calendar. The caption builders are static and
 * depend only on their arguments.
 */
#include "game/Daily/DailyButtonUI.h"

#include "engine/Core/Scene.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyManager.h"

#include <fmt/core.h>

#include <algorithm>

namespace Keyloom::Daily {

namespace {

std::string NextIn(std::int64_t secondsLeft)
{
    // The clamp keeps the text within 00:00 and 24:00. Seconds are dropped, not rounded: 5025
    // gives "NEXT 01:23".
    const std::int64_t seconds = std::clamp<std::int64_t>(secondsLeft, 0, 24 * 3600);
    return fmt::format("NEXT {:02}:{:02}", seconds / 3600, seconds / 60 % 60);
}

}  // namespace

std::string DailyButtonUI::PlayedCaption(std::int32_t day, std::int64_t secondsLeft)
{
    return fmt::format("> DAILY #{} PLAYED {}", day, NextIn(secondsLeft));
}

std::string DailyButtonUI::Caption(std::int32_t day, const std::optional<DailyRecord>& record, std::int64_t secondsLeft)
{
    if (!record)
        return fmt::format("> DAILY #{}", day);
    std::string result;
    switch (record->status) {
    case Puzzle::PuzzleStatus::Solved: result = fmt::format("{}/{}", record->guesses.size(), record->maxTries); break;
    case Puzzle::PuzzleStatus::MaxTriesReached: result = fmt::format("X/{}", record->maxTries); break;
    // A record still InProgress reads as aborted here because Refresh has already ruled out a game
    // on offer to resume.
    case Puzzle::PuzzleStatus::InProgress: result = "ABORTED"; break;
    }
    return fmt::format("> DAILY #{} {} {}", day, result, NextIn(secondsLeft));
}

void DailyButtonUI::Refresh()
{
    DailyManager* manager = daily.Get();
    Engine::Label* label = caption.Get();
    if (!manager || !label)
        return;
    const std::int32_t today = manager->TodayNumber();
    // A daily cut off today is not over: the button goes on with it.
    const std::optional<DailyRecord> record = manager->HasDailyToday() ? manager->TodayRecord() : std::nullopt;
    // The order matters. A cut-off game has an InProgress record from its start, so the resume
    // offer must be asked first or the button would show "ABORTED".
    if (!manager->HasDailyToday())
        label->text = fmt::format("> DAILY FROM {}", DailyCalendar::Format(DailyCalendar::FirstDay));
    else if (offersDaily && offersDaily(today))
        label->text = fmt::format("> DAILY #{} RESUME", today);
    else if (!record && manager->IsPlayedToday())
        label->text = PlayedCaption(today, DailyCalendar::SecondsToLocalMidnight());
    else
        label->text = Caption(today, record, DailyCalendar::SecondsToLocalMidnight());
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
