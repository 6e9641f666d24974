// The PreferenceStore contract, run against every implementation: the same table of values,
// keys and kind changes must behave identically in memory, in SQLite, in the browser's storage
// and through the fail-safe store over a durable one.

#include "support/TemporaryDirectory.h"

#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "engine/Platform/web/WebPreferenceStore.h"
#include "engine/Prefs/FailSafePreferenceStore.h"
#include "engine/Prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {
namespace {

using namespace std::string_literals;
using Value = std::variant<int, float, std::string>;

// One row per implementation. `make` gets a folder for stores that need files, and the others
// ignore it; `name` ends up in the test's name.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& folder)> make;
};

// Every test runs once for each row. The warning and failure callbacks raise a test failure, so a
// store that keeps the contract but complains about it, or quietly falls back to memory, does not
// pass.
const StoreKind storeKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& folder) {
         return std::make_unique<SqlitePreferenceStore>(folder / "prefs.db", [](std::string_view line) {
             ADD_FAILURE() << "unexpected warning: " << line;
         });
     }},
    {"Web",
     [](const std::filesystem::path&) {
         // The browser store's encoding over a map: localStorage exists only in the page.
         struct MapStorage final : WebPreferenceStore::Storage {
             // The map belongs to the storage object, so each store starts empty and no test sees
             // what another one wrote.
             std::map<std::string, std::string> entries;
             std::optional<std::string> Get(const std::string& key) const override
             {
                 const auto found = entries.find(key);
                 return found == entries.end() ? std::nullopt : std::optional<std::string>(found->second);
             }
             bool Set(const std::string& key, const std::string& value) override
             {
                 // Overwrites an existing entry, as localStorage does when the same key is set
                 // again; a plain insert would keep the old value.
                 entries.insert_or_assign(key, value);
                 return true;
             }
             void Remove(const std::string& key) override { entries.erase(key); }
         };
         return std::make_unique<WebPreferenceStore>(std::make_unique<MapStorage>(), [](std::string_view line) {
             ADD_FAILURE() << "unexpected warning: " << line;
         });
     }},
    {"FailSafe",
     [](const std::filesystem::path&) {
         // Runs over a memory store that does not refuse writes, so the contract checks the
         // layer's pass-through behaviour; its behaviour during an outage has its own tests.
         return std::make_unique<FailSafePreferenceStore>(
             std::make_unique<MemoryPreferenceStore>(), nullptr,
             [](const std::string& cause, const std::string&) { ADD_FAILURE() << "not saving: " << cause; }, nullptr);
     }},
};

std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The way back from Bits(), used to build a NaN with chosen payload bits, which a float literal
// cannot express. Copying with memcpy avoids the undefined behaviour of a pointer cast.
float FromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Defaults chosen to differ from every stored value, so "returned the default" is unambiguous.
constexpr int intDefault = -424242;
constexpr float floatDefault = -4242.5f;
const std::string stringDefault = "<default>";

// A key and its value; the alternative held by the variant decides which setter writes it and
// which kind it must read back as.
struct Entry {
    std::string key;
    Value value;
};

// Every kind at its edges, and keys that would break SQL built by string concatenation.
const std::vector<Entry> entries = {
    {"int.zero", 0},
    {"int.min", std::numeric_limits<int>::min()},
    {"int.max", std::numeric_limits<int>::max()},
    {"int.negative", -1},
    {"float.tenth", 0.1f},
    {"float.negativeZero", -0.0f},
    {"float.denormal", std::numeric_limits<float>::denorm_min()},
    {"float.max", std::numeric_limits<float>::max()},
    {"float.lowest", std::numeric_limits<float>::lowest()},
    {"float.infinity", std::numeric_limits<float>::infinity()},
    {"float.minusInfinity", -std::numeric_limits<float>::infinity()},
    {"float.nanWithPayload", FromBits(0x7fc12345u)},
    {"string.empty", ""s},
    {"string.unicode", "h\u00e9llo \u2713 \u65e5\u672c\u8a9e \U0001F389"s},
    {"string.embeddedNul", "a\0b"s},
    {"string.sql", "'); DROP TABLE prefs; --"s},
    {"string.long", std::string(100000, 'x')},
    {"string.invalidUtf8", "\xff\xfe\x80"s},
    {""s, 7},
    {"key with spaces", 1},
    {"it's \"quoted\"", 2},
    {"'; DELETE FROM prefs; --", 3},
    {"%_*?[]\\", 4},
    {"\u043a\u043b\u044e\u0447", 5},
    {"nul\0inside"s, 6},
};

class PreferenceStoreContractTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // Each test gets a fresh store in a folder of its own, so tests can reuse keys such as "kept"
    // or "volume".
    void SetUp() override { _store = GetParam().make(_folder.Path()); }

    PreferenceStore& Store() { return *_store; }

    void Put(const Entry& entry)
    {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The branches must be `if constexpr`: the lambda is instantiated once per
                // alternative, and an ordinary `if` would also have to compile SetInt with a
                // std::string.
                if constexpr (std::is_same_v<T, int>)
                    _store->SetInt(entry.key, value);
                else if constexpr (std::is_same_v<T, float>)
                    _store->SetFloat(entry.key, value);
                else
                    _store->SetString(entry.key, value);
            },
            entry.value);
    }

    // The key reads back as exactly this value of its kind, and as the default of the others.
    void ExpectHolds(const Entry& entry)
    {
        SCOPED_TRACE("key \"" + entry.key + "\"");
        EXPECT_TRUE(_store->HasKey(entry.key));
        const PreferenceKind kinds[] = {PreferenceKind::Int, PreferenceKind::Float, PreferenceKind::String};
        // The array follows the order of the alternatives in Value, so the variant's index picks
        // the kind: 0.1f has index 1 and must be stored as Float. Reordering one without the other
        // breaks this check.
        EXPECT_EQ(_store->KindOf(entry.key), kinds[entry.value.index()]);
        // All three getters are called whatever the kind, so a store that converts, such as
        // reading the int 7 back as "7", is caught as well.
        const int asInt = _store->GetInt(entry.key, intDefault);
        const float asFloat = _store->GetFloat(entry.key, floatDefault);
        const std::string asString = _store->GetString(entry.key, stringDefault);
        if (const int* value = std::get_if<int>(&entry.value))
            EXPECT_EQ(asInt, *value);
        else
            EXPECT_EQ(asInt, intDefault);
        if (const float* value = std::get_if<float>(&entry.value))
            EXPECT_EQ(Bits(asFloat), Bits(*value)) << asFloat << " != " << *value;
        else
            EXPECT_EQ(Bits(asFloat), Bits(floatDefault));
        if (const std::string* value = std::get_if<std::string>(&entry.value))
            EXPECT_EQ(asString, *value);
        else
            EXPECT_EQ(asString, stringDefault);
    }

    // The getters alone could not tell a missing key from one that holds the default, so HasKey
    // and KindOf are asked too.
    void ExpectMissing(std::string_view key)
    {
        EXPECT_FALSE(_store->HasKey(key));
        EXPECT_EQ(_store->KindOf(key), std::nullopt);
        EXPECT_EQ(_store->GetInt(key, intDefault), intDefault);
        EXPECT_EQ(Bits(_store->GetFloat(key, floatDefault)), Bits(floatDefault));
        EXPECT_EQ(_store->GetString(key, stringDefault), stringDefault);
    }

private:
    // Declared before `_store` and therefore destroyed after it, so the SQLite store is gone
    // before the folder that holds its database.
    Testing::TemporaryDirectory _folder;
    std::unique_ptr<PreferenceStore> _store;
};

TEST_P(PreferenceStoreContractTest, EveryValueRoundTripsAndOtherKindsReadAsDefault)
{
    // All entries are written before the first is read, so a key that overwrites another one,
    // through truncation or quoting, shows up as a wrong value.
    for (const Entry& entry : entries)
        Put(entry);
    for (const Entry& entry : entries)
        ExpectHolds(entry);
}

TEST_P(PreferenceStoreContractTest, MissingKeysReadAsDefault)
{
    ExpectMissing("never.written");
    // The s suffix keeps all ten bytes of the key. Without it the conversion would stop at the
    // NUL, and the test would write "nul" itself.
    Store().SetInt("nul\0inside"s, 1);
    ExpectMissing("nul");  // The bytes after a NUL are part of the key.
    // Keys are compared byte by byte: neither another case nor a trailing space may find this
    // entry.
    Store().SetInt("Case", 1);
    ExpectMissing("case");
    ExpectMissing("Case ");
}

