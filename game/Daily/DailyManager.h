#pragma once
// The daily password: one game a day, the same word for every player on the same local calendar
// day. The manager picks the day's word from the puzzle list in force (DailyWordTable), starts
// the daily game through the puzzle factory (so the try budget and the unlock countdown treat it
// as any other game), keeps the day's game for its summary and result, and keeps the daily streak.
//
// Kept in the store (new keys; the statistics' own keys are not touched):
//   "DailyLastGame"     the last daily game's record (DailyRecord), written at its start and end
//   "DailyStreak"       won dailies on consecutive days, up to "DailyLastWonDay"
//   "DailyLastWonDay"   the day number of the last won daily; -1 for none
//   "DailyLastGameHardMode"  1 when the last daily game was played in hard mode (added later,
//                       written with each "DailyLastGame")
//   "DailyPlayedDays"   every day whose game has started (DailyPlayedDays; added later, so the
//                       day of "DailyLastGame" counts as played too)
// A day is played once its game has started: won, lost, abandoned, or cut off by the program's
// end, and it stays played whatever the clock does. Before the first day (2026-01-01) there is no
// daily. The streak as shown is broken by a missed day even before the next daily is played; a
// daily played after a later one (the clock was set back) leaves the streak alone.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyPlayedDays.h"
#include "game/Daily/DailyRecord.h"
#include "game/Daily/DailyWordTable.h"
#include "utils/Runtime/Prefs/BoolPref.h"
#include "utils/Runtime/Prefs/IntPref.h"
#include "utils/Runtime/Prefs/StringPref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Words {
class WordsDatabase;
class WordListAsset;
}  // namespace Keyloom::Words

namespace Keyloom::Daily {

class DailyManager : public Engine::Component {
public:
    static Ostrel::Utils::Prefs::StringPref DailyLastGamePref;
    static Ostrel::Utils::Prefs::IntPref DailyStreakPref;
    static Ostrel::Utils::Prefs::IntPref DailyLastWonDayPref;
    static Ostrel::Utils::Prefs::BoolPref DailyLastGameHardModePref;
    static Ostrel::Utils::Prefs::StringPref DailyPlayedDaysPref;

    // Scene settings. `pinnedToday` replaces the local date (--today, KEYLOOM_TODAY).
    Engine::Handle<Words::WordsDatabase> words;
    Engine::Handle<Session::GameSession> session;
    std::optional<CalendarDate> pinnedToday;

    CalendarDate Today() const;
    // Negative before the first day.
    std::int32_t TodayNumber() const;
    // Whether today has a daily password: not before the first day.
    bool HasDailyToday() const { return TodayNumber() >= 0; }
    // The password of `day` from the puzzle list in force. Throws std::logic_error without one.
    std::string WordForDay(std::int32_t day);

    // Today's game, once it has started; none before. A broken stored record reads as none, with
    // a warning.
    std::optional<DailyRecord> TodayRecord() const;
    // Whether today's game has started, also when its record has since given way to another
    // day's (the clock went back and forth): then there is no summary to show, only the fact.
    bool IsPlayedToday() const;
    // Whether the daily game of `day` has ever started.
    bool IsDayPlayed(std::int32_t day) const { return PlayedDays().Contains(day); }

    // Starts today's game in the session. Throws std::logic_error when today is already played
    // (the caller shows the day's summary instead) or has no daily, and passes on the factory's
    // errors, before anything is stored or the terminal touched.
    void StartDailyGame();
    // Goes on with the daily game of `day`, kept when the program ended in its middle.
    void ResumeDailyGame(std::int32_t day, Puzzle::Puzzle puzzle);
    // The kept daily game of `day` ends without being played on (declined): its game-ended event,
    // raised next, records the day as it would had the game been taken up and left. Nothing
    // when the stored day's record is not that game's.
    void AdoptEndingDailyGame(std::int32_t day, const Puzzle::Puzzle& puzzle);

    // Today's game again, for its summary: the manager keeps the puzzle alive until the next call.
    const Puzzle::Puzzle* ReplayToday();

    // The daily's day number when `puzzle` is the running or just finished daily game.
    std::optional<std::int32_t> DailyDayOf(const Puzzle::Puzzle& puzzle) const;

    // Consecutive won dailies, 0 once a day has been missed since the last won one.
    std::int32_t DailyStreak() const;

    // Handler of the game-ended event.
    void OnPuzzleGameEnded(const Puzzle::Puzzle& puzzle);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Run(std::int32_t day, std::shared_ptr<Puzzle::Puzzle> puzzle);
    // The stored list; an unreadable one reads as empty, with one warning per text.
    DailyPlayedDays PlayedDays() const;
    void MarkPlayed(std::int32_t day);

    const Puzzle::Puzzle* _running = nullptr;
    const Puzzle::Puzzle* _lastEnded = nullptr;
    std::int32_t _runningDay = 0;
    std::string _runningSolution;
    std::unique_ptr<Puzzle::Puzzle> _replayed;
    mutable std::string _warnedText;
    mutable std::string _warnedDays;
    Engine::Subscription _gameEnded;
};

}  // namespace Keyloom::Daily
