// The statistics in the preference store: the stored text of each key after a sequence of
// outcomes, compared byte for byte; the totals read back; and the repair of a stored value that
// does not parse, which must keep the broken text and leave every other key alone.

#include "game/Collection/GameStateTestSupport.h"

#include "game/Statistics/PrefsStatisticsStorage.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Keyloom::Statistics::IStatisticsStorage;
using Keyloom::Statistics::PrefsStatisticsStorage;
using KeyloomTests::GameEnd;
using KeyloomTests::PlayedPuzzle;

// The key names are written out here, so a renamed key, which would lose players' stored counts,
// fails these tests.
constexpr const char* outcomesKey = "TotalGamesByOutcome";
constexpr const char* winsKey = "TotalGamesWonByTriesByDifficulty";
constexpr const char* streakKey = "CurrentWinStreak";

class PrefsStatisticsStorageTest : public KeyloomTests::GameStateTest {
protected:
    PrefsStatisticsStorage storage;
};

TEST_F(PrefsStatisticsStorageTest, ASequenceOfOutcomesIsStoredInTheDictionaryEncodingByteForByte)
{
    // The rows build on one another: each text holds everything stored so far. In the wins, the
    // outer name is the budget, the inner one the try of the win, and the number how many such
    // wins. New names go at the end, so budget 5 follows 6 and is not sorted before it. A loss or
    // an abandoned game resets the streak and leaves the wins as they were.
    const struct {
        GameEnd end;
        int maxTries;
        int tries;
        const char* outcomes;
        int streak;
        const char* wins;
    } steps[] = {
        {GameEnd::Won, 6, 3, R"({"Solved":1})", 1, R"({"6":{"3":1}})"},
        {GameEnd::Won, 6, 3, R"({"Solved":2})", 2, R"({"6":{"3":2}})"},
        {GameEnd::Won, 5, 1, R"({"Solved":3})", 3, R"({"6":{"3":2},"5":{"1":1}})"},
        {GameEnd::Lost, 6, 6, R"({"Solved":3,"MaxTriesReached":1})", 0, R"({"6":{"3":2},"5":{"1":1}})"},
        {GameEnd::Abandoned, 6, 2, R"({"Solved":3,"MaxTriesReached":1,"InProgress":1})", 0, R"({"6":{"3":2},"5":{"1":1}})"},
        {GameEnd::Won, 6, 6, R"({"Solved":4,"MaxTriesReached":1,"InProgress":1})", 1, R"({"6":{"3":2,"6":1},"5":{"1":1}})"},
        {GameEnd::Abandoned, 6, 0, R"({"Solved":4,"MaxTriesReached":1,"InProgress":2})", 0, R"({"6":{"3":2,"6":1},"5":{"1":1}})"},
        // A budget of 0 is lost before the first guess.
        {GameEnd::Lost, 0, 0, R"({"Solved":4,"MaxTriesReached":2,"InProgress":2})", 0, R"({"6":{"3":2,"6":1},"5":{"1":1}})"},
        {GameEnd::Won, 5, 1, R"({"Solved":5,"MaxTriesReached":2,"InProgress":2})", 1, R"({"6":{"3":2,"6":1},"5":{"1":2}})"},
    };
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        storage.StorePuzzle(PlayedPuzzle(step.end, step.maxTries, step.tries));
        EXPECT_EQ(StoredText(outcomesKey), step.outcomes);
        // The fallback of -1 keeps a missing streak from passing for a stored 0.
        EXPECT_EQ(store.GetInt(streakKey, -1), step.streak);
        EXPECT_EQ(StoredText(winsKey), step.wins);
    }

    // The totals follow from the last row: 5 solved, 2 lost and 2 left in progress make 9 games,
    // one for each step. The wins by tries add up to the same 5, as 2 and 1 for budget 6 and 2 for
    // budget 5.
    EXPECT_EQ(storage.TotalGamesWon(), 5);
    EXPECT_EQ(storage.TotalGamesLost(), 2);
    EXPECT_EQ(storage.TotalGamesAborted(), 2);
    EXPECT_EQ(storage.TotalGamesPlayed(), 9);
    EXPECT_EQ(storage.CurrentWinStreak(), 1);
    EXPECT_EQ(storage.GetTotalGamesWonByTriesForDifficulty(6), (IStatisticsStorage::WinsByTries{{3, 2}, {6, 1}}));
    EXPECT_EQ(storage.GetTotalGamesWonByTriesForDifficulty(5), (IStatisticsStorage::WinsByTries{{1, 2}}));
}

