/*
 * Lists the days before today with their results, starts or resumes a past day's puzzle in the
 * session, and stores how daily games end. Run notes which puzzle it started and for which day;
 * when the session reports an ending, OnGameEnded uses that note, an adopted day or the daily
 * manager to find the day to store it under. The stored outcomes are one text preference, which
 * Rows reads back to decide each day's result and whether it can still be played.
 */
#include "game/Daily/DailyArchive.h"

#include "game/Daily/DailyManager.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/Session/GameSession.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Keyloom::Daily {

using Ostrel::Utils::DebugX;

Ostrel::Utils::Prefs::StringPref DailyArchive::DailyOutcomesPref("DailyOutcomes");

std::int32_t DailyArchive::DayCount() const
{
    const DailyManager* manager = daily.Get();
    // Days count from 0, so today's number is also how many days lie before it; a negative number
    // gives an empty archive.
    return manager ? std::max(0, manager->TodayNumber()) : 0;
}

DailyOutcomes DailyArchive::Outcomes() const
{
    const std::optional<std::string> text = DailyOutcomesPref.Value();
    if (!text || text->empty())
        return {};
    if (std::optional<DailyOutcomes> outcomes = DailyOutcomes::Parse(*text))
        return *outcomes;
    // The text is read again for every listing, so the same unreadable text is reported once and
    // only a different one warns again.
    if (*text != _warnedText) {
        _warnedText = *text;
        DebugX::LogWarning(fmt::format("The stored outcomes of the daily games under \"{}\" are unreadable and are ignored: {:.200}",
                                       DailyOutcomesPref.Key(), *text));
    }
    return {};
}

