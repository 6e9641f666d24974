// PrefsExtras: the store it reads and writes, and the operations it adds on the store.

#include "engine/Core/Services.h"
#include "utils/support/PrefsFixture.h"
#include "utils/support/TestEnums.h"
#include "utils/Runtime/Prefs/IntPref.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using namespace Ostrel::Utils::Prefs;

// A store of its own that records every call.
class RecordingStore final : public Engine::PreferenceStore {
public:
    void SetInt(std::string_view key, int value) override { Record("SetInt " + std::string(key) + " " + std::to_string(value)); }
    int GetInt(std::string_view key, int defaultValue) const override
    {
        // The answer is built from the caller's default so that it can never equal it: a default
        // of 0 comes back as 100. A result of this kind proves that the store was asked.
        Record("GetInt " + std::string(key));
        return defaultValue + 100;
    }
    void SetString(std::string_view key, std::string_view value) override
    {
        Record("SetString " + std::string(key) + " " + std::string(value));
    }
    std::string GetString(std::string_view key, std::string_view) const override
    {
        Record("GetString " + std::string(key));
        return "from store";
    }
    // Unlike the int and string setters, this one leaves the value out of its line, so the record
    // tells that a float was written but not which.
    void SetFloat(std::string_view key, float) override { Record("SetFloat " + std::string(key)); }
    float GetFloat(std::string_view key, float) const override
    {
        Record("GetFloat " + std::string(key));
        return 2.5f;
    }
    std::optional<Engine::PreferenceKind> KindOf(std::string_view key) const override
    {
        Record("KindOf " + std::string(key));
        // Every key is reported as absent here, although the getters answer for any key. Code that
        // asked for the kind before reading would therefore fall back to its default.
        return std::nullopt;
    }
    void DeleteKey(std::string_view key) override { Record("DeleteKey " + std::string(key)); }
    void Save() override { Record("Save"); }

    // Lines stand in call order. The field is mutable because the getters are const in the
    // interface and still have to append to it.
    mutable std::vector<std::string> calls;

private:
    void Record(std::string call) const { calls.push_back(std::move(call)); }
};

class PrefsExtrasTest : public PrefsFixture {};

// Values go in through PrefsExtras and are first checked directly in the fixture's store, so a
// setter and a getter that share the same mistake cannot cancel each other out.
TEST_F(PrefsExtrasTest, EveryCallGoesToTheEngineStore)
{
    PrefsExtras::SetInt("i", 4);
    PrefsExtras::SetFloat("f", 1.5f);
    PrefsExtras::SetString("s", "text");
    PrefsExtras::Save();

    EXPECT_EQ(Stored("i"), StoredValue(4));
    EXPECT_EQ(Stored("f"), StoredValue(1.5f));
    EXPECT_EQ(Stored("s"), StoredValue(std::string("text")));
    // The one save is the explicit call above; a setter that saved by itself would raise the
    // count.
    EXPECT_EQ(store.Saves(), 1u);
    EXPECT_EQ(PrefsExtras::GetInt("i", 0), 4);
    EXPECT_EQ(PrefsExtras::GetFloat("f", 0), 1.5f);
    EXPECT_EQ(PrefsExtras::GetString("s", ""), "text");
    EXPECT_EQ(PrefsExtras::GetString("absent", "d"), "d");
    EXPECT_EQ(PrefsExtras::KindOf("f"), Engine::PreferenceKind::Float);
    EXPECT_EQ(PrefsExtras::KindOf("absent"), std::nullopt);
}

TEST_F(PrefsExtrasTest, EachCallFollowsWhicheverStoreIsInstalled)
{
    // Declared outside the inner scope so that it outlives its installation and can still be
    // inspected once the fixture's store is back in place.
    CountingPreferenceStore other;
    {
        Engine::ScopedServices services(&other, nullptr);
        PrefsExtras::SetInt("i", 1);
    }
    EXPECT_EQ(ReadStored(other, "i"), StoredValue(1));
    EXPECT_EQ(Stored("i"), StoredValue(Nothing{}));
}

TEST(PrefsExtrasWithoutStore, ReachingForAMissingStoreIsAProgrammingError)
{
    // Null is installed explicitly and the test does without the fixture, which would supply a
    // store.
    Engine::ScopedServices none(nullptr, nullptr);
    EXPECT_THROW(PrefsExtras::GetInt("i", 0), std::logic_error);
    // Constructing the IntPref and setting it are both inside the checked expression, so the error
    // may come from either step.
    EXPECT_THROW(IntPref("i").Value(1), std::logic_error);
}

