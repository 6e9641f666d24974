// A game's end writes several values (the piece, the outcome, the streak, the wins by tries, the
// unlock countdown). A child process wins one game on the SQLite store and is killed at its first
// write to the store, then, in the next round, at its second, and so on until a child gets
// through; after every kill the reopened store must hold either the whole game or none of it.

#include "game/Collection/GameStateTestSupport.h"
#include "support/TemporaryDirectory.h"
#include "game/Terminal/TerminalTestScene.h"

#include "engine/Prefs/FailSafePreferenceStore.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "game/Collection/CollectionManager.h"
#include "game/Collection/GameCollection.h"
#include "game/Collection/GameCollectionDatabase.h"
#include "game/Statistics/PrefsStatisticsStorage.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Session/GameSession.h"
#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using Keyloom::Collection::GameCollection;
using Keyloom::Collection::GameCollectionDatabase;
using Keyloom::Terminal::InputKey;

// The kill test plays at most 30 rounds and a round records at most one win, so 40 pieces and a
// countdown of 1000 cannot run out.
constexpr int pieces = 40;
constexpr int startCountdown = 1000;

// Kills its own process at the `killAt`-th write or commit it is asked for (counting from 1).
class KillingStore final : public Engine::PreferenceStore {
public:
    // Operations are counted from 1, so a killAt of 0 never matches and the store only forwards.
    KillingStore(std::unique_ptr<Engine::PreferenceStore> inner, int killAt) : _inner(std::move(inner)), _killAt(killAt) {}