std::vector<DailyArchive::Row> DailyArchive::Rows(std::int32_t first, std::int32_t count) const
{
    std::vector<Row> rows;
    const DailyManager* manager = daily.Get();
    const std::int32_t days = DayCount();
    if (!manager || first < 0 || count <= 0 || first >= days)
        return rows;
    const DailyOutcomes outcomes = Outcomes();
    // The last daily's record speaks for its day where the outcomes were not kept yet.
    std::optional<DailyRecord> last;
    if (const std::optional<std::string> text = DailyManager::DailyLastGamePref.Value(); text && !text->empty())
        last = DailyRecord::Parse(*text);
    const std::int32_t end = std::min(days, first + count);
    for (std::int32_t index = first; index < end; ++index) {
        Row row;
        // Index 0 is yesterday: with 10 past days, index 0 is day 9 and index 9 is day 0.
        row.day = days - 1 - index;
        row.date = DailyCalendar::DateOfDay(row.day);
        std::optional<DailyOutcome> outcome = outcomes.Find(row.day);
        if (!outcome && last && last->day == row.day) {
            outcome = DailyOutcome{last->status, static_cast<std::int32_t>(last->guesses.size()), last->maxTries, false};
            // A lost game is given its full try budget, whatever number of guesses the record
            // holds.
            if (outcome->status == Puzzle::PuzzleStatus::MaxTriesReached)
                outcome->tries = last->maxTries;
        }
        if (outcome) {
            row.result = outcome->Text();
            // A game left unfinished has an outcome too, and its day stays open.
            row.playable = !outcome->IsOver();
        } else if (manager->IsDayPlayed(row.day)) {
            // The day is known to be played but no outcome was found, so only that fact can be
            // shown.
            row.result = "PLAYED";
        } else {
            row.result = "NOT PLAYED";
            row.playable = true;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void DailyArchive::Play(std::int32_t day)
{
    DailyManager* manager = daily.Get();
    Session::GameSession* target = session.Get();
    Puzzle::PuzzleFactoryManager* factory = target ? target->factory.Get() : nullptr;
    if (!manager || !target || !factory)
        throw std::logic_error("DailyArchive: a past daily needs the daily manager, the session and the puzzle factory");
    if (day < 0 || day >= DayCount())
        throw std::logic_error(fmt::format("day {} is not a past daily", day));
    // Inverts the mapping in Rows to fetch one day: with 10 past days, day 7 is index 2, and 10 -
    // 1 - 2 is 7 again.
    const std::vector<Row> rows = Rows(DayCount() - 1 - day, 1);
    if (rows.empty() || !rows.front().playable)
        throw std::logic_error(fmt::format("the daily of day {} has been played to its end", day));
    Run(day, std::make_shared<Puzzle::Puzzle>(factory->CreatePuzzleWithPassword(manager->WordForDay(day))));
}

bool DailyArchive::IsOpenPastDay(std::int32_t day, const std::string& solution) const
{
    DailyManager* manager = daily.Get();
    if (!manager || day < 0 || day >= DayCount())
        return false;
    const std::vector<Row> rows = Rows(DayCount() - 1 - day, 1);
    try {
        // The solution must still be the word of that day, so a puzzle with another word is not
        // taken for it. An exception from the word lookup counts as not open.
        return !rows.empty() && rows.front().playable && manager->WordForDay(day) == solution;
    } catch (const std::exception&) {
        return false;
    }
}

void DailyArchive::Resume(std::int32_t day, Puzzle::Puzzle puzzle)
{
    // Only the session is checked here; whether the day is open and matches the puzzle is what
    // IsOpenPastDay answers.
    if (!session)
        throw std::logic_error("DailyArchive: a past daily needs the session");
    Run(day, std::make_shared<Puzzle::Puzzle>(std::move(puzzle)));
}

void DailyArchive::AdoptEnding(std::int32_t day, const Puzzle::Puzzle& puzzle)
{
    // Only the address is kept, to be compared with the puzzle of the next ending. That ending
    // clears it, whether or not it matches.
    _adopted = &puzzle;
    _adoptedDay = day;
}

void DailyArchive::Run(std::int32_t day, std::shared_ptr<Puzzle::Puzzle> puzzle)
{
    // The address and solution are taken before the move below empties the pointer. The address is
    // not an owning reference, which is why ArchiveDayOf compares it before anything else and
    // checks the solution as well.
    _running = puzzle.get();
    _runningDay = day;
    _runningSolution = puzzle->Solution();
    session->Start(std::move(puzzle));
}

std::optional<std::int32_t> DailyArchive::ArchiveDayOf(const Puzzle::Puzzle& puzzle) const
{
    // The address and the password together, as the daily manager tells its own game.
    if (&puzzle == _running && puzzle.Solution() == _runningSolution)
        return _runningDay;
    return std::nullopt;
}

void DailyArchive::OnGameEnded(const Puzzle::Puzzle& puzzle)
{
    const DailyManager* manager = daily.Get();
    std::optional<std::int32_t> day = ArchiveDayOf(puzzle);
    // An adopted day takes precedence over the one Run noted.
    if (&puzzle == _adopted)
        day = _adoptedDay;
    // Cleared ahead of the early returns, so an adoption never outlasts one ending.
    _adopted = nullptr;
    if (!day && manager)
        day = manager->DailyDayOf(puzzle);
    // A puzzle that belongs to no daily leaves the stored outcomes untouched.
    if (!day)
        return;
    try {
        // The whole set is read, one day is changed and all of it is written back. Unreadable text
        // reads as an empty set, so this write replaces it.
        DailyOutcomes outcomes = Outcomes();
        // A past day left unfinished again does not undo a result it had.
        if (const auto kept = outcomes.Find(*day); kept && kept->IsOver() && puzzle.Status() == Puzzle::PuzzleStatus::InProgress)
            return;
        outcomes.Set(*day, DailyOutcome::Of(puzzle));
        DailyOutcomesPref.Value(outcomes.ToText());
    } catch (const std::exception& error) {
        // A failure to store is logged here and does not reach the code that raised the event.
        DebugX::LogError(fmt::format("Could not keep how the daily game ended: {}", error.what()));
    }
}

void DailyArchive::OnEnabled()
{
    // Endings are followed only if the session is already wired when the component is enabled.
    if (Session::GameSession* source = session.Get())
        _gameEnded = source->Ended.SubscribeScoped([this](const Puzzle::Puzzle& puzzle) { OnGameEnded(puzzle); });
}

}  // namespace Keyloom::Daily
