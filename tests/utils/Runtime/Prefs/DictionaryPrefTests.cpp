// DictionaryPref: every operation reads the stored text afresh; changing operations write the
// whole dictionary back; errors leave the stored text as it was.

#include "utils/support/PrefsFixture.h"
#include "utils/support/TestEnums.h"
#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/Prefs/DictionaryPref.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using namespace Ostrel::Utils::Prefs;

// Adds a view of the raw stored text, so the tests can check the exact characters written and not
// only what the dictionary reads back.
class DictionaryPrefTest : public PrefsFixture {
protected:
    std::string Text(const char* key) const
    {
        // The value is kept in a local because the pointer taken next points into it.
        const StoredValue value = Stored(key);
        // The pointer is null when the key is absent or holds another type. The text returned then
        // is no JSON, so a comparison with expected JSON fails visibly.
        const std::string* text = std::get_if<std::string>(&value);
        return text ? *text : "(no string)";
    }
};

TEST_F(DictionaryPrefTest, EmptyStoreThenClearThenSet)
{
    DictionaryPref<int, int> pref("d");
    EXPECT_EQ(pref.Count(), 0u);
    // Neither creating the handle nor counting writes anything: the key is still absent.
    EXPECT_EQ(Stored("d"), StoredValue(Nothing{}));

    pref.Clear();
    // Clear stores an empty dictionary and does not delete the key.
    EXPECT_EQ(Text("d"), "{}");

    pref.Set(5, 1);
    // The key appears in quotes because JSON object keys are strings; the value stays a number.
    EXPECT_EQ(Text("d"), R"({"5":1})");
    EXPECT_EQ(pref[5], 1);
}

TEST_F(DictionaryPrefTest, EnumKeysAreStoredByNameNeverByNumber)
{
    DictionaryPref<Outcome, int> pref("d");
    pref.Set(Outcome::MaxTriesReached, 1);
    pref.Set(Outcome::Solved, 2);
    pref.Set(Outcome::InProgress, 3);

    // The entries stand in the order they were set, not sorted by name.
    EXPECT_EQ(Text("d"), R"({"MaxTriesReached":1,"Solved":2,"InProgress":3})");
}

TEST_F(DictionaryPrefTest, StoredOrderRoundTripsByteForByte)
{
    // Written straight to the store, in an order of its own, to show that loading and saving do
    // not rearrange it.
    store.SetString("d", R"({"Solved":3,"MaxTriesReached":1})");
    DictionaryPref<Outcome, int> pref("d");

    pref.Set(Outcome::Solved, 3);  // replace in place, same value
    EXPECT_EQ(Text("d"), R"({"Solved":3,"MaxTriesReached":1})");

    pref.Set(Outcome::Solved, 4);  // replace in place keeps the position
    EXPECT_EQ(Text("d"), R"({"Solved":4,"MaxTriesReached":1})");

    pref.Set(Outcome::InProgress, 1);  // a new key goes to the end
    EXPECT_EQ(Text("d"), R"({"Solved":4,"MaxTriesReached":1,"InProgress":1})");

    // Keys and Values follow the stored order, so equal positions belong to the same entry.
    EXPECT_EQ(pref.Keys(), (std::vector<Outcome>{Outcome::Solved, Outcome::MaxTriesReached, Outcome::InProgress}));
    EXPECT_EQ(pref.Values(), (std::vector<int>{4, 1, 1}));
}

TEST_F(DictionaryPrefTest, NestedDictionaries)
{
    using Inner = OrderedDictionary<int, int>;
    DictionaryPref<int, Inner> pref("d");
    Inner inner;
    inner.Set(1, 2);
    inner.Set(4, 1);
    pref.Set(6, inner);
    EXPECT_EQ(Text("d"), R"({"6":{"1":2,"4":1}})");

    // This is a copy. Raising its entry from 2 to 3 changes nothing in the store until the whole
    // inner dictionary is set again.
    Inner read = pref[6];
    read.Set(1, read.At(1) + 1);
    pref.Set(6, read);
    EXPECT_EQ(Text("d"), R"({"6":{"1":3,"4":1}})");
}

