// Writing a preference value: the write always happens, OnValueChanged is raised once after a
// write that changed the value and only then, with (old, new) read from the store.

#include "utils/support/PrefsFixture.h"
#include "utils/support/TestEnums.h"
#include "utils/Runtime/OrderedDictionary.h"
#include "utils/Runtime/Prefs/BoolPref.h"
#include "utils/Runtime/Prefs/DatePref.h"
#include "utils/Runtime/Prefs/EnumPref.h"
#include "utils/Runtime/Prefs/IntPref.h"
#include "utils/Runtime/Prefs/JsonPref.h"
#include "utils/Runtime/Prefs/StringPref.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using namespace Ostrel::Utils::Prefs;

// Checks when writing through a preference handle raises OnValueChanged and which values it
// passes. The tests share one pattern: subscribe a handler that counts or collects, write through
// the handle, then compare the events with what the store holds. A write first reads the old value
// from the store, with the handle's default standing in for an absent key, then stores the new
// value and raises the event if the two differ. Events belong to the handle and the value belongs
// to the store, so two handles on one key share the value but not the subscribers.
class PrefsValueTest : public PrefsFixture {};

TEST_F(PrefsValueTest, SettingTheCurrentValueWritesAgainWithoutAnEvent)
{
    IntPref pref("count");
    // Written before the handler is subscribed, because this change from the default 0 to 3 would
    // raise an event of its own.
    pref.Value(3);
    int raised = 0;
    pref.OnValueChanged.Subscribe([&](int, int) { ++raised; });

    pref.Value(3);

    EXPECT_EQ(store.Writes("count"), 2u);
    EXPECT_EQ(raised, 0);
}

TEST_F(PrefsValueTest, AChangeRaisesOnceWithOldAndNew)
{
    IntPref pref("count");
    pref.Value(3);
    std::vector<std::pair<int, int>> changes;
    pref.OnValueChanged.Subscribe([&](int oldValue, int newValue) {
        // Raised after the write: the store already holds the new value.
        EXPECT_EQ(IntPref("count").Value(), newValue);
        // Collecting the pairs checks the number of events and their values together: a second
        // event would add a second pair.
        changes.emplace_back(oldValue, newValue);
    });

    pref.Value(4);

    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 4}}));
}

TEST_F(PrefsValueTest, TheOldValueComesFromTheStoreNotFromThisHandle)
{
    IntPref first("count", 10);
    IntPref second("count", 10);
    std::vector<std::pair<int, int>> changes;
    first.OnValueChanged.Subscribe([&](int oldValue, int newValue) { changes.emplace_back(oldValue, newValue); });

    second.Value(20);  // not seen by `first`'s subscribers: events belong to the handle
    first.Value(30);

    // A handle that remembered its own last value would report 10 as the old one, its default. The
    // 20 was written through the other handle, so it can only come from the store.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{20, 30}}));
    EXPECT_EQ(second.Value(), 30);
}

TEST_F(PrefsValueTest, AFirstWriteOfTheDefaultIsNoChange)
{
    BoolPref pref("flag", true);
    int raised = 0;
    pref.OnValueChanged.Subscribe([&](bool, bool) { ++raised; });

    // The key is absent, so the old value is the default true and nothing changes. The 1 is stored
    // all the same, which makes the value independent of the default from then on.
    pref.Value(true);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Stored("flag"), StoredValue(1));

    pref.Value(false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Stored("flag"), StoredValue(0));
    EXPECT_FALSE(pref.Value());
}

TEST_F(PrefsValueTest, WithoutSubscribersAChangeIsJustAWrite)
{
    IntPref pref("count");
    // FAIL returns from the enclosing function without a value, so it needs a handler that returns
    // void.
    const auto id = pref.OnValueChanged.Subscribe([](int, int) { FAIL() << "unsubscribed handler called"; });
    pref.OnValueChanged.Unsubscribe(id);

    pref.Value(1);

    EXPECT_EQ(pref.Value(), 1);
}

TEST_F(PrefsValueTest, StringsCompareByContentAndNoneOnlyEqualsNone)
{
    StringPref pref("name");
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> changes;
    pref.OnValueChanged.Subscribe(
        [&](const std::optional<std::string>& oldValue, const std::optional<std::string>& newValue) {
            changes.emplace_back(oldValue, newValue);
        });

    pref.Value(std::nullopt);           // none -> none (stores ""): no change
    pref.Value(std::string("abc"));     // "" -> "abc"
    pref.Value(std::string("ab") + "c");  // same content: no change
    pref.Value(std::string());          // "abc" -> ""

    using Change = std::pair<std::optional<std::string>, std::optional<std::string>>;
    // The first pair starts with "" and not with none, because the earlier write of none left
    // empty text in the store and the old value is read from there.
    EXPECT_EQ(changes, (std::vector<Change>{{"", "abc"}, {"abc", ""}}));
}

TEST_F(PrefsValueTest, NoneToTextIsAChange)
{
    StringPref pref("name");
    std::vector<std::optional<std::string>> olds;
    pref.OnValueChanged.Subscribe([&](const auto& oldValue, const auto&) { olds.push_back(oldValue); });

    pref.Value(std::string("x"));

    // ASSERT stops the test here when no event came, since the next line would otherwise index an
    // empty vector.
    ASSERT_EQ(olds.size(), 1u);
    EXPECT_EQ(olds[0], std::nullopt);
}