TEST_F(PrefsStatisticsStorageTest, AnEmptyStoreReadsZeroAndABudgetNeverWonGivesAnEmptyCopyWritingNothing)
{
    EXPECT_EQ(storage.TotalGamesPlayed(), 0);
    EXPECT_EQ(storage.CurrentWinStreak(), 0);
    EXPECT_TRUE(storage.GetTotalGamesWonByTriesForDifficulty(6).IsEmpty());
    // Reading must not create keys, so the store still holds nothing.
    EXPECT_EQ(store.Count(), 0u);

    storage.StorePuzzle(PlayedPuzzle(GameEnd::Won, 6, 2));
    auto copy = storage.GetTotalGamesWonByTriesForDifficulty(6);
    // Changes the returned table only; the stored text checked next must still say 1.
    copy.Set(2, 99);
    EXPECT_EQ(StoredText(winsKey), R"({"6":{"2":1}})") << "the result is a copy";
    // Asking for a budget without wins must not add an empty entry for it to the stored text.
    EXPECT_TRUE(storage.GetTotalGamesWonByTriesForDifficulty(4).IsEmpty());
    EXPECT_EQ(StoredText(winsKey), R"({"6":{"2":1}})");
}

TEST_F(PrefsStatisticsStorageTest, StoredTextKeepsItsMemberOrderAndCountsStopAtTheLargestInteger)
{
    const int max = std::numeric_limits<int>::max();
    // InProgress stands before Solved here, the reverse of the order the other tests produce, so a
    // rewrite that sorted or rebuilt the members would show.
    store.SetString(outcomesKey, R"({"InProgress":4,"Solved":2147483647})");
    store.SetString(winsKey, R"({"4":{"2":1},"6":{"1":2147483647}})");
    store.SetInt(streakKey, max);

    // This one win raises three counters that are already at the largest int: the solved games,
    // the wins on try 1 with budget 6, and the streak. Each must stay where it is and not
    // overflow.
    storage.StorePuzzle(PlayedPuzzle(GameEnd::Won, 6, 1));

    EXPECT_EQ(StoredText(outcomesKey), R"({"InProgress":4,"Solved":2147483647})");
    EXPECT_EQ(StoredText(winsKey), R"({"4":{"2":1},"6":{"1":2147483647}})");
    EXPECT_EQ(store.GetInt(streakKey, 0), max);
    // Adding the 4 games in progress to the largest int would overflow, so the total has to be
    // capped apart from the single counts.
    EXPECT_EQ(storage.TotalGamesPlayed(), max) << "the sum stops at the top too";
}

