// The store the game plays on when the disk refuses writes: a store underneath that fails on
// demand (a full disk, a read-only folder) must never stop play, must be reported once, and
// must get every value once it takes writes again.

#include "engine/Prefs/FailSafePreferenceStore.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "engine/backend/desktop/SqliteError.h"
#include "engine/backend/desktop/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A memory store whose writes and commits fail while `full` is set, as SQLite's do on a full disk.
class FaultyStore final : public PreferenceStore {
public:
    explicit FaultyStore(bool& full) : _full(full) {}

    void SetInt(std::string_view key, int value) override { Check(), _values.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { Check(), _values.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Check(), _values.SetString(key, value); }
    void DeleteKey(std::string_view key) override { Check(), _values.DeleteKey(key); }
    int GetInt(std::string_view key, int defaultValue) const override { return _values.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override { return _values.GetFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        return _values.GetString(key, defaultValue);
    }
    bool HasKey(std::string_view key) const override { return _values.HasKey(key); }
    void Save() override {}

    MemoryPreferenceStore& Values() { return _values; }

protected:
    void BeginOutermost() override { _values.BeginTransaction(); }
    void CommitOutermost() override
    {
        if (_full) {
            _values.RollbackTransaction();
            Check();
        }
        _values.CommitTransaction();
    }
    void RollbackOutermost() noexcept override { _values.RollbackTransaction(); }

private:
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
    bool full = false;
    FaultyStore* durable = nullptr;
    std::vector<std::string> reports;
    int recoveries = 0;
    std::unique_ptr<FailSafePreferenceStore> store = [this] {
        auto inner = std::make_unique<FaultyStore>(full);
        durable = inner.get();
        return std::make_unique<FailSafePreferenceStore>(
            std::move(inner), nullptr,
            [this](const std::string& cause, const std::string& detail) { reports.push_back(cause + " / " + detail); },
            [this] { ++recoveries; }, nullptr, &SqlitePreferenceStore::CauseOf);
    }();
};

TEST_F(FailSafePreferenceStoreTest, PlayGoesOnInMemoryIsToldOnceAndEverythingIsWrittenWhenTheDiskTakesItAgain)
{
    store->SetInt("before", 1);
    full = true;
    store->SetInt("count", 2);
    store->SetString("name", "kept");
    store->DeleteKey("before");
    {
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
    EXPECT_EQ(durable->Values().GetInt("count", 0), 0) << "nothing half-written underneath";

    full = false;
    store->SetInt("later", 4);
    EXPECT_FALSE(store->HasUnsavedValues());
    EXPECT_EQ(recoveries, 1);
    EXPECT_FALSE(store->SavingProblem());
    EXPECT_EQ(durable->Values().GetInt("count", 0), 3);
    EXPECT_EQ(durable->Values().GetString("name", ""), "kept");
    EXPECT_EQ(durable->Values().GetFloat("volume", 0), 0.5f);
    EXPECT_EQ(durable->Values().GetInt("later", 0), 4);
    EXPECT_FALSE(durable->Values().HasKey("before"));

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
        full = true;
        store->SetInt("streak", store->GetInt("streak", 0) + 1);
        transaction.Commit();
    }
    EXPECT_EQ(store->GetInt("wins", 0), 2);
    EXPECT_EQ(store->GetInt("streak", 0), 2);
    EXPECT_EQ(durable->Values().GetInt("wins", 0), 1) << "all of the transaction or none of it";
    EXPECT_EQ(durable->Values().GetInt("streak", 0), 1);
    full = false;
    store->Save();
    EXPECT_EQ(durable->Values().GetInt("wins", 0), 2);
    EXPECT_EQ(durable->Values().GetInt("streak", 0), 2);
}

TEST(FailSafePreferenceStoreWithoutDiskTest, PlaysOnMemoryAloneAndSaysWhyAtOnce)
{
    std::vector<std::string> causes;
    FailSafePreferenceStore store(
        nullptr, nullptr, [&](const std::string& cause, const std::string&) { causes.push_back(cause); }, nullptr,
        std::make_exception_ptr(SqliteError(SQLITE_CANTOPEN, "unable to open database file")),
        &SqlitePreferenceStore::CauseOf);
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0], "the data folder cannot be written");
    store.SetInt("count", 1);
    EXPECT_EQ(store.GetInt("count", 0), 1);
    EXPECT_EQ(causes.size(), 1u);
}

}  // namespace
}  // namespace Engine