TEST_F(DictionaryPrefTest, IndexerGetOfAMissingKeyIsKeyNotFound)
{
    store.SetString("d", R"({"1":1})");
    DictionaryPref<int, int> pref("d");
    EXPECT_THROW(pref.Get(2), std::out_of_range);
    // Reading through the indexer does not insert a default entry, as std::map would. The single
    // write counted below is the SetString above.
    EXPECT_THROW(pref[2], std::out_of_range);
    EXPECT_EQ(store.Writes("d"), 1u);
}

TEST_F(DictionaryPrefTest, AddOfAPresentKeyFailsAndWritesNothing)
{
    store.SetString("d", R"({ "1" : 1 })");  // not the library's own spacing: must stay as it is
    DictionaryPref<int, int> pref("d");

    // Caught by hand and not with EXPECT_THROW, because the parameter name and the message are
    // examined too.
    try {
        pref.Add(1, 2);
        FAIL() << "no duplicate-key error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "key");
        EXPECT_NE(std::string(error.what()).find("\"1\""), std::string::npos) << error.what();
    }
    // The overload that takes a pair refuses a present key as well, even with a different value.
    EXPECT_THROW(pref.Add(std::pair{1, 3}), std::invalid_argument);

    EXPECT_EQ(Text("d"), R"({ "1" : 1 })");
    EXPECT_EQ(store.Writes("d"), 1u);
}

TEST_F(DictionaryPrefTest, AddOfANewKeyAppends)
{
    DictionaryPref<int, int> pref("d");
    pref.Add(2, 20);
    pref.Add(std::pair{1, 10});
    EXPECT_EQ(Text("d"), R"({"2":20,"1":10})");
}

TEST_F(DictionaryPrefTest, RemoveOfAnAbsentKeyReturnsFalseAndRewritesTheSameText)
{
    store.SetString("d", R"({"2":20,"1":10})");
    DictionaryPref<int, int> pref("d");

    EXPECT_FALSE(pref.Remove(3));
    // One write from the setup and one from Remove, which saves the dictionary even when nothing
    // was removed.
    EXPECT_EQ(store.Writes("d"), 2u);
    EXPECT_EQ(Text("d"), R"({"2":20,"1":10})");

    EXPECT_TRUE(pref.Remove(2));
    EXPECT_EQ(Text("d"), R"({"1":10})");
}

TEST_F(DictionaryPrefTest, RemoveOfAPairIgnoresItsValue)
{
    store.SetString("d", R"({"2":20,"1":10})");
    DictionaryPref<int, int> pref("d");

    EXPECT_TRUE(pref.Remove(std::pair{2, 999}));
    // False because the key went with the call above, although this pair carries the value that
    // was stored.
    EXPECT_FALSE(pref.Remove(std::pair{2, 20}));
    EXPECT_EQ(Text("d"), R"({"1":10})");
}

TEST_F(DictionaryPrefTest, QueriesDoNotWrite)
{
    store.SetString("d", R"({"2":20,"1":10})");
    DictionaryPref<int, int> pref("d");

    EXPECT_TRUE(pref.ContainsKey(1));
    EXPECT_FALSE(pref.ContainsKey(3));
    EXPECT_TRUE(pref.Contains(std::pair{1, 10}));
    // Unlike Remove, Contains compares the value of the pair as well as its key.
    EXPECT_FALSE(pref.Contains(std::pair{1, 11}));
    EXPECT_FALSE(pref.Contains(std::pair{3, 10}));
    int value = -1;
    EXPECT_TRUE(pref.TryGetValue(2, value));
    EXPECT_EQ(value, 20);
    EXPECT_FALSE(pref.TryGetValue(3, value));
    // This overload returns an optional, so an absent key gives nullopt and needs no output
    // variable.
    EXPECT_EQ(pref.TryGetValue(1), std::optional<int>(10));
    EXPECT_EQ(pref.TryGetValue(3), std::nullopt);
    EXPECT_EQ(pref.Count(), 2u);
    EXPECT_FALSE(pref.IsReadOnly());

    std::vector<std::pair<int, int>> seen;
    for (const auto& [key, entry] : pref.Entries())
        seen.emplace_back(key, entry);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 20}, {1, 10}}));

    // Still just the write made by the setup.
    EXPECT_EQ(store.Writes("d"), 1u);
}