TEST_P(PreferenceStoreContractTest, WritingAnotherKindReplacesTheValue)
{
    // One value of each kind makes nine pairs, the same kind over itself included. The key is not
    // cleared in between, so each round also overwrites what the last one left.
    const Value values[] = {17, 2.5f, "seventeen"s};
    for (const Value& first : values) {
        for (const Value& second : values) {
            SCOPED_TRACE("from kind " + std::to_string(first.index()) + " to " + std::to_string(second.index()));
            Put({"shared", first});
            Put({"shared", second});
            ExpectHolds({"shared", second});
        }
    }
}

TEST_P(PreferenceStoreContractTest, OverwritingKeepsOnlyTheLastValue)
{
    Store().SetInt("count", 1);
    Store().SetInt("count", 2);
    Store().SetString("name", "first");
    // An empty text is a value like any other: it must replace "first" and must not count as
    // deleting the key.
    Store().SetString("name", "");
    ExpectHolds({"count", 2});
    ExpectHolds({"name", ""s});
}

TEST_P(PreferenceStoreContractTest, DeleteKeyRemovesOnlyThatKey)
{
    for (const Entry& entry : entries)
        Put(entry);
    // Deletes every other entry, starting with the first: of the 25, the 13 at even positions go
    // and 12 stay. "int.zero" disappears while its neighbour "int.min" must still hold its value.
    for (std::size_t i = 0; i < entries.size(); i += 2)
        Store().DeleteKey(entries[i].key);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i % 2 == 0)
            ExpectMissing(entries[i].key);
        else
            ExpectHolds(entries[i]);
    }
    Store().DeleteKey("never.written");  // Deleting nothing is fine.
    Store().Save();
}

TEST_P(PreferenceStoreContractTest, DeletedKeyCanBeWrittenAgain)
{
    Store().SetFloat("volume", 0.75f);
    Store().DeleteKey("volume");
    // Written back as another kind, so a store that deletes the value but remembers its old kind
    // would fail here.
    Store().SetString("volume", "loud");
    ExpectHolds({"volume", "loud"s});
}

TEST_P(PreferenceStoreContractTest, ACommittedTransactionKeepsEveryWriteAndReadsSeeThemInside)
{
    Store().SetInt("kept", 1);
    Store().SetString("gone", "old");
    {
        PreferenceTransaction transaction(Store());
        Store().SetInt("kept", 2);
        Store().SetFloat("added", 0.5f);
        Store().DeleteKey("gone");
        // Still before the commit: reads inside a transaction must see its own writes and
        // deletions, not the state from before it began.
        ExpectHolds({"kept", 2});
        ExpectHolds({"added", 0.5f});
        ExpectMissing("gone");
        transaction.Commit();
    }
    EXPECT_FALSE(Store().InTransaction());
    ExpectHolds({"kept", 2});
    ExpectHolds({"added", 0.5f});
    ExpectMissing("gone");
}

TEST_P(PreferenceStoreContractTest, ARolledBackTransactionLeavesEverythingAsItWas)
{
    Store().SetInt("kept", 1);
    Store().SetString("gone", "old");
    // The starting values are written once, before the loop, so the second round also depends on
    // the first having restored them completely.
    for (const bool innerRollsBack : {false, true}) {
        SCOPED_TRACE(innerRollsBack ? "inner transaction rolled back" : "outer transaction rolled back");
        {
            PreferenceTransaction outer(Store());
            Store().SetInt("kept", 2);
            {
                // Leaving this block without Commit() rolls the inner transaction back. In the
                // other round it commits, and it is the outer one that ends without a commit.
                PreferenceTransaction inner(Store());
                Store().SetString("added", "new");
                Store().DeleteKey("gone");
                if (!innerRollsBack)
                    inner.Commit();
            }
            // The end of the inner transaction, whichever way it went, must not end the outer one.
            EXPECT_TRUE(Store().InTransaction());
            if (innerRollsBack)
                outer.Commit();  // the inner rollback spoils the whole transaction
        }
        EXPECT_FALSE(Store().InTransaction());
        ExpectHolds({"kept", 1});
        ExpectHolds({"gone", "old"s});
        ExpectMissing("added");
    }
    // The store takes writes as before.
    Store().SetInt("kept", 3);
    ExpectHolds({"kept", 3});
}

// The lambda names each run after its row, so a failure reads as ".../Sqlite" and not as a bare
// index. GoogleTest requires these names to be unique and allows just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AllStores, PreferenceStoreContractTest, ::testing::ValuesIn(storeKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
