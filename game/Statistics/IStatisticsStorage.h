#pragma once
// Where finished puzzles are counted. The statistics manager hands every finished puzzle to one
// storage; the totals are part of the interface even though no screen shows them yet. The reads
// are not const: a storage may repair a broken stored value while it reads it.

#include "game/Puzzle/Puzzle.h"
#include "utils/Runtime/OrderedDictionary.h"

#include <cstdint>
#include <optional>

namespace Keyloom::Statistics {

class IStatisticsStorage {
public:
    // Tries used -> number of puzzles won with that many tries.
    using WinsByTries = Ostrel::Utils::OrderedDictionary<std::int32_t, std::int32_t>;

    virtual ~IStatisticsStorage() = default;

    // Records one finished puzzle: won, lost, or abandoned (ended InProgress).
    virtual void StorePuzzle(const Puzzle::Puzzle& puzzle) = 0;
    // Won + lost + abandoned.
    virtual std::int32_t TotalGamesPlayed() = 0;
    virtual std::int32_t TotalGamesWon() = 0;
    virtual std::int32_t TotalGamesLost() = 0;
    virtual std::int32_t TotalGamesAborted() = 0;
    // Consecutive wins up to the last finished puzzle.
    virtual std::int32_t CurrentWinStreak() = 0;
    // For puzzles with the try budget `maxTries`; a copy, empty for a budget never won.
    virtual WinsByTries GetTotalGamesWonByTriesForDifficulty(std::int32_t maxTries) = 0;

    // The longest run of wins so far. A storage that keeps none answers the current run.
    virtual std::int32_t BestWinStreak() { return CurrentWinStreak(); }
    // The tries and the budget of the last won puzzle; none before the first win is recorded.
    struct WonGame {
        std::int32_t tries = 0;
        std::int32_t maxTries = 0;
    };
    virtual std::optional<WonGame> LastWonGame() { return std::nullopt; }
    // The games played in hard mode, and those of them won; a storage that keeps none answers 0.
    virtual std::int32_t HardGamesPlayed() { return 0; }
    virtual std::int32_t HardGamesWon() { return 0; }
};

}  // namespace Keyloom::Statistics