    // Step runs before the forwarded call, so the fatal operation itself never reaches the inner
    // store: a killAt of 3 lets two through.
    void SetInt(std::string_view key, int value) override { Step(), _inner->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { Step(), _inner->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Step(), _inner->SetString(key, value); }
    void DeleteKey(std::string_view key) override { Step(), _inner->DeleteKey(key); }
    int GetInt(std::string_view key, int defaultValue) const override { return _inner->GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override { return _inner->GetFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        return _inner->GetString(key, defaultValue);
    }
    std::optional<Engine::PreferenceKind> KindOf(std::string_view key) const override { return _inner->KindOf(key); }
    void Save() override { _inner->Save(); }

protected:
    void BeginOutermost() override { _inner->BeginTransaction(); }
    // A commit counts as an operation, so a round can die with the transaction's writes made but
    // not yet committed. Begin and rollback are forwarded uncounted.
    void CommitOutermost() override { Step(), _inner->CommitTransaction(); }
    void RollbackOutermost() noexcept override { _inner->RollbackTransaction(); }

private:
    void Step()
    {
        // SIGKILL cannot be caught, so no destructor, rollback or flush runs in the dying process.
        // Only what SQLite already has in its files can be found afterwards.
        if (++_operations == _killAt)
            ::raise(SIGKILL);
    }

    std::unique_ptr<Engine::PreferenceStore> _inner;
    int _killAt;
    int _operations = 0;
};

// A base class listed before the terminal fixture, because bases are constructed in that order and
// destroyed in reverse. The store is thus installed before the fixture builds anything and
// outlives its teardown. Inside, installed comes last, as it refers to the other two.
struct MemoryStoreFirst {
    KeyloomTests::QuietPlatform platform;
    Engine::MemoryPreferenceStore store;
    KeyloomTests::InstalledStore installed{store, &platform};
};

class GameEndKillTest : private MemoryStoreFirst, public KeyloomTests::TerminalFixture {
protected:
    std::shared_ptr<GameCollection> collection = [] {
        std::vector<GameCollection::CollectibleData> data;
        for (int i = 0; i < pieces; ++i)
            data.push_back({"Piece" + std::to_string(i), "collections/x.png"});
        return GameCollection::Create(data, "Vault", "", {pieces, 1});
    }();
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    Keyloom::Session::GameSession& session = managers.AddComponent<Keyloom::Session::GameSession>();
    Keyloom::Statistics::StatisticsManager& statistics = managers.AddComponent<Keyloom::Statistics::StatisticsManager>();
    Keyloom::Collection::CollectionManager& collections = managers.AddComponent<Keyloom::Collection::CollectionManager>(
        std::make_shared<const GameCollectionDatabase>(std::vector<std::shared_ptr<GameCollection>>{collection}));
    Engine::Testing::TemporaryDirectory folder;

    GameEndKillTest()
    {
        statistics.session = &session;
        collections.session = &session;
    }

    std::filesystem::path File() const { return folder.Path() / "preferences.db"; }

    // The child: wins `games` games, each carrying the next locked piece (when `withPieces`), on
    // the store stack the game uses.
    [[noreturn]] void WinGames(int killAt, int games = 1, bool withPieces = true)
    {
        // The forked child must not return into the test runner, so its ways out are _exit, which
        // also skips the destructors of objects copied from the parent. Exit code 0 means the
        // games are stored, 4 that the store still holds unsaved values, 3 that an exception was
        // thrown.
        try {
            // Opened in the child, after the fork: a SQLite connection must not be carried across
            // one.
            auto durable = std::make_unique<KillingStore>(
                std::make_unique<Engine::SqlitePreferenceStore>(File(), [](std::string_view) {}), killAt);
            Engine::FailSafePreferenceStore store(std::move(durable), {}, {}, {});
            Engine::ScopedServices services(&store, &platform);
            for (int game = 0; game < games; ++game)
                WinOneGame(withPieces);
            ::_exit(store.HasUnsavedValues() ? 4 : 0);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child: %s\n", error.what());
            ::_exit(3);
        }
    }

    void WinOneGame(bool withPiece)
    {
            Keyloom::Pieces::GameCollectiblePtr piece;
            // Takes the first piece still locked, so a round goes on where the recorded ones
            // stopped: after two recorded wins it is Piece2.
            for (const auto& candidate : collection->Collectibles())
                if (withPiece && !piece && !candidate->IsUnlocked())
                    piece = candidate;
            terminal.SetProgram(std::make_unique<Keyloom::Terminal::Programs::WordPuzzleProgram>(
                terminal, session, std::make_shared<Keyloom::Puzzle::Puzzle>("crane", 6, KeyloomTests::AcceptingJudge(), piece),
                Keyloom::Terminal::Programs::WordPuzzleProgram::Exits{}));
            // A wrong word first, so the win comes on the second of six tries.
            for (char c : std::string("slate"))
                terminal.OnKeyPress(static_cast<InputKey>(c));
            terminal.OnKeyPress(InputKey::Return);
            for (char c : std::string("crane"))
                terminal.OnKeyPress(static_cast<InputKey>(c));
            terminal.OnKeyPress(InputKey::Return);
    }

    struct Record {
        int won, winsByTries, streak, countdown, unlocked;
    };

    Record Reopened()
    {
        // A new connection sees only what the file holds. Any line the store logs here fails the
        // test.
        Engine::SqlitePreferenceStore store(File(), [](std::string_view line) { ADD_FAILURE() << line; });
        Engine::ScopedServices services(&store, &platform);
        Keyloom::Statistics::PrefsStatisticsStorage storage;
        // The default of -1 tells a missing countdown from one that reached 0. The two zeros are
        // filled in by the loops below.
        Record record{storage.TotalGamesWon(), 0, storage.CurrentWinStreak(), store.GetInt("GamesToUnlockCollectible", -1), 0};
        for (const auto& [tries, count] : storage.GetTotalGamesWonByTriesForDifficulty(6))
            record.winsByTries += count;
        for (const auto& piece : collection->Collectibles())
            record.unlocked += piece->IsUnlocked() ? 1 : 0;
        return record;
    }
};

TEST_F(GameEndKillTest, AKillAtAnyWriteOfAGameEndLeavesTheWholeGameOrNoneOfIt)
{
    {
        // Closed at the end of this block, so the parent holds no connection to the file when it
        // forks.
        Engine::SqlitePreferenceStore store(File(), [](std::string_view) {});
        store.SetInt("GamesToUnlockCollectible", startCountdown);
    }
    int recorded = 0;
    bool finished = false;
    for (int killAt = 1; killAt <= 30 && !finished; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            WinGames(killAt);
        int status = 0;
        // Once the wait returns the child is gone, and its file locks with it, so the store can be
        // reopened.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the child could not play";
            finished = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }

        const Record record = Reopened();
        EXPECT_TRUE(record.won == recorded || record.won == recorded + 1) << record.won;
        if (finished) {
            EXPECT_EQ(record.won, recorded + 1) << "the game that got through is recorded";
        }
        // Taken from the store and not from the number of rounds, since a kill after the commit
        // leaves the game recorded. With 1 recorded before, a killed round may show 1 or 2; at 2
        // the countdown must be 998 and two pieces unlocked.
        recorded = record.won;
        EXPECT_EQ(record.winsByTries, record.won) << "wins by tries disagree with wins by outcome";
        EXPECT_EQ(record.streak, record.won);
        EXPECT_EQ(record.countdown, startCountdown - record.won);
        EXPECT_EQ(record.unlocked, record.won) << "a piece without its game, or a game without its piece";
    }
    EXPECT_TRUE(finished) << "no child got through its game end";
    EXPECT_GE(recorded, 1);
    RecordProperty("killedRounds", recorded);
}

// Two copies of the game on one data folder: each game's end reads and changes the statistics
// inside one transaction that holds the store's lock, so no copy's game is lost to the other's.
TEST_F(GameEndKillTest, TwoCopiesOnOneStoreLoseNoGame)
{
    constexpr int gamesEach = 15;
    {
        Engine::SqlitePreferenceStore store(File(), [](std::string_view) {});
        store.SetInt("GamesToUnlockCollectible", startCountdown);
    }
    std::vector<pid_t> children;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // A killAt of 0 lets both copies play to the end. They play without pieces, as both could
        // pick the same locked one.
        if (child == 0)
            WinGames(0, gamesEach, false);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // An expectation and not an assertion, so the second child is still waited for when the
        // first has failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // Both copies change the same values, so each must end at the sum: 30 wins, and a countdown of
    // 1000 - 30 = 970. An update based on a stale read would leave fewer wins.
    const Record record = Reopened();
    EXPECT_EQ(record.won, 2 * gamesEach);
    EXPECT_EQ(record.winsByTries, 2 * gamesEach);
    EXPECT_EQ(record.streak, 2 * gamesEach);
    EXPECT_EQ(record.countdown, startCountdown - 2 * gamesEach);
}

}  // namespace