TEST_F(PrefsExtrasTest, AnInstalledStoreTakesEveryReadAndWriteUntilReplaced)
{
    RecordingStore recording;
    {
        Engine::ScopedServices scoped(&recording, nullptr);

        IntPref("i").Value(7);
        PrefsExtras::SetBool("b", true);
        PrefsExtras::SetUtc("d", PrefsDate::Zero());
        EXPECT_EQ(PrefsExtras::GetString("s", ""), "from store");
        EXPECT_EQ(PrefsExtras::GetFloat("f", 0), 2.5f);
        PrefsExtras::Save();

        {
            // Installations nest: while this scope lasts, writes reach the fixture's store and the
            // recording one sees nothing of them.
            Engine::ScopedServices inner(&store, nullptr);
            PrefsExtras::SetInt("x", 1);
        }
    }
    // Comparing the whole list checks the order and rules out extra calls. Setting the IntPref
    // includes a read of its key before the write, a bool travels as an int and a date as text. No
    // KindOf line appears, so the string and float reads go straight to their getters.
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"GetInt i", "SetInt i 7", "SetInt b 1",
                                                         "SetString d 01/01/0001 00:00:00", "GetString s", "GetFloat f",
                                                         "Save"}));
    EXPECT_EQ(Stored("x"), StoredValue(1));
    // Only the write of "x" landed here; had "i", "b" or "d" leaked past the recording store, the
    // total would be higher.
    EXPECT_EQ(store.TotalWrites(), 1u);
}

TEST_F(PrefsExtrasTest, BooleansAreOneAndZeroAndOnlyOneIsTrue)
{
    EXPECT_FALSE(PrefsExtras::GetBool("b"));
    EXPECT_TRUE(PrefsExtras::GetBool("b", true));
    PrefsExtras::SetBool("b", true);
    EXPECT_EQ(Stored("b"), StoredValue(1));
    PrefsExtras::SetBool("b", false);
    EXPECT_EQ(Stored("b"), StoredValue(0));
    EXPECT_FALSE(PrefsExtras::GetBool("b", true));
    // The test is equality with 1, not "anything but zero". The default of true also shows that a
    // stored number, even an odd one, wins over the default.
    for (const int stored : {2, -1, 100}) {
        store.SetInt("b", stored);
        EXPECT_FALSE(PrefsExtras::GetBool("b", true)) << stored;
    }
}

TEST_F(PrefsExtrasTest, EnumerationsAreTheirUnderlyingNumber)
{
    PrefsExtras::SetEnum("e", Outcome::InProgress);
    EXPECT_EQ(Stored("e"), StoredValue(2));
    // The fallback differs from the stored enumerator, so a read that missed the key would show
    // up.
    EXPECT_EQ(PrefsExtras::GetEnum("e", Outcome::Solved), Outcome::InProgress);
    EXPECT_EQ(PrefsExtras::GetEnum("absent", Outcome::Solved), Outcome::Solved);
    PrefsExtras::SetEnum("u", Unnamed::Second);
    EXPECT_EQ(PrefsExtras::GetEnum("u", Unnamed::First), Unnamed::Second);
}

TEST_F(PrefsExtrasTest, OptionalStringsAreNoneOnlyWhenNoStringIsStored)
{
    EXPECT_EQ(PrefsExtras::GetOptionalString("s"), std::nullopt);
    // A key that exists with another kind counts as having no string; the later SetString on the
    // same key replaces the integer.
    store.SetInt("s", 5);
    EXPECT_EQ(PrefsExtras::GetOptionalString("s"), std::nullopt) << "an integer is no string";
    store.SetString("s", "");
    EXPECT_EQ(PrefsExtras::GetOptionalString("s"), std::optional<std::string>(""));
    // An ordinary short text must come back as itself, so absence cannot be signalled by a
    // reserved string.
    store.SetString("s", "-");
    EXPECT_EQ(PrefsExtras::GetOptionalString("s"), std::optional<std::string>("-"));
    EXPECT_EQ(PrefsExtras::GetOptionalString("absent", "d"), std::optional<std::string>("d"));
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
