#include "game/Statistics/PrefsStatisticsStorage.h"

#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"
#include "utils/Runtime/Prefs/PrefsFormatError.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace Keyloom::Statistics {

namespace {

using Ostrel::Utils::DebugX;
using Ostrel::Utils::Prefs::PrefsExtras;
using Ostrel::Utils::Prefs::PrefsFormatError;
using Puzzle::PuzzleStatus;

// A stored count can be anything a hand-edited store holds; it stops at the top instead of
// overflowing.
std::int32_t Incremented(std::int32_t value)
{
    return value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
}

template <typename Dictionary, typename Key>
std::int32_t IncrementedCount(const Dictionary& dictionary, const Key& key)
{
    const std::int32_t* count = dictionary.Find(key);
    return count ? Incremented(*count) : 1;
}

// Enough backups to keep every corruption a player's store will ever see, and a bound so that a
// store that answers strangely cannot keep the search going.
constexpr int maxBackups = 1000;

}  // namespace

Ostrel::Utils::Prefs::DictionaryPref<std::int32_t, IStatisticsStorage::WinsByTries>
    PrefsStatisticsStorage::TotalGamesWonByTriesByDifficultyPref("TotalGamesWonByTriesByDifficulty");
Ostrel::Utils::Prefs::DictionaryPref<PuzzleStatus, std::int32_t>
    PrefsStatisticsStorage::TotalGamesByOutcomePref("TotalGamesByOutcome");
Ostrel::Utils::Prefs::IntPref PrefsStatisticsStorage::CurrentWinStreakPref("CurrentWinStreak", 0);
// -1 marks a best streak that was never stored; stores older than the key start from their
// current streak, the best that can be known of them.
Ostrel::Utils::Prefs::IntPref PrefsStatisticsStorage::BestWinStreakPref("BestWinStreak", -1);
Ostrel::Utils::Prefs::IntPref PrefsStatisticsStorage::LastWonGameTriesPref("LastWonGameTries", 0);
Ostrel::Utils::Prefs::IntPref PrefsStatisticsStorage::LastWonGameMaxTriesPref("LastWonGameMaxTries", 0);

void PrefsStatisticsStorage::StorePuzzle(const Puzzle::Puzzle& puzzle)
{
    const PuzzleStatus outcome = puzzle.Status();
    TotalGamesByOutcomePref.Set(outcome, IncrementedCount(ReadOutcomes(), outcome));

    // Read before the streak changes, so a best streak made now starts from the streak so far.
    const std::int32_t best = BestWinStreak();
    const std::int32_t streak = puzzle.IsSolved() ? Incremented(CurrentWinStreakPref.Value()) : 0;
    CurrentWinStreakPref.Value(streak);
    if (streak > best)
        BestWinStreakPref.Value(streak);

    if (!puzzle.IsSolved())
        return;
    LastWonGameTriesPref.Value(puzzle.Tries());
    LastWonGameMaxTriesPref.Value(puzzle.MaxTries());
    const WinsByTriesByDifficulty byDifficulty = ReadWinsByTriesByDifficulty();
    WinsByTries wins;
    if (const WinsByTries* stored = byDifficulty.Find(puzzle.MaxTries()))
        wins = *stored;
    else
        TotalGamesWonByTriesByDifficultyPref.Set(puzzle.MaxTries(), WinsByTries{});
    wins.Set(puzzle.Tries(), IncrementedCount(wins, puzzle.Tries()));
    TotalGamesWonByTriesByDifficultyPref.Set(puzzle.MaxTries(), wins);
}

std::int32_t PrefsStatisticsStorage::TotalGamesPlayed()
{
    const auto total = static_cast<std::int64_t>(TotalGamesWon()) + TotalGamesLost() + TotalGamesAborted();
    const auto max = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(total > max ? max : total);
}

std::int32_t PrefsStatisticsStorage::TotalGamesWon() { return CountOf(PuzzleStatus::Solved); }

std::int32_t PrefsStatisticsStorage::TotalGamesLost() { return CountOf(PuzzleStatus::MaxTriesReached); }

std::int32_t PrefsStatisticsStorage::TotalGamesAborted() { return CountOf(PuzzleStatus::InProgress); }

std::int32_t PrefsStatisticsStorage::CurrentWinStreak() { return CurrentWinStreakPref.Value(); }

IStatisticsStorage::WinsByTries PrefsStatisticsStorage::GetTotalGamesWonByTriesForDifficulty(std::int32_t maxTries)
{
    const WinsByTriesByDifficulty byDifficulty = ReadWinsByTriesByDifficulty();
    if (const WinsByTries* wins = byDifficulty.Find(maxTries))
        return *wins;
    return {};
}

std::int32_t PrefsStatisticsStorage::BestWinStreak()
{
    const std::int32_t stored = BestWinStreakPref.Value();
    if (stored >= 0)
        return stored;
    const std::int32_t current = std::max(0, CurrentWinStreakPref.Value());
    BestWinStreakPref.Value(current);
    return current;
}

std::optional<IStatisticsStorage::WonGame> PrefsStatisticsStorage::LastWonGame()
{
    const WonGame game{LastWonGameTriesPref.Value(), LastWonGameMaxTriesPref.Value()};
    if (game.tries < 1 || game.maxTries < game.tries)
        return std::nullopt;
    return game;
}

PrefsStatisticsStorage::OutcomeCounts PrefsStatisticsStorage::ReadOutcomes()
{
    try {
        return TotalGamesByOutcomePref.Entries();
    } catch (const PrefsFormatError& error) {
        ResetCorruptValue(TotalGamesByOutcomePref.Key(), error.what());
        return {};
    }
}

PrefsStatisticsStorage::WinsByTriesByDifficulty PrefsStatisticsStorage::ReadWinsByTriesByDifficulty()
{
    try {
        return TotalGamesWonByTriesByDifficultyPref.Entries();
    } catch (const PrefsFormatError& error) {
        ResetCorruptValue(TotalGamesWonByTriesByDifficultyPref.Key(), error.what());
        return {};
    }
}

std::int32_t PrefsStatisticsStorage::CountOf(PuzzleStatus outcome)
{
    const OutcomeCounts outcomes = ReadOutcomes();
    const std::int32_t* count = outcomes.Find(outcome);
    return count ? *count : 0;
}

std::string PrefsStatisticsStorage::ResetCorruptValue(const std::string& key, const std::string& reason)
{
    const std::string text = PrefsExtras::GetString(key, "");
    std::string backupKey = key + corruptSuffix;
    for (int n = 2; n <= maxBackups && PrefsExtras::GetOptionalString(backupKey).has_value(); ++n)
        backupKey = fmt::format("{}{}-{}", key, corruptSuffix, n);
    // The copy is written before the key is reset, so a failing write loses nothing. The reset
    // goes around the dictionary preference, whose every write starts by reading the old text.
    PrefsExtras::SetString(backupKey, text);
    PrefsExtras::SetString(key, "{}");
    DebugX::LogWarning(fmt::format(
        "The statistics under \"{}\" could not be read and start again from empty; the old text is kept under "
        "\"{}\". Reason: {}. Old text: {}",
        key, backupKey, reason, text));
    return backupKey;
}

}  // namespace Keyloom::Statistics