TEST_F(DictionaryPrefTest, CopyToFillsFromTheIndexOrRefuses)
{
    store.SetString("d", R"({"2":20,"1":10})");
    DictionaryPref<int, int> pref("d");
    std::array<std::pair<int, int>, 4> array{};

    // The two entries go to positions 1 and 2 in stored order; the slots before and after them
    // keep their zeros.
    pref.CopyTo(array, 1);
    EXPECT_EQ(array[0], (std::pair{0, 0}));
    EXPECT_EQ(array[1], (std::pair{2, 20}));
    EXPECT_EQ(array[2], (std::pair{1, 10}));
    EXPECT_EQ(array[3], (std::pair{0, 0}));

    // Index 3 leaves one slot for two entries. Index 5 lies beyond the array of four and raises
    // the out-of-range error instead.
    EXPECT_THROW(pref.CopyTo(array, 3), ArgumentError);
    EXPECT_THROW(pref.CopyTo(array, 5), ArgumentOutOfRangeError);
    // Two slots for two entries: an exact fit is accepted.
    pref.CopyTo(std::span(array).subspan(0, 2), 0);
    EXPECT_EQ(array[0], (std::pair{2, 20}));
}

// A handle keeps no copy of the entries between calls, so a write through one is visible through
// the other at once.
TEST_F(DictionaryPrefTest, TwoHandlesOnOneKeySeeEachOthersWrites)
{
    DictionaryPref<int, int> first("d");
    DictionaryPref<int, int> second("d");
    first.Set(1, 1);
    EXPECT_EQ(second[1], 1);
    second.Clear();
    EXPECT_EQ(first.Count(), 0u);
}

TEST_F(DictionaryPrefTest, StoredTextThatIsNotADictionaryFailsEveryOperationAndStays)
{
    // Valid JSON with a known key, but the value is a string where an int is expected.
    store.SetString("TotalGamesByOutcome", R"({"Solved":"three"})");
    DictionaryPref<Outcome, int> pref("TotalGamesByOutcome");

    // Clear belongs here too: it does not need the old entries, yet it fails on unreadable text
    // and so does not wipe it. Set and Add likewise fail before anything is written.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Count", [&] { (void)pref.Count(); }},
        {"Get", [&] { (void)pref.Get(Outcome::Solved); }},
        {"Set", [&] { pref.Set(Outcome::Solved, 1); }},
        {"Add", [&] { pref.Add(Outcome::InProgress, 1); }},
        {"Remove", [&] { pref.Remove(Outcome::Solved); }},
        {"ContainsKey", [&] { (void)pref.ContainsKey(Outcome::Solved); }},
        {"Entries", [&] { (void)pref.Entries(); }},
        {"Clear", [&] { pref.Clear(); }},
    };
    for (const auto& [name, operation] : operations) {
        try {
            operation();
            // A non-fatal failure, so the remaining operations are still tried and each is
            // reported by name.
            ADD_FAILURE() << name << " did not fail";
        } catch (const PrefsFormatError& error) {
            // The error carries the preference key, which tells the caller what stored text is at
            // fault.
            EXPECT_EQ(error.Key(), "TotalGamesByOutcome") << name;
            EXPECT_NE(std::string(error.what()).find("TotalGamesByOutcome"), std::string::npos) << name;
        }
    }
    EXPECT_EQ(Text("TotalGamesByOutcome"), R"({"Solved":"three"})");
    // Only the setup wrote; none of the eight operations touched the text.
    EXPECT_EQ(store.Writes("TotalGamesByOutcome"), 1u);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
