// The store the game plays on when the disk refuses writes: a store underneath that fails on
// demand (a full disk, a read-only folder) must never stop play, must be reported once, and
// must get every value once it takes writes again.

#include "engine/Platform/desktop/SqliteError.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "engine/Prefs/FailSafePreferenceStore.h"
#include "engine/Prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A memory store whose writes and commits fail while `full` is set, as SQLite's do on a full disk.
class FaultyStore final : public PreferenceStore {
public:
    // Keeps a reference to the caller's flag, not a copy, so a test that flips `full` halfway
    // through changes the answer to the very next write. The flag has to outlive the store.
    explicit FaultyStore(bool& full) : _full(full) {}

    // The comma operator runs its parts from left to right: when Check() throws, neither the count
    // nor the value changes. `writes` therefore counts accepted writes, and a refused one leaves
    // no trace underneath. The other setters and DeleteKey work the same way.
    void SetInt(std::string_view key, int value) override { Check(), ++writes, _values.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { Check(), ++writes, _values.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Check(), ++writes, _values.SetString(key, value); }
    void DeleteKey(std::string_view key) override { Check(), ++writes, _values.DeleteKey(key); }
    // Reads skip Check(): a full disk can still be read, so only writes and commits fail.
    int GetInt(std::string_view key, int defaultValue) const override { return _values.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override { return _values.GetFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        return _values.GetString(key, defaultValue);
    }
    std::optional<Engine::PreferenceKind> KindOf(std::string_view key) const override { return _values.KindOf(key); }
    void Save() override {}

    MemoryPreferenceStore& Values() { return _values; }
    int writes = 0;  // the writes that reached this store

protected:
    // Opens a real transaction on the memory store, so that writes accepted before the disk fills
    // up can still be undone at the commit.
    void BeginOutermost() override { _values.BeginTransaction(); }
    void CommitOutermost() override
    {
        // The rollback has to come before Check(), which throws: the other way round, the memory
        // store would stay inside its transaction and keep the half-done writes visible to
        // Values().
        if (_full) {
            _values.RollbackTransaction();
            Check();
        }
        _values.CommitTransaction();
    }
    void RollbackOutermost() noexcept override { _values.RollbackTransaction(); }

private:
    // Throws the error type that SqlitePreferenceStore::CauseOf is given to translate. The tests
    // see both halves: "the disk is full" as the cause, and the text passed here as the detail.
    void Check() const
    {
        if (_full)
            throw SqliteError(SQLITE_FULL, "database or disk is full");
    }

    bool& _full;
    MemoryPreferenceStore _values;
};

class FailSafePreferenceStoreTest : public ::testing::Test {
protected:
    // The members above `store` are used by its initializer and its callbacks. Members are built
    // in order of declaration and destroyed in reverse, so they must stay declared before it.
    bool full = false;
    FaultyStore* durable = nullptr;
    std::vector<std::string> reports;
    int recoveries = 0;
    std::unique_ptr<FailSafePreferenceStore> store = [this] {
        auto inner = std::make_unique<FaultyStore>(full);
        // The raw pointer is taken before the move below empties `inner`. Moving a unique_ptr does
        // not move the object it owns, so `durable` goes on pointing at the store underneath, and
        // tests can look there past the fail-safe layer.
        durable = inner.get();
        return std::make_unique<FailSafePreferenceStore>(
            std::move(inner), nullptr,
            [this](const std::string& cause, const std::string& detail) { reports.push_back(cause + " / " + detail); },
            [this] { ++recoveries; }, std::nullopt, &SqlitePreferenceStore::CauseOf);
    }();
};

TEST_F(FailSafePreferenceStoreTest, PlayGoesOnInMemoryIsToldOnceAndEverythingIsWrittenWhenTheDiskTakesItAgain)
{
    // Reaches the durable store while it still takes writes, so the later deletion has something
    // to remove down there and can be checked after the recovery.
    store->SetInt("before", 1);
    full = true;
    store->SetInt("count", 2);
    store->SetString("name", "kept");
    store->DeleteKey("before");
    {
        // A whole transaction during the outage: it must commit without throwing although the
        // store underneath refuses, and its count of 3 replaces the 2 already waiting in memory.
        PreferenceTransaction transaction(*store);
        store->SetInt("count", 3);
        store->SetFloat("volume", 0.5f);
        transaction.Commit();
    }
    EXPECT_EQ(store->GetInt("count", 0), 3) << "reads see what the disk refused";
    EXPECT_EQ(store->GetString("name", ""), "kept");
    EXPECT_FALSE(store->HasKey("before"));
    EXPECT_TRUE(store->HasUnsavedValues());
    ASSERT_EQ(reports.size(), 1u) << "told once, not at every write";
    EXPECT_EQ(reports[0], "the disk is full / database or disk is full");
    EXPECT_EQ(store->SavingProblem(), "the disk is full");
    // Looks underneath, where neither the 2 nor the 3 arrived: the 0 is the default, not a stored
    // value.
    EXPECT_EQ(durable->Values().GetInt("count", 0), 0) << "nothing half-written underneath";

    full = false;
    // An ordinary write is enough to end the outage, with no Save() needed. It brings down all
    // that waited: count 3, the name, the volume, the deletion of "before", and then its own
    // value.
    store->SetInt("later", 4);
    EXPECT_FALSE(store->HasUnsavedValues());
    EXPECT_EQ(recoveries, 1);
    EXPECT_FALSE(store->SavingProblem());
    EXPECT_EQ(durable->Values().GetInt("count", 0), 3);
    EXPECT_EQ(durable->Values().GetString("name", ""), "kept");
    EXPECT_EQ(durable->Values().GetFloat("volume", 0), 0.5f);
    EXPECT_EQ(durable->Values().GetInt("later", 0), 4);
    EXPECT_FALSE(durable->Values().HasKey("before"));

    // The recovery must also have reset the "already told" state, or this second outage would pass
    // in silence.
    full = true;
    store->SetInt("count", 5);
    EXPECT_EQ(reports.size(), 2u) << "a new failure after a recovery is told again";
}

TEST_F(FailSafePreferenceStoreTest, ATransactionWhoseCommitFailsIsKeptWholeInMemory)
{
    store->SetInt("wins", 1);
    store->SetInt("streak", 1);
    {
        PreferenceTransaction transaction(*store);
        store->SetInt("wins", store->GetInt("wins", 0) + 1);
        // The disk fills up between the two writes of one transaction, the worst moment: "wins"
        // was written while the disk still accepted it, "streak" was not. Underneath, both must
        // still read 1, while the game sees 2 and 2.
        full = true;
        store->SetInt("streak", store->GetInt("streak", 0) + 1);
        transaction.Commit();
    }
    EXPECT_EQ(store->GetInt("wins", 0), 2);
    EXPECT_EQ(store->GetInt("streak", 0), 2);
    EXPECT_EQ(durable->Values().GetInt("wins", 0), 1) << "all of the transaction or none of it";
    EXPECT_EQ(durable->Values().GetInt("streak", 0), 1);
    full = false;
    // No new value is written here, so this shows that Save() on its own also hands down what
    // waits in memory.
    store->Save();
    EXPECT_EQ(durable->Values().GetInt("wins", 0), 2);
    EXPECT_EQ(durable->Values().GetInt("streak", 0), 2);
}

// The game stores again at every start the settings it has just read; each write costs the disk
// a synchronous commit. A value the disk already holds, of the same kind, is not written again;
// anything else is, and so is everything once earlier values wait for the disk.
TEST_F(FailSafePreferenceStoreTest, AValueTheDiskAlreadyHoldsIsNotWrittenAgain)
{
    const struct {
        const char* name;
        // Seeds the durable store directly through Values(), which bypasses FaultyStore's setters
        // and so leaves its `writes` count alone.
        std::function<void(MemoryPreferenceStore&)> before;
        std::function<void(PreferenceStore&)> write;
        // How many writes may reach the durable store. A kind change counts as a difference even
        // when the value looks equal, as with the number 5 over the text "5", and so does a zero
        // or an empty text where nothing is stored.
        int writes;
    } cases[] = {
        {"the same number", [](auto& d) { d.SetInt("k", 5); }, [](auto& s) { s.SetInt("k", 5); }, 0},
        {"another number", [](auto& d) { d.SetInt("k", 5); }, [](auto& s) { s.SetInt("k", 6); }, 1},
        {"a number over its text", [](auto& d) { d.SetString("k", "5"); }, [](auto& s) { s.SetInt("k", 5); }, 1},
        {"the same fraction", [](auto& d) { d.SetFloat("k", 0.5f); }, [](auto& s) { s.SetFloat("k", 0.5f); }, 0},
        {"a fraction over a number", [](auto& d) { d.SetInt("k", 1); }, [](auto& s) { s.SetFloat("k", 1.f); }, 1},
        {"zero over nothing", [](auto&) {}, [](auto& s) { s.SetFloat("k", 0.f); }, 1},
        {"the same text", [](auto& d) { d.SetString("k", "a"); }, [](auto& s) { s.SetString("k", "a"); }, 0},
        {"empty text over nothing", [](auto&) {}, [](auto& s) { s.SetString("k", ""); }, 1},
        {"deleting what is not there", [](auto&) {}, [](auto& s) { s.DeleteKey("k"); }, 0},
        {"deleting what is there", [](auto& d) { d.SetInt("k", 0); }, [](auto& s) { s.DeleteKey("k"); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and one key, so what the previous case left is removed first,
        // again without being counted.
        durable->Values().DeleteKey("k");
        c.before(durable->Values());
        // The counter runs on from case to case, so the difference is compared, not the total.
        const int before = durable->writes;
        c.write(*store);
        EXPECT_EQ(durable->writes - before, c.writes);
    }

    // A write the disk refused waits in memory: the next write hands it down, unchanged value or not.
    durable->Values().SetInt("k", 5);
    full = true;
    store->SetInt("other", 1);
    full = false;
    // The durable store already holds 5 for "k", so on its own this write would be skipped. With
    // "other" still waiting it must not be, or that value would stay in memory.
    store->SetInt("k", 5);
    EXPECT_EQ(durable->Values().GetInt("other", 0), 1);
    EXPECT_FALSE(store->HasUnsavedValues());
}

TEST(FailSafePreferenceStoreWithoutDiskTest, PlaysOnMemoryAloneAndSaysWhyAtOnce)
{
    std::vector<std::string> causes;
    // Without a store underneath, the known problem is handed to the constructor, which reports it
    // before any value is written. That is why the first check below already finds one entry.
    FailSafePreferenceStore store(
        nullptr, nullptr,
        [&](const std::string& cause, const std::string& detail) { causes.push_back(cause + " / " + detail); }, nullptr,
        FailSafePreferenceStore::Problem{"the data folder cannot be written", "unable to open database file"},
        &SqlitePreferenceStore::CauseOf);
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0], "the data folder cannot be written / unable to open database file");
    EXPECT_EQ(store.SavingProblem(), "the data folder cannot be written");
    store.SetInt("count", 1);
    EXPECT_EQ(store.GetInt("count", 0), 1);
    // Writing in memory adds no second report: the cause was told at the start and has not
    // changed.
    EXPECT_EQ(causes.size(), 1u);
}

}  // namespace
}  // namespace Engine
