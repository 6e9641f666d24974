#pragma once
// The day's daily game as kept in the store, so the day's summary and result can be shown again
// after a restart. Stored as compact JSON under one key:
//   {"day":54,"guesses":["slate","crane"],"maxTries":6,"solution":"crane","status":"Solved"}
// `guesses` holds the valid guesses only (refused ones cost nothing and are not shown). A record
// is written when the daily game starts (status InProgress) and again when it ends, so a game
// that never ended (the program was closed or killed) still counts as the day's game.

#include "game/Puzzle/Puzzle.h"
#include "game/Puzzle/PuzzleStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Daily {

struct DailyRecord {
    // Limits of Parse: a record is a few dozen bytes; anything near this is not one of ours. Its
    // budget is a Config::TryBudget, and it holds no more guesses than that.
    static constexpr std::size_t maxTextBytes = 4096;

    std::int32_t day = 0;
    std::string solution;
    std::int32_t maxTries = 0;
    Puzzle::PuzzleStatus status = Puzzle::PuzzleStatus::InProgress;
    std::vector<std::string> guesses;

    static DailyRecord FromPuzzle(std::int32_t day, const Puzzle::Puzzle& puzzle);
    // Nothing for text that is not a record of the form above (wrong shape, out-of-range numbers,
    // too long); never throws.
    static std::optional<DailyRecord> Parse(std::string_view text);
    std::string ToJson() const;

    // The game again, as a puzzle with the same password, budget and guesses, judged as when it
    // was played whatever the word lists hold now, by the rules of `mode`. Carries no collectible.
    Puzzle::Puzzle Replay(Puzzle::PuzzleMode mode = Puzzle::PuzzleMode::Normal) const;
};

}  // namespace Keyloom::Daily