TEST_F(PrefsStatisticsStorageTest, AValueThatDoesNotParseIsKeptUnderABackupKeyAndOnlyThatKeyStartsAgain)
{
    // The rows cover text that is no JSON, JSON of the wrong shape, an unknown outcome, a budget
    // that is no number, and counts that are no int. 4294967296 is two to the power of 32, which
    // would become 0 if cut to 32 bits. The repaired text holds only the new win, as the count
    // starts again from nothing.
    const struct {
        const char* key;
        const char* broken;
        const char* repaired;  // the key's text after one more win with budget 6 on try 2
    } cases[] = {
        {outcomesKey, "not json", R"({"Solved":1})"},
        {outcomesKey, R"([1,2])", R"({"Solved":1})"},
        {outcomesKey, R"({"Solved":"three"})", R"({"Solved":1})"},
        {outcomesKey, R"({"Won":3})", R"({"Solved":1})"},
        {outcomesKey, R"({"Solved":1.5})", R"({"Solved":1})"},
        {outcomesKey, R"({"Solved":null})", R"({"Solved":1})"},
        {outcomesKey, R"({"Solved":1e20})", R"({"Solved":1})"},
        {outcomesKey, R"({"Solved":4294967296})", R"({"Solved":1})"},
        {winsKey, R"({"6":5})", R"({"6":{"2":1}})"},
        {winsKey, R"({"six":{"2":1}})", R"({"6":{"2":1}})"},
        {winsKey, R"({"6":{"2":1})", R"({"6":{"2":1}})"},
    };
    const std::string goodOutcomes = R"({"Solved":2,"MaxTriesReached":1})";
    const std::string goodWins = R"({"6":{"2":2}})";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " holding " + c.broken);
        // Backups left by the row before are removed, because an existing one would make the
        // storage choose a numbered key instead of the plain one.
        for (const auto& key : {std::string(outcomesKey) + ".corrupt", std::string(winsKey) + ".corrupt"})
            store.DeleteKey(key);
        // Both keys first get good text, then one is broken, so the other shows whether the repair
        // touched anything it should not.
        store.SetString(outcomesKey, goodOutcomes);
        store.SetString(winsKey, goodWins);
        store.SetInt(streakKey, 2);
        store.SetString(c.key, c.broken);
        log.lines.clear();

        EXPECT_NO_THROW(storage.StorePuzzle(PlayedPuzzle(GameEnd::Won, 6, 2)));

        // The backup must equal the broken text exactly, as it is all that remains of the old
        // counts.
        EXPECT_EQ(StoredText(std::string(c.key) + ".corrupt"), c.broken);
        EXPECT_EQ(StoredText(c.key), c.repaired);
        // Only one key is broken in each row. The good one goes on counting from its old value, so
        // the solved games or the wins on try 2 go from 2 to 3.
        const bool outcomesBroken = std::string(c.key) == outcomesKey;
        EXPECT_EQ(StoredText(outcomesKey), outcomesBroken ? c.repaired : R"({"Solved":3,"MaxTriesReached":1})");
        EXPECT_EQ(StoredText(winsKey), outcomesBroken ? R"({"6":{"2":3}})" : c.repaired);
        // The streak has its own key and goes from 2 to 3 whichever of the other two is broken.
        EXPECT_EQ(store.GetInt(streakKey, -1), 3);
        const auto warnings = log.Matching("WARNING - PrefsStatisticsStorage - ");
        // One repair gives one warning. This is an assertion that stops the test, since the next
        // lines read the first entry.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("Old text: ") + c.broken), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(std::string(c.key) + ".corrupt"), std::string::npos) << warnings[0];
    }
}

TEST_F(PrefsStatisticsStorageTest, ReadsRepairTooAndALaterBreakageDoesNotOverwriteAnEarlierBackup)
{
    store.SetString(outcomesKey, "first");
    // A plain read finds the broken text, moves it aside and leaves an empty object, so the next
    // read has nothing left to repair.
    EXPECT_EQ(storage.TotalGamesWon(), 0);
    EXPECT_EQ(StoredText(outcomesKey), "{}");

    store.SetString(outcomesKey, "second");
    EXPECT_EQ(storage.TotalGamesPlayed(), 0);
    // The third breakage is met by a write and not by a read, and must take the same path to a
    // backup.
    store.SetString(outcomesKey, "third");
    storage.StorePuzzle(PlayedPuzzle(GameEnd::Lost, 6, 6));

    // The first backup has the bare suffix and later ones count from 2, so no earlier text is
    // lost.
    EXPECT_EQ(StoredText("TotalGamesByOutcome.corrupt"), "first");
    EXPECT_EQ(StoredText("TotalGamesByOutcome.corrupt-2"), "second");
    EXPECT_EQ(StoredText("TotalGamesByOutcome.corrupt-3"), "third");
    // The loss is counted in the fresh object, after the broken text was set aside.
    EXPECT_EQ(StoredText(outcomesKey), R"({"MaxTriesReached":1})");

    store.SetString(winsKey, "{");
    EXPECT_TRUE(storage.GetTotalGamesWonByTriesForDifficulty(6).IsEmpty());
    // Backups are numbered for each key separately, so the first one for the wins has no number in
    // spite of the three for the outcomes.
    EXPECT_EQ(StoredText("TotalGamesWonByTriesByDifficulty.corrupt"), "{");
}

}  // namespace

