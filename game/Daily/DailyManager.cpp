/*
 * Runs the day's single game from start to stored result. Starting one stores an unfinished record
 * and marks the day as played, then hands the puzzle to the session; the session's Ended event
 * later overwrites the record and updates the streak. Between the two, the running puzzle is known
 * by its address, day and password, which starting, resuming and adopting a declined game all set
 * beforehand. An Ended event for a different puzzle leaves the store alone. That event only
 * arrives while the component is enabled.
 */
#include "game/Daily/DailyManager.h"

#include "engine/Core/LogText.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/Session/GameSession.h"
#include "game/Words/WordsDatabase.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/Prefs/PrefsTransaction.h"

#include <fmt/core.h>

#include <limits>
#include <stdexcept>

namespace Keyloom::Daily {

using Ostrel::Utils::DebugX;
using Puzzle::PuzzleStatus;

Ostrel::Utils::Prefs::StringPref DailyManager::DailyLastGamePref("DailyLastGame");
Ostrel::Utils::Prefs::IntPref DailyManager::DailyStreakPref("DailyStreak", 0);
// The default of -1 lies below every valid day number, so it cannot pass for a win on day 0.
Ostrel::Utils::Prefs::IntPref DailyManager::DailyLastWonDayPref("DailyLastWonDay", -1);
Ostrel::Utils::Prefs::BoolPref DailyManager::DailyLastGameHardModePref("DailyLastGameHardMode", false);
Ostrel::Utils::Prefs::StringPref DailyManager::DailyPlayedDaysPref("DailyPlayedDays");

CalendarDate DailyManager::Today() const
{
    return pinnedToday ? *pinnedToday : DailyCalendar::LocalToday();
}

std::int32_t DailyManager::TodayNumber() const
{
    return DailyCalendar::DayNumber(Today());
}

std::string DailyManager::WordForDay(std::int32_t day)
{
    const Words::WordsDatabase* database = words.Get();
    if (!database)
        throw std::logic_error("DailyManager: no word database is wired");
    // The table is built afresh on each call, so it follows the word list in force at that moment.
    DailyWordTable table(database->PuzzleWordList().Words());
    return table.WordForDay(day);
}

std::optional<DailyRecord> DailyManager::TodayRecord() const
{
    const std::optional<std::string> text = DailyLastGamePref.Value();
    if (!text || text->empty())
        return std::nullopt;
    std::optional<DailyRecord> record = DailyRecord::Parse(*text);
    if (!record) {
        // The menu's button asks every second: one warning per broken text is enough.
        if (*text == _warnedText)
            return std::nullopt;
        _warnedText = *text;
        DebugX::LogWarning(fmt::format("The stored daily game under \"{}\" is unreadable and is ignored: {}",
                                       DailyLastGamePref.Key(), Engine::LogText::Quote(*text, 200)));
        return std::nullopt;
    }
    // The store holds only the latest daily game, so a readable record may belong to another day;
    // that is normal and gives no warning.
    if (record->day != TodayNumber())
        return std::nullopt;
    return record;
}

bool DailyManager::IsPlayedToday() const
{
    // Both sources are needed: the record covers a day missing from the list, and the list covers
    // a day whose record was overwritten by another day's game.
    return TodayRecord().has_value() || PlayedDays().Contains(TodayNumber());
}

DailyPlayedDays DailyManager::PlayedDays() const
{
    const std::optional<std::string> text = DailyPlayedDaysPref.Value();
    if (!text || text->empty())
        return {};
    if (std::optional<DailyPlayedDays> days = DailyPlayedDays::Parse(*text))
        return *days;
    if (*text != _warnedDays) {
        _warnedDays = *text;
        DebugX::LogWarning(fmt::format("The stored list of played daily games under \"{}\" is unreadable and is ignored: {}",
                                       DailyPlayedDaysPref.Key(), Engine::LogText::Quote(*text, 200)));
    }
    return {};
}

void DailyManager::MarkPlayed(std::int32_t day)
{
    DailyPlayedDays days = PlayedDays();
    // An already listed day returns early and saves a write. This is the usual case at the game's
    // end, since the start has marked the day.
    if (days.Contains(day))
        return;
    days.Add(day);
    DailyPlayedDaysPref.Value(days.ToText());
}

void DailyManager::StartDailyGame()
{
    if (!HasDailyToday())
        throw std::logic_error(fmt::format("there is no daily password before {}", DailyCalendar::Format(DailyCalendar::FirstDay)));
    if (IsPlayedToday())
        throw std::logic_error("today's daily password has been played already");
    Puzzle::PuzzleFactoryManager* factory = session ? session->factory.Get() : nullptr;
    if (!factory || !session)
        throw std::logic_error("DailyManager: the daily game needs a wired puzzle factory and game session");
    const std::int32_t day = TodayNumber();
    // Choosing the word and building the puzzle can throw, so both come before the first write; a
    // failure leaves the day unplayed.
    auto puzzle = factory->CreatePuzzleWithPassword(WordForDay(day));
    // Kept before the game begins: closing the program in the middle still uses up the day.
    Ostrel::Utils::Prefs::PrefsTransaction transaction;
    DailyLastGamePref.Value(DailyRecord::FromPuzzle(day, puzzle).ToJson());
    DailyLastGameHardModePref.Value(puzzle.IsHard());
    MarkPlayed(day);
    // Committed before Run, because the session may raise events as soon as it starts and the day
    // must count as used by then.
    transaction.Commit();
    Run(day, std::make_shared<Puzzle::Puzzle>(std::move(puzzle)));
}

// Writes nothing and does not check whether the day is played: the start already stored the
// record, and the end will replace it. The day is the kept game's own, which may no longer be
// today.
void DailyManager::ResumeDailyGame(std::int32_t day, Puzzle::Puzzle puzzle)
{
    Run(day, std::make_shared<Puzzle::Puzzle>(std::move(puzzle)));
}

void DailyManager::AdoptEndingDailyGame(std::int32_t day, const Puzzle::Puzzle& puzzle)
{
    const std::optional<std::string> text = DailyLastGamePref.Value();
    const std::optional<DailyRecord> record = text ? DailyRecord::Parse(*text) : std::nullopt;
    // Only an unfinished record with the same day and password may be adopted. Otherwise the
    // coming event would overwrite a finished result or another day's game.
    if (!record || record->day != day || record->solution != puzzle.Solution() ||
        record->status != PuzzleStatus::InProgress)
        return;
    // Only the address is kept and no game is started. The caller must raise Ended with this same
    // object, since OnPuzzleGameEnded compares addresses, not contents.
    _running = &puzzle;
    _runningDay = day;
    _runningSolution = puzzle.Solution();
}

void DailyManager::Run(std::int32_t day, std::shared_ptr<Puzzle::Puzzle> puzzle)
{
    if (!session)
        throw std::logic_error("DailyManager: the daily game needs a wired game session");
    // Known before the game starts: its start already asks which day it plays.
    _running = puzzle.get();
    _runningDay = day;
    _runningSolution = _running->Solution();
    // The pointer is moved away here, so the address and password have to be taken from it first.
    // _running does not own the puzzle.
    session->Start(std::move(puzzle));
}

const Puzzle::Puzzle* DailyManager::ReplayToday()
{
    const std::optional<DailyRecord> record = TodayRecord();
    if (!record)
        return nullptr;
    _replayed = std::make_unique<Puzzle::Puzzle>(
        record->Replay(DailyLastGameHardModePref.Value() ? Puzzle::PuzzleMode::Hard : Puzzle::PuzzleMode::Normal));
    // Registering the replay as the last ended game lets DailyDayOf recognise it, so a summary can
    // treat it like a game just finished.
    _lastEnded = _replayed.get();
    _runningDay = record->day;
    _runningSolution = record->solution;
    return _replayed.get();
}

std::optional<std::int32_t> DailyManager::DailyDayOf(const Puzzle::Puzzle& puzzle) const
{
    // The address alone could be a later puzzle's that took the freed place; the password too
    // makes that as good as impossible.
    if ((&puzzle == _running || &puzzle == _lastEnded) && puzzle.Solution() == _runningSolution)
        return _runningDay;
    return std::nullopt;
}

std::int32_t DailyManager::DailyStreak() const
{
    const std::int32_t lastWon = DailyLastWonDayPref.Value();
    // Yesterday's win still counts, as today can yet be played. With day 9 won last, the streak
    // shows on day 10 (9 + 1 < 10 is false) and is 0 on day 11.
    if (lastWon < 0 || lastWon + 1 < TodayNumber())
        return 0;
    return std::max(0, DailyStreakPref.Value());
}

void DailyManager::OnPuzzleGameEnded(const Puzzle::Puzzle& puzzle)
{
    // The end of any other game also drops the last daily, after which DailyDayOf no longer
    // matches it.
    if (&puzzle != _running) {
        _lastEnded = nullptr;
        return;
    }
    _running = nullptr;
    _lastEnded = &puzzle;
    // A failure to store is logged and goes no further, so it does not break the event for the
    // session.
    try {
        DailyLastGamePref.Value(DailyRecord::FromPuzzle(_runningDay, puzzle).ToJson());
        DailyLastGameHardModePref.Value(puzzle.IsHard());
        MarkPlayed(_runningDay);
        // A day played after a later one (the clock was set back) is out of the run of days.
        const std::optional<std::int32_t> latest = PlayedDays().Latest();
        // If day 12 has been played and the clock is set back to day 10, that game's record is
        // stored but the streak stays as it was.
        if ((latest && *latest > _runningDay) || DailyLastWonDayPref.Value() > _runningDay)
            return;
        if (puzzle.Status() == PuzzleStatus::Solved) {
            const std::int32_t lastWon = DailyLastWonDayPref.Value();
            const std::int32_t streak = std::max(0, DailyStreakPref.Value());
            // With day 11 won last and a streak of 4, winning day 12 gives 5. With day 10 won
            // last, day 11 was missed and the streak restarts at 1.
            const bool continues = lastWon >= 0 && lastWon + 1 == _runningDay;
            DailyStreakPref.Value(continues && streak < std::numeric_limits<std::int32_t>::max() ? streak + 1 : 1);
            DailyLastWonDayPref.Value(_runningDay);
        } else {
            // Reached for a loss and for a game left unfinished alike. The last won day stays, and
            // the next win starts again from 1 because the stored streak is 0.
            DailyStreakPref.Value(0);
        }
    } catch (const std::exception& error) {
        DebugX::LogError(fmt::format("Could not keep the daily game's result: {}", error.what()));
    }
}

void DailyManager::OnEnabled()
{
    // The handler captures this, so the subscription is held in a member and released in
    // OnDisabled.
    if (Session::GameSession* source = session.Get())
        _gameEnded = source->Ended.SubscribeScoped(
        [this](const Puzzle::Puzzle& puzzle) { OnPuzzleGameEnded(puzzle); });
}

void DailyManager::OnDisabled()
{
    _gameEnded.Reset();
}

}  // namespace Keyloom::Daily
