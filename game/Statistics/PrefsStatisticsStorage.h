#pragma once
// The statistics in the preference store, under three keys shared by every instance:
//   "TotalGamesByOutcome"                {"Solved":3,"MaxTriesReached":1}   outcome -> count
//   "TotalGamesWonByTriesByDifficulty"   {"6":{"1":2,"4":1}}   try budget -> tries used -> wins
//   "CurrentWinStreak"                   integer
// and, added later, under keys of their own:
//   "BestWinStreak"                      integer; made from the current streak when first read
//   "LastWonGameTries", "LastWonGameMaxTries"   integers; 0 before a win has been recorded
//   "HardGamesPlayed", "HardGamesWon"   integers: the games of every outcome played in hard mode,
//                                        and those won
// The dictionaries are stored whole in the dictionary encoding of the preference library, their
// entries in the order they were first counted; each change rewrites the whole text.
//
// A stored dictionary that does not parse, or a key holding a value of another kind (a number
// where the dictionary's text belongs, text where the streak's integer does), is not fatal. The
// old value is copied, unchanged and of its own kind, to a backup key (the key + ".corrupt", or
// ".corrupt-2", ".corrupt-3"... when that one is taken, so no earlier backup is overwritten), its
// beginning goes to the log with a warning, and the key alone starts again from empty (or 0);
// the other keys are not touched. Counts stop at the
// largest 32-bit integer rather than wrap.

#include "game/Statistics/IStatisticsStorage.h"
#include "game/Puzzle/PuzzleStatusNames.h"
#include "utils/Runtime/Prefs/DictionaryPref.h"
#include "utils/Runtime/Prefs/IntPref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Keyloom::Statistics {

class PrefsStatisticsStorage final : public IStatisticsStorage {
public:
    using OutcomeCounts = Ostrel::Utils::OrderedDictionary<Puzzle::PuzzleStatus, std::int32_t>;
    using WinsByTriesByDifficulty = Ostrel::Utils::OrderedDictionary<std::int32_t, WinsByTries>;

    static Ostrel::Utils::Prefs::DictionaryPref<std::int32_t, WinsByTries> TotalGamesWonByTriesByDifficultyPref;
    static Ostrel::Utils::Prefs::DictionaryPref<Puzzle::PuzzleStatus, std::int32_t> TotalGamesByOutcomePref;
    static Ostrel::Utils::Prefs::IntPref CurrentWinStreakPref;
    static Ostrel::Utils::Prefs::IntPref BestWinStreakPref;
    static Ostrel::Utils::Prefs::IntPref LastWonGameTriesPref;
    static Ostrel::Utils::Prefs::IntPref LastWonGameMaxTriesPref;
    static Ostrel::Utils::Prefs::IntPref HardGamesPlayedPref;
    static Ostrel::Utils::Prefs::IntPref HardGamesWonPref;

    // The first backup key of a broken value; later ones append "-2", "-3"...
    static constexpr const char* corruptSuffix = ".corrupt";

    void StorePuzzle(const Puzzle::Puzzle& puzzle) override;
    std::int32_t TotalGamesPlayed() override;
    std::int32_t TotalGamesWon() override;
    std::int32_t TotalGamesLost() override;
    std::int32_t TotalGamesAborted() override;
    std::int32_t CurrentWinStreak() override;
    WinsByTries GetTotalGamesWonByTriesForDifficulty(std::int32_t maxTries) override;
    std::int32_t BestWinStreak() override;
    std::optional<WonGame> LastWonGame() override;
    std::int32_t HardGamesPlayed() override;
    std::int32_t HardGamesWon() override;

private:
    // One read of each dictionary, repairing a broken stored value as described above.
    static OutcomeCounts ReadOutcomes();
    static WinsByTriesByDifficulty ReadWinsByTriesByDifficulty();
    static std::int32_t CountOf(Puzzle::PuzzleStatus outcome);
    // Keeps the unreadable text of `key` under a free backup key, logs it, and stores an empty
    // dictionary under `key`; returns the backup key.
    static std::string ResetCorruptValue(const std::string& key, const std::string& reason);
    // The same for any key and kind: the old value is kept as it was, `reset` stores a fresh one.
    static std::string ResetCorruptValue(const std::string& key, const std::string& reason,
                                         const std::function<void()>& reset);
    // The stored streak; a value of another kind is kept aside like a broken dictionary.
    static std::int32_t ReadStreak();
};

}  // namespace Keyloom::Statistics
