#include "game/Statistics/PrefsStatisticsStorage.h"

#include "engine/Core/LogText.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"
#include "utils/Runtime/Prefs/PrefsFormatError.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace Keyloom::Statistics {

namespace {

using Engine::PreferenceKind;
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

bool HoldsNumber(const std::string& key)
{
    const std::optional<PreferenceKind> kind = PrefsExtras::KindOf(key);
    return kind == PreferenceKind::Int || kind == PreferenceKind::Float;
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
Ostrel::Utils::Prefs::IntPref PrefsStatisticsStorage::HardGamesPlayedPref("HardGamesPlayed", 0);
Ostrel::Utils::Prefs::IntPref PrefsStatisticsStorage::HardGamesWonPref("HardGamesWon", 0);

void PrefsStatisticsStorage::StorePuzzle(const Puzzle::Puzzle& puzzle)
{
    const PuzzleStatus outcome = puzzle.Status();
    TotalGamesByOutcomePref.Set(outcome, IncrementedCount(ReadOutcomes(), outcome));

    // Read before the streak changes, so a best streak made now starts from the streak so far; a
    // store that never kept one gets it with its first game, before a loss resets the streak.
    const bool bestKept = BestWinStreakPref.Value() >= 0;
    const std::int32_t best = BestWinStreak();
    const std::int32_t streak = puzzle.IsSolved() ? Incremented(ReadStreak()) : 0;
    CurrentWinStreakPref.Value(streak);
    if (streak > best || !bestKept)
        BestWinStreakPref.Value(std::max(streak, best));
    if (puzzle.IsHard()) {
        HardGamesPlayedPref.Value(Incremented(HardGamesPlayed()));
        if (puzzle.IsSolved())
            HardGamesWonPref.Value(Incremented(HardGamesWon()));
    }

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

std::int32_t PrefsStatisticsStorage::CurrentWinStreak() { return ReadStreak(); }

std::int32_t PrefsStatisticsStorage::ReadStreak()
{
    const std::string& key = CurrentWinStreakPref.Key();
    const std::optional<PreferenceKind> kind = PrefsExtras::KindOf(key);
    if (kind == PreferenceKind::String || kind == PreferenceKind::Float) {
        ResetCorruptValue(key, "it holds no integer", [&key] { PrefsExtras::SetInt(key, 0); });
        return 0;
    }
    return CurrentWinStreakPref.Value();
}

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
    // A read writes nothing: the best known is kept with the next game stored.
    return std::max(0, CurrentWinStreakPref.Value());
}

std::optional<IStatisticsStorage::WonGame> PrefsStatisticsStorage::LastWonGame()
{
    const WonGame game{LastWonGameTriesPref.Value(), LastWonGameMaxTriesPref.Value()};
    if (game.tries < 1 || game.maxTries < game.tries)
        return std::nullopt;
    return game;
}

std::int32_t PrefsStatisticsStorage::HardGamesPlayed() { return std::max(0, HardGamesPlayedPref.Value()); }

std::int32_t PrefsStatisticsStorage::HardGamesWon() { return std::max(0, HardGamesWonPref.Value()); }

PrefsStatisticsStorage::OutcomeCounts PrefsStatisticsStorage::ReadOutcomes()
{
    if (HoldsNumber(TotalGamesByOutcomePref.Key())) {
        ResetCorruptValue(TotalGamesByOutcomePref.Key(), "it holds a number, not text");
        return {};
    }
    try {
        return TotalGamesByOutcomePref.Entries();
    } catch (const PrefsFormatError& error) {
        ResetCorruptValue(TotalGamesByOutcomePref.Key(), error.what());
        return {};
    }
}

PrefsStatisticsStorage::WinsByTriesByDifficulty PrefsStatisticsStorage::ReadWinsByTriesByDifficulty()
{
    if (HoldsNumber(TotalGamesWonByTriesByDifficultyPref.Key())) {
        ResetCorruptValue(TotalGamesWonByTriesByDifficultyPref.Key(), "it holds a number, not text");
        return {};
    }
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
    return ResetCorruptValue(key, reason, [&key] { PrefsExtras::SetString(key, "{}"); });
}

std::string PrefsStatisticsStorage::ResetCorruptValue(const std::string& key, const std::string& reason,
                                                      const std::function<void()>& reset)
{
    std::string backupKey = key + corruptSuffix;
    for (int n = 2; n <= maxBackups && PrefsExtras::KindOf(backupKey); ++n)
        backupKey = fmt::format("{}{}-{}", key, corruptSuffix, n);
    // The copy, of the value's own kind, is written before the key is reset, so a failing write
    // loses nothing. The reset goes around the preference values, whose every write starts by
    // reading the old value.
    std::string old;
    switch (PrefsExtras::KindOf(key).value_or(PreferenceKind::String)) {
    case PreferenceKind::Int: {
        const int value = PrefsExtras::GetInt(key, 0);
        PrefsExtras::SetInt(backupKey, value);
        old = fmt::format("Old value: {}", value);
        break;
    }
    case PreferenceKind::Float: {
        const float value = PrefsExtras::GetFloat(key, 0.0f);
        PrefsExtras::SetFloat(backupKey, value);
        old = fmt::format("Old value: {}", value);
        break;
    }
    case PreferenceKind::String: {
        const std::string text = PrefsExtras::GetString(key, "");
        PrefsExtras::SetString(backupKey, text);
        old = "Old text: " + Engine::LogText::Quote(text);
        break;
    }
    }
    reset();
    // Both the reason (a JSON reader's message quotes the text) and the old text may be as long
    // as the stored value: the log gets their beginnings.
    DebugX::LogWarning(fmt::format(
        "The statistics under \"{}\" could not be read and start again from empty; the old value is kept under "
        "\"{}\". Reason: {}. {}",
        key, backupKey, Engine::LogText::Quote(reason, 200), old));
    return backupKey;
}

}  // namespace Keyloom::Statistics