namespace {

// A value of the wrong kind was overwritten without a trace, while broken text was kept aside.
TEST_F(PrefsStatisticsStorageTest, AValueOfTheWrongKindIsKeptAsideLikeBrokenText)
{
    // plant puts the bad value in the store and expectBackup reads it back. Both are plain
    // function pointers, so the lambdas given for them must not capture anything.
    struct Case {
        const char* name;
        void (*plant)(Engine::MemoryPreferenceStore&);
        const char* key;
        void (*expectBackup)(Engine::MemoryPreferenceStore&, const std::string& backupKey);
        const char* logged;
    };
    // The backup keeps the kind of the value: an integer is read back as an integer, a float as a
    // float. The float 2.5 has an exact binary form, so comparing it for equality is sound. The
    // log says Old value for numbers and Old text for strings.
    const Case cases[] = {
        {"an integer for the outcomes", [](auto& s) { s.SetInt(outcomesKey, 42); }, outcomesKey,
         [](auto& s, const std::string& k) { EXPECT_EQ(s.GetInt(k, -1), 42); }, "Old value: 42"},
        {"a float for the wins by tries", [](auto& s) { s.SetFloat(winsKey, 2.5f); }, winsKey,
         [](auto& s, const std::string& k) { EXPECT_EQ(s.GetFloat(k, -1), 2.5f); }, "Old value: 2.5"},
        {"text for the streak", [](auto& s) { s.SetString(streakKey, "seven"); }, streakKey,
         [](auto& s, const std::string& k) { EXPECT_EQ(s.GetString(k, ""), "seven"); }, "Old text: seven"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The streak can be broken here too, so its backup is cleared along with the other two.
        for (const char* key : {outcomesKey, winsKey, streakKey})
            store.DeleteKey(std::string(key) + ".corrupt");
        store.SetString(outcomesKey, R"({"Solved":2})");
        store.SetString(winsKey, R"({"6":{"2":2}})");
        store.SetInt(streakKey, 2);
        // Planted after the good values, so it replaces just one of them.
        c.plant(store);
        log.lines.clear();

        storage.StorePuzzle(PlayedPuzzle(GameEnd::Won, 6, 2));

        c.expectBackup(store, std::string(c.key) + ".corrupt");
        const auto warnings = log.Matching("WARNING - PrefsStatisticsStorage - ");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
        // The key that was broken starts again and shows only the new win, while the others go on
        // from 2 to 3. The same rule holds for the wins and the streak below.
        EXPECT_EQ(StoredText(outcomesKey), std::string(c.key) == outcomesKey ? R"({"Solved":1})" : R"({"Solved":3})");
        EXPECT_EQ(StoredText(winsKey), std::string(c.key) == winsKey ? R"({"6":{"2":1}})" : R"({"6":{"2":3}})");
        EXPECT_EQ(store.GetInt(streakKey, -1), std::string(c.key) == streakKey ? 1 : 3);
    }
}

// A 50 MB broken value made a 50 MB log line.
TEST_F(PrefsStatisticsStorageTest, TheLogQuotesOnlyTheBeginningOfAHugeBrokenValue)
{
    // Each value is a little over four million bytes. The first is wrong from its first character.
    // The second is a quoted string whose fault, a raw control character, comes only at its end,
    // so a parser has read nearly all of it before refusing.
    for (const std::string& huge : {std::string(4 << 20, 'x'), "\"" + std::string(4 << 20, 'y') + "\x01\""}) {
        store.DeleteKey(std::string(outcomesKey) + ".corrupt");
        store.SetString(outcomesKey, huge);
        log.lines.clear();
        EXPECT_EQ(storage.TotalGamesWon(), 0);
        EXPECT_EQ(StoredText(std::string(outcomesKey) + ".corrupt"), huge) << "the value is kept whole";
        const auto warnings = log.Matching("WARNING - PrefsStatisticsStorage - ");
        ASSERT_EQ(warnings.size(), 1u);
        // The limit holds for the whole line, with its prefix, the key names and the quoted
        // beginning.
        EXPECT_LT(warnings[0].size(), 1000u);
        // The full size is logged, so a reader of the log can tell that the quote was cut.
        EXPECT_NE(warnings[0].find("(" + std::to_string(huge.size()) + " bytes)"), std::string::npos) << warnings[0];
    }
}

TEST_F(PrefsStatisticsStorageTest, TheBestStreakStartsFromTheCurrentOneInAnOlderStoreAndOnlyGrows)
{
    // A store from before the best streak was kept: the run so far is the best known.
    store.SetInt(streakKey, 4);
    // With no best streak stored, the read answers with the current one.
    EXPECT_EQ(storage.BestWinStreak(), 4);
    EXPECT_EQ(store.GetInt("BestWinStreak", -1), -1) << "a read writes nothing";

    // Starting from a streak of 4, the win raises both numbers to 5. The loss and the abandoned
    // game reset only the streak, and the win between them brings it to 1, which is below the best
    // and leaves that at 5.
    const struct {
        GameEnd end;
        int streak;
        int best;
    } steps[] = {
        {GameEnd::Won, 5, 5}, {GameEnd::Lost, 0, 5}, {GameEnd::Won, 1, 5}, {GameEnd::Abandoned, 0, 5},
    };
    for (const auto& step : steps) {
        storage.StorePuzzle(PlayedPuzzle(step.end, 6, 2));
        EXPECT_EQ(storage.CurrentWinStreak(), step.streak);
        EXPECT_EQ(storage.BestWinStreak(), step.best);
    }
}

TEST_F(PrefsStatisticsStorageTest, AnEmptyStoreHasNoBestStreakAndNoLastWonGame)
{
    EXPECT_EQ(storage.BestWinStreak(), 0);
    // A game never won is an empty optional, not a game with 0 tries.
    EXPECT_FALSE(storage.LastWonGame().has_value());
    EXPECT_EQ(store.Count(), 0u) << "reading the statistics wrote to the store";
}

// The best streak an older store can know is its current one; the first game kept must not lose
// it, even a loss that resets the streak.
TEST_F(PrefsStatisticsStorageTest, AnOlderStoresBestStreakOutlivesALossKeptFirst)
{
    store.SetInt(streakKey, 4);
    // The loss sets the streak to 0, so the old 4 has to be taken as the best before it is
    // overwritten.
    storage.StorePuzzle(PlayedPuzzle(GameEnd::Lost, 6, 6));
    EXPECT_EQ(storage.CurrentWinStreak(), 0);
    EXPECT_EQ(storage.BestWinStreak(), 4);
    // Unlike a read, storing a game writes the best streak, so it no longer depends on the current
    // one.
    EXPECT_EQ(store.GetInt("BestWinStreak", -1), 4);
}

TEST_F(PrefsStatisticsStorageTest, TheLastWonGameIsTheLastWinWhateverCameAfterIt)
{
    // Two wins with different budgets and tries, so the result shows that the later win replaced
    // the earlier one in both numbers. The loss and the abandoned game after them must change
    // neither.
    storage.StorePuzzle(PlayedPuzzle(GameEnd::Won, 6, 3));
    storage.StorePuzzle(PlayedPuzzle(GameEnd::Won, 5, 4));
    storage.StorePuzzle(PlayedPuzzle(GameEnd::Lost, 6, 6));
    storage.StorePuzzle(PlayedPuzzle(GameEnd::Abandoned, 6, 1));
    const auto last = storage.LastWonGame();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->tries, 4);
    EXPECT_EQ(last->maxTries, 5);

    // Nonsense in the store is no last game rather than a bar that does not exist.
    store.SetInt("LastWonGameTries", 9);
    EXPECT_FALSE(storage.LastWonGame().has_value());
}

}  // namespace