TEST_F(PrefsValueTest, ImplicitConversionReadsTheStore)
{
    IntPref pref("count", 7);
    // The conversion to int reads the store at this moment and copies the result, so before keeps
    // 7, the default, when the key is written later.
    const int before = pref;
    // Goes round the handle on purpose: only a fresh read of the store can make the second
    // conversion yield 9.
    PrefsExtras::SetInt("count", 9);
    const int after = pref;

    EXPECT_EQ(before, 7);
    EXPECT_EQ(after, 9);
}

TEST_F(PrefsValueTest, EveryKindRaisesOnChangeAndNotOnEqualWrites)
{
    // One row per kind: two different values; writing a, a, b, b must raise exactly once.
    struct Row {
        const char* name;
        std::function<int()> run;
    };
    // For a count of 2, a must differ from the handle's default and from b. If a equalled the
    // default, its first write would be no change and the count would drop to 1. The bool row
    // shows it: default true, then false, false, true, true gives two changes. The handler refers
    // to the local counter, so the handle must not be written again after this returns; the rows
    // make one for this call alone.
    const auto count = [](auto& pref, auto a, auto b) {
        int raised = 0;
        pref.OnValueChanged.Subscribe([&](const auto&, const auto&) { ++raised; });
        pref.Value(a);
        pref.Value(a);
        pref.Value(b);
        pref.Value(b);
        return raised;
    };
    const std::vector<Row> rows = {
        {"int", [&] { IntPref p("i", 1); return count(p, 2, 3); }},
        {"bool", [&] { BoolPref p("b", true); return count(p, false, true); }},
        {"string", [&] { StringPref p("s", "a"); return count(p, std::optional<std::string>("x"), std::optional<std::string>("y")); }},
        {"date",
         [&] {
             DatePref p("d");
             return count(p, PrefsDate::FromCivil({2020, 1, 2, 3, 4, 5}), PrefsDate::FromCivil({2021, 1, 2, 3, 4, 5}));
         }},
        {"enum", [&] { EnumPref<Outcome> p("e", Outcome::Solved); return count(p, Outcome::InProgress, Outcome::Solved); }},
        {"json", [&] { JsonPref<std::vector<int>> p("j", {1}); return count(p, std::vector<int>{2}, std::vector<int>{1}); }},
        {"json dictionary",
         [&] {
             // The two dictionaries have the same key and differ only in its value, so comparing
             // the keys would not be enough to see the change.
             JsonPref<OrderedDictionary<int, int>> p("jd");
             return count(p, OrderedDictionary<int, int>{{1, 1}}, OrderedDictionary<int, int>{{1, 2}});
         }},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.run(), 2) << row.name << ": the first write of a and the write of b";
}

// A value type without ==: compared by its stored JSON text.
struct NoEquality {
    // The JSON form is the bare number, so a default object has the text 0 and the object with n
    // set to 1 has the text 1.
    int n = 0;
};
void to_json(nlohmann::ordered_json& json, const NoEquality& value) { json = value.n; }
void from_json(const nlohmann::ordered_json& json, NoEquality& value) { value.n = json.get<int>(); }

TEST_F(PrefsValueTest, JsonValuesWithoutEqualityCompareByTheirText)
{
    JsonPref<NoEquality> pref("ne");
    int raised = 0;
    pref.OnValueChanged.Subscribe([&](const NoEquality&, const NoEquality&) { ++raised; });

    pref.Value(NoEquality{0});  // the default's text "0": no change
    pref.Value(NoEquality{1});
    pref.Value(NoEquality{1});

    // Of the three writes only the step from 0 to 1 counts. The repeated 1 gives the same text and
    // so raises nothing.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Stored("ne"), StoredValue(std::string("1")));
}

TEST_F(PrefsValueTest, JsonWriteChecksItsOwnStringChangeToo)
{
    JsonPref<std::vector<int>> pref("j");
    pref.Value({1, 2});
    pref.Value({1, 2});
    // Both writes reached the store (the string write always happens too).
    EXPECT_EQ(store.Writes("j"), 2u);
}

TEST_F(PrefsValueTest, AWriteOverTextThatIsNotValidJsonFailsAndKeepsTheText)
{
    store.SetString("j", "[1,");
    JsonPref<std::vector<int>> pref("j");
    int raised = 0;
    pref.OnValueChanged.Subscribe([&](const auto&, const auto&) { ++raised; });

    // The write has to read the old value first, and that read fails on the truncated text. The
    // exception therefore comes before anything is stored or raised, as the checks below confirm.
    EXPECT_THROW(pref.Value({5}), PrefsFormatError);

    EXPECT_EQ(Stored("j"), StoredValue(std::string("[1,")));
    EXPECT_EQ(store.Writes("j"), 1u);  // the planting write only
    EXPECT_EQ(raised, 0);
    // The owner of the key can still recover by writing the text itself.
    PrefsExtras::SetString("j", "[]");
    EXPECT_EQ(pref.Value(), std::vector<int>{});
}

TEST_F(PrefsValueTest, AHandlerMayUnsubscribeAndDestroyTheHandle)
{
    auto pref = std::make_unique<IntPref>("count");
    int raised = 0;
    pref->OnValueChanged.Subscribe([&](int, int) {
        ++raised;
        // Destroys the handle, and the event with it, while the event is still being raised.
        // Raising must therefore not depend on the handle once a handler has run.
        pref.reset();
    });
    pref->OnValueChanged.Subscribe([&](int, int) { ++raised; });

    pref->Value(1);

    EXPECT_EQ(pref, nullptr);
    // Accepts 1 or 2: whether the second handler still runs after the handle is gone is left open.
    EXPECT_GE(raised, 1);
    // The value was stored before the handlers ran, so it outlives the handle and a new one reads
    // it.
    EXPECT_EQ(IntPref("count").Value(), 1);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
