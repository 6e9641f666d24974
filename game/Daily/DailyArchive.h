#pragma once
// The past dailies: every day from the first (2026-01-01) to yesterday, each with how its game
// ended, and a way to play a day that was not played or not finished. A past day's game is a
// game like any other for the statistics (played, wins, distribution), carries the day's number
// in its share text, and never touches the daily streak or the day's own record.
//
// Kept in the store (a new key): "DailyOutcomes", how each daily game ended (DailyOutcomes),
// written when a daily game, today's or a past day's, ends. Days played before there was such a
// key show their result from "DailyLastGame" where it holds them, else as played without a
// result ("PLAYED"), and stay closed.
//
// A page of the archive costs what its rows cost: the outcomes are read once per page, and each
// row is one look-up.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyOutcomes.h"
#include "utils/Runtime/Prefs/StringPref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Keyloom::Session {
class GameSession;
}

namespace Keyloom::Daily {

class DailyManager;

class DailyArchive : public Engine::Component {
public:
    static Ostrel::Utils::Prefs::StringPref DailyOutcomesPref;

    // Scene settings.
    Engine::Handle<DailyManager> daily;
    Engine::Handle<Session::GameSession> session;

    struct Row {
        std::int32_t day = 0;
        CalendarDate date;
        std::string result;  // "WON 3/6", "LOST X/6", "LEFT", "PLAYED", "NOT PLAYED"
        bool playable = false;
    };

    // The past days: today's day number (none before the first day).
    std::int32_t DayCount() const;
    // `count` rows from the `first`-newest past day on (0 is yesterday), newest first.
    std::vector<Row> Rows(std::int32_t first, std::int32_t count) const;

    // Plays past day `day` in the session. Throws std::logic_error for a day that is not past or
    // whose game is over, and passes on the factory's errors, before anything starts.
    void Play(std::int32_t day);
    // Whether past day `day` can be played and its password is `solution`: a kept game of it can
    // go on as that day's game.
    bool IsOpenPastDay(std::int32_t day, const std::string& solution) const;
    // Goes on with the game of past day `day`, kept when the program ended in its middle.
    void Resume(std::int32_t day, Puzzle::Puzzle puzzle);
    // The kept game of past day `day` ends without being played on (declined): its game-ended
    // event, raised next, records the day as leaving it would have.
    void AdoptEnding(std::int32_t day, const Puzzle::Puzzle& puzzle);
    // The day `puzzle` plays when it is the running or just finished past day's game.
    std::optional<std::int32_t> ArchiveDayOf(const Puzzle::Puzzle& puzzle) const;

    // The stored outcomes; unreadable ones read as none, with one warning per text.
    DailyOutcomes Outcomes() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override { _gameEnded.Reset(); }

private:
    void OnGameEnded(const Puzzle::Puzzle& puzzle);
    void Run(std::int32_t day, std::shared_ptr<Puzzle::Puzzle> puzzle);

    const Puzzle::Puzzle* _running = nullptr;
    std::int32_t _runningDay = -1;
    std::string _runningSolution;
    // A declined kept game, apart from the running one: declining it may start another game.
    const Puzzle::Puzzle* _adopted = nullptr;
    std::int32_t _adoptedDay = -1;
    mutable std::string _warnedText;
    Engine::Subscription _gameEnded;
};

}  // namespace Keyloom::Daily
