// The persisted encodings, kind by kind: what a write leaves in the store, what
// a read yields from what the store holds (nothing, a good value, a bad value).

#include "utils/support/PrefsFixture.h"
#include "utils/support/TestEnums.h"
#include "utils/Runtime/OrderedDictionary.h"
#include "utils/Runtime/Prefs/BoolPref.h"
#include "utils/Runtime/Prefs/DatePref.h"
#include "utils/Runtime/Prefs/DictionaryPref.h"
#include "utils/Runtime/Prefs/EnumPref.h"
#include "utils/Runtime/Prefs/IntPref.h"
#include "utils/Runtime/Prefs/JsonPref.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"
#include "utils/Runtime/Prefs/StringPref.h"

#include <functional>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using namespace Ostrel::Utils::Prefs;

// Runs two tables of cases through value-parameterized tests. A write case performs its write,
// compares the raw value left in the store, then reads it back as text through a handle made
// afresh. A read case plants a raw value, reads it through a handle and checks both the outcome
// and that the read left the store alone. The Text overloads turn results of different types into
// strings so that they fit one table, and Guarded does the same for a format error. The rows share
// the one key below, so they rely on the store holding nothing under it when a test begins.
constexpr const char* Key = "k";

// A record whose JSON conversion is written for any nlohmann JSON type, so it keeps its member
// order through ordered_json.
struct Record {
    std::string name;
    int count = 0;
    friend bool operator==(const Record&, const Record&) = default;
};
template <typename Json>
void to_json(Json& json, const Record& record)
{
    // Starts from an empty object, so whatever the target held before is dropped.
    json = Json::object();
    // With ordered_json the order of these two assignments is the order in the stored text. The
    // write table expects "name" before "count", which sorting by key would turn round.
    json["name"] = record.name;
    json["count"] = record.count;
}
template <typename Json>
void from_json(const Json& json, Record& record)
{
    // at() throws when the member is missing, and the reading side reports that as a
    // PrefsFormatError: the row that plants {"name":"x"} has no "count" and expects exactly this.
    // The word template is needed because the type of json depends on the template parameter.
    record.name = json.at("name").template get<std::string>();
    record.count = json.at("count").template get<int>();
}

// A record converted the way NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE does it: for nlohmann::json only.
struct PlainRecord {
    // b comes before a on purpose for the test: {2, 1} sets b to 2 and a to 1, and the two orders,
    // declared and alphabetical, can then be told apart in the stored text.
    int b = 0;
    int a = 0;
    friend bool operator==(const PlainRecord&, const PlainRecord&) = default;
};
// Although b is listed first, the stored text is expected to be {"a":1,"b":2}, because
// nlohmann::json keeps the members of an object sorted by key.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlainRecord, b, a)

DateTime At(int year, int month, int day, int hour, int minute, int second)
{
    return PrefsDate::FromCivil({year, month, day, hour, minute, second});
}

// Rows cast enum values to int so that they land here and are compared by number. As a plain
// function it wins over the template below for an argument that is exactly an int.
std::string Text(int value) { return std::to_string(value); }
std::string Text(bool value) { return value ? "true" : "false"; }
// The quotes keep three results apart: no string gives none, an empty string gives a pair of
// quotes, and a string holding the word none would give that word in quotes.
std::string Text(const std::optional<std::string>& value) { return value ? "\"" + *value + "\"" : "none"; }
// Formatting the date again shows what was understood, not what was typed: a stored "3/7/2024
// 4:05:09" comes out as "03/07/2024 04:05:09".
std::string Text(DateTime value) { return PrefsDate::Format(value); }
// Takes the types that have no overload of their own, such as vectors and dictionaries, and shows
// them as JSON text: a vector holding 9 becomes [9].
template <typename T>
std::string Text(const T& value)
{
    return JsonPref<T>::ToJsonText(value);
}

// Runs a read, turning a PrefsFormatError into a description that names its key.
std::string Guarded(const std::function<std::string()>& read)
{
    // Only PrefsFormatError becomes text. An exception of another type passes through and fails
    // the test, so a read cannot satisfy a format error row by throwing something else.
    try {
        return read();
    } catch (const PrefsFormatError& error) {
        const std::string message = error.what();
        // Looks for the key with its quotes around it. The key here is the single letter k, which
        // could turn up inside an ordinary word of the message, so a bare search would prove
        // little.
        const bool namesKey = message.find("\"" + error.Key() + "\"") != std::string::npos;
        return "PrefsFormatError(" + error.Key() + (namesKey ? ", named" : ", unnamed") + ")";
    }
}

// The two functions run inside the test body, not while the table is built, because the table
// exists before a test has its store. Each builds its own handle, so the value read back cannot
// come from something the writing handle remembered.
struct WriteCase {
    // Also becomes part of the test's name, so it must stay unique within the table after its
    // spaces and punctuation have been replaced by underscores.
    const char* name;
    std::function<void()> write;
    // Holds the kind as well as the content, so the number 1 and the text "1" do not compare
    // equal.
    StoredValue stored;
    std::function<std::string()> read;
    std::string readBack;
};

std::vector<WriteCase> WriteCases()
{
    using IntDictionary = OrderedDictionary<int, int>;
    // Several rows pass a default that differs from the value written, so that a read which missed
    // the stored value would show. "bool false" has the default true and must read false, "zero
    // date" has a default in the year 2000 and must read year 1, and "none string stores empty"
    // has the default "d" and must read an empty string. Keep that difference when adding rows.
    return {
        {"int", [] { IntPref(Key).Value(42); }, 42, [] { return Text(IntPref(Key).Value()); }, "42"},
        {"negative int", [] { IntPref(Key).Value(-7); }, -7, [] { return Text(IntPref(Key).Value()); }, "-7"},
        {"bool true", [] { BoolPref(Key).Value(true); }, 1, [] { return Text(BoolPref(Key).Value()); }, "true"},
        {"bool false", [] { BoolPref(Key, true).Value(false); }, 0, [] { return Text(BoolPref(Key, true).Value()); }, "false"},
        {"string", [] { StringPref(Key).Value("h\xc3\xa9llo w\xc3\xb6rld"); }, std::string("h\xc3\xa9llo w\xc3\xb6rld"),
         [] { return Text(StringPref(Key).Value()); }, "\"h\xc3\xa9llo w\xc3\xb6rld\""},
        {"empty string", [] { StringPref(Key).Value(""); }, std::string(), [] { return Text(StringPref(Key).Value()); }, "\"\""},
        {"none string stores empty", [] { StringPref(Key, "d").Value(std::nullopt); }, std::string(),
         [] { return Text(StringPref(Key, "d").Value()); }, "\"\""},
        {"date", [] { DatePref(Key).Value(At(2024, 3, 7, 14, 5, 9)); }, std::string("03/07/2024 14:05:09"),
         [] { return Text(DatePref(Key).Value()); }, "03/07/2024 14:05:09"},
        {"zero date", [] { DatePref(Key).Value(PrefsDate::Zero()); }, std::string("01/01/0001 00:00:00"),
         [] { return Text(DatePref(Key, At(2000, 1, 1, 0, 0, 0)).Value()); }, "01/01/0001 00:00:00"},
        {"last second of 9999", [] { DatePref(Key).Value(At(9999, 12, 31, 23, 59, 59)); }, std::string("12/31/9999 23:59:59"),
         [] { return Text(DatePref(Key).Value()); }, "12/31/9999 23:59:59"},
        {"json list", [] { JsonPref<std::vector<int>>(Key).Value({1, 2, 3}); }, std::string("[1,2,3]"),
         [] { return Text(JsonPref<std::vector<int>>(Key).Value()); }, "[1,2,3]"},
        {"json record keeps member order", [] { JsonPref<Record>(Key).Value({"a \"b\"", 2}); },
         std::string(R"({"name":"a \"b\"","count":2})"), [] { return JsonPref<Record>(Key).Value().name; }, "a \"b\""},
        {"json record of nlohmann::json", [] { JsonPref<PlainRecord>(Key).Value({2, 1}); }, std::string(R"({"a":1,"b":2})"),
         [] { return Text(JsonPref<PlainRecord>(Key).Value().b); }, "2"},
        {"json string", [] { JsonPref<std::string>(Key).Value("x"); }, std::string("\"x\""),
         [] { return JsonPref<std::string>(Key).Value(); }, "x"},
        {"enum", [] { EnumPref<Outcome>(Key).Value(Outcome::Solved); }, 1,
         [] { return Text(static_cast<int>(EnumPref<Outcome>(Key).Value())); }, "1"},
        {"enum without names", [] { EnumPref<Unnamed>(Key).Value(Unnamed::Second); }, 7,
         [] { return Text(static_cast<int>(EnumPref<Unnamed>(Key).Value())); }, "7"},
        {"float", [] { PrefsExtras::SetFloat(Key, 0.5f); }, 0.5f,
         [] { return std::to_string(PrefsExtras::GetFloat(Key, 0)); }, "0.500000"},
        {"dictionary by enum, in its own order",
         [] {
             DictionaryPref<Outcome, int> pref(Key);
             // Solved goes in first and must stay first in the stored text. Sorting by name would
             // put MaxTriesReached ahead of it.
             pref.Set(Outcome::Solved, 3);
             // The second Set must add to the stored entries and not replace them, so both appear
             // in the expected text.
             pref.Set(Outcome::MaxTriesReached, 1);
         },
         std::string(R"({"Solved":3,"MaxTriesReached":1})"),
         [] { return Text(DictionaryPref<Outcome, int>(Key).Entries()); }, R"({"Solved":3,"MaxTriesReached":1})"},
        {"dictionary of dictionaries",
         [] { DictionaryPref<int, IntDictionary>(Key).Set(6, IntDictionary{{1, 2}, {4, 1}}); },
         std::string(R"({"6":{"1":2,"4":1}})"), [] { return Text(DictionaryPref<int, IntDictionary>(Key).Get(6)); },
         R"({"1":2,"4":1})"},
        {"dictionary enum value without a name", [] { DictionaryPref<Outcome, int>(Key).Set(static_cast<Outcome>(9), 1); },
         std::string(R"({"9":1})"), [] { return Text(DictionaryPref<Outcome, int>(Key).Get(static_cast<Outcome>(9))); }, "1"},
        {"dictionary negative int key", [] { DictionaryPref<int, int>(Key).Set(-3, 0); }, std::string(R"({"-3":0})"),
         [] { return Text(DictionaryPref<int, int>(Key).Keys().front()); }, "-3"},
        {"dictionary by string", [] { DictionaryPref<std::string, int>(Key).Set("a b", 1); }, std::string(R"({"a b":1})"),
         [] { return Text(DictionaryPref<std::string, int>(Key).Get("a b")); }, "1"},
        {"dictionary cleared", [] { DictionaryPref<int, int>(Key).Clear(); }, std::string("{}"),
         [] { return Text(static_cast<int>(DictionaryPref<int, int>(Key).Count())); }, "0"},
    };
}

// WithParamInterface adds the parameter to a fixture that is already a test. TestWithParam would
// bring in a second testing::Test base.
class PrefsWriteEncoding : public PrefsFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(PrefsWriteEncoding, StoresExactlyAndReadsBack)
{
    const WriteCase& c = GetParam();
    c.write();
    // The raw value is checked apart from the read below. A writer and a reader that were wrong in
    // the same way would still agree with each other, but not with this.
    EXPECT_EQ(Stored(Key), c.stored);
    EXPECT_EQ(c.read(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsWriteEncoding, ::testing::ValuesIn(WriteCases()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique.
                             std::string name = info.param.name;
                             // Works character by character, so "json record of nlohmann::json"
                             // becomes json_record_of_nlohmann__json. The cast to unsigned char
                             // matters because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

struct ReadCase {
    const char* name;
    // Nothing leaves the key absent. The other values are put in the store as they are, without
    // going through a preference class.
    StoredValue planted;
    std::function<std::string()> read;
    // Either the text of the value read or, for a read that must fail, the description that
    // Guarded builds.
    std::string expected;
};

std::vector<ReadCase> ReadCases()
{
    // Must match the text Guarded produces for an error that carries this key and quotes it in its
    // message: PrefsFormatError(k, named).
    const std::string formatError = std::string("PrefsFormatError(") + Key + ", named)";
    // Bad dates fall back to the default, while bad JSON is reported as an error; only empty text
    // counts as no JSON at all. Numbers must fit exactly: 4294967296 is 2 to the power 32 and
    // would become 0 if cut to 32 bits, 3.5 would become 3, and both are refused, while
    // -2147483648, the lowest int, is accepted. The keys "5" and "05" both mean 5, so the pair is
    // refused and neither entry silently wins. The bool rows for 2 and -1 have the default true,
    // so false proves that the stored number was used.
    return {
        // Nothing stored: each kind's default.
        {"int default", Nothing{}, [] { return Text(IntPref(Key, 5).Value()); }, "5"},
        {"int constructor default", Nothing{}, [] { return Text(IntPref(Key).Value()); }, "0"},
        {"bool default true", Nothing{}, [] { return Text(BoolPref(Key, true).Value()); }, "true"},
        {"bool constructor default", Nothing{}, [] { return Text(BoolPref(Key).Value()); }, "false"},
        {"string default none", Nothing{}, [] { return Text(StringPref(Key).Value()); }, "none"},
        {"string default", Nothing{}, [] { return Text(StringPref(Key, "d").Value()); }, "\"d\""},
        {"date default zero", Nothing{}, [] { return Text(DatePref(Key).Value()); }, "01/01/0001 00:00:00"},
        {"json default", Nothing{}, [] { return Text(JsonPref<std::vector<int>>(Key, {9}).Value()); }, "[9]"},
        {"dictionary empty", Nothing{}, [] { return Text(static_cast<int>(DictionaryPref<int, int>(Key).Count())); }, "0"},
        {"enum default", Nothing{}, [] { return Text(static_cast<int>(EnumPref<Outcome>(Key, Outcome::InProgress).Value())); },
         "2"},
        // Stored values of the right kind but unusual content.
        {"bool stored 2 reads false", 2, [] { return Text(BoolPref(Key, true).Value()); }, "false"},
        {"bool stored -1 reads false", -1, [] { return Text(BoolPref(Key, true).Value()); }, "false"},
        {"bool stored 1 reads true", 1, [] { return Text(BoolPref(Key).Value()); }, "true"},
        {"enum stored number without a name", 5, [] { return Text(static_cast<int>(EnumPref<Outcome>(Key).Value())); }, "5"},
        {"date with one-digit fields", std::string("3/7/2024 4:05:09"), [] { return Text(DatePref(Key).Value()); },
         "03/07/2024 04:05:09"},
        {"date alone", std::string("03/07/2024"), [] { return Text(DatePref(Key).Value()); }, "03/07/2024 00:00:00"},
        {"json empty text reads default", std::string(), [] { return Text(JsonPref<std::vector<int>>(Key, {9}).Value()); },
         "[9]"},
        {"dictionary with whitespace", std::string(" { \"Solved\" : 3 } "),
         [] { return Text(DictionaryPref<Outcome, int>(Key).Get(Outcome::Solved)); }, "3"},
        {"dictionary key by number", std::string(R"({"1":4})"),
         [] { return Text(DictionaryPref<Outcome, int>(Key).Get(Outcome::Solved)); }, "4"},
        // Values of another kind count as nothing stored.
        {"int over a string", std::string("5"), [] { return Text(IntPref(Key, 3).Value()); }, "3"},
        {"bool over a string", std::string("1"), [] { return Text(BoolPref(Key).Value()); }, "false"},
        {"string over an int", 5, [] { return Text(StringPref(Key).Value()); }, "none"},
        {"json over an int", 5, [] { return Text(JsonPref<std::vector<int>>(Key).Value()); }, "[]"},
        // Bad values.
        {"date not a date", std::string("not a date"), [] { return Text(DatePref(Key).Value()); }, "01/01/0001 00:00:00"},
        {"date empty", std::string(), [] { return Text(DatePref(Key).Value()); }, "01/01/0001 00:00:00"},
        {"date impossible day", std::string("02/30/2024 00:00:00"), [] { return Text(DatePref(Key).Value()); },
         "01/01/0001 00:00:00"},
        {"date hour 24", std::string("02/03/2024 24:00:00"), [] { return Text(DatePref(Key).Value()); },
         "01/01/0001 00:00:00"},
        {"date with zone", std::string("02/03/2024 10:00:00Z"), [] { return Text(DatePref(Key).Value()); },
         "01/01/0001 00:00:00"},
        {"date ISO", std::string("2024-02-03T10:00:00"), [] { return Text(DatePref(Key).Value()); }, "01/01/0001 00:00:00"},
        {"json truncated", std::string("[1,"), [] { return Text(JsonPref<std::vector<int>>(Key).Value()); }, formatError},
        {"json wrong type", std::string(R"({"a":1})"), [] { return Text(JsonPref<std::vector<int>>(Key).Value()); },
         formatError},
        {"json record missing member", std::string(R"({"name":"x"})"), [] { return JsonPref<Record>(Key).Value().name; },
         formatError},
        {"dictionary not an object", std::string("[1,2]"), [] { return Text(DictionaryPref<int, int>(Key).Count()); },
         formatError},
        {"dictionary value of wrong type", std::string(R"({"Solved":"x"})"),
         [] { return Text(static_cast<int>(DictionaryPref<Outcome, int>(Key).Count())); }, formatError},
        {"dictionary unknown member name", std::string(R"({"Bogus":1})"),
         [] { return Text(static_cast<int>(DictionaryPref<Outcome, int>(Key).Count())); }, formatError},
        {"dictionary int key not a number", std::string(R"({"x":1})"),
         [] { return Text(static_cast<int>(DictionaryPref<int, int>(Key).Count())); }, formatError},
        {"dictionary int key with a sign", std::string(R"({"+1":1})"),
         [] { return Text(static_cast<int>(DictionaryPref<int, int>(Key).Count())); }, formatError},
        {"dictionary two names for one key", std::string(R"({"5":1,"05":2})"),
         [] { return Text(static_cast<int>(DictionaryPref<int, int>(Key).Count())); }, formatError},
        {"dictionary value not whole", std::string(R"({"Solved":3.5})"),
         [] { return Text(static_cast<int>(DictionaryPref<Outcome, int>(Key).Count())); }, formatError},
        {"dictionary value beyond int", std::string(R"({"Solved":4294967296})"),
         [] { return Text(static_cast<int>(DictionaryPref<Outcome, int>(Key).Count())); }, formatError},
        {"dictionary value huge float", std::string(R"({"Solved":1e300})"),
         [] { return Text(static_cast<int>(DictionaryPref<Outcome, int>(Key).Count())); }, formatError},
        {"dictionary value negative", std::string(R"({"Solved":-2147483648})"),
         [] { return Text(DictionaryPref<Outcome, int>(Key).Get(Outcome::Solved)); }, "-2147483648"},
        {"dictionary not JSON", std::string("{Solved:3}"),
         [] { return Text(static_cast<int>(DictionaryPref<Outcome, int>(Key).Count())); }, formatError},
    };
}

// Writes straight to the engine store, so a row can hold text that a preference would not produce,
// such as truncated JSON, and the encoders play no part in a read test.
void Plant(Engine::PreferenceStore& store, const StoredValue& value)
{
    // get_if yields null unless the variant holds that type, so the type picks the setter: 5 is
    // planted as an int and "5" as a string. Nothing matches no branch and the store stays
    // untouched.
    if (const int* i = std::get_if<int>(&value))
        store.SetInt(Key, *i);
    else if (const float* f = std::get_if<float>(&value))
        store.SetFloat(Key, *f);
    else if (const std::string* s = std::get_if<std::string>(&value))
        store.SetString(Key, *s);
}

class PrefsReadEncoding : public PrefsFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(PrefsReadEncoding, ReadsWhatTheStoreHoldsAndWritesNothing)
{
    const ReadCase& c = GetParam();
    Plant(store, c.planted);
    // Taken after planting, because planting is itself a write and would otherwise be counted
    // against the read.
    const std::size_t writesBefore = store.TotalWrites();
    EXPECT_EQ(Guarded(c.read), c.expected);
    // The count catches a read that writes back the same value, which comparing the content alone
    // would miss.
    EXPECT_EQ(store.TotalWrites(), writesBefore);
    // An absent key must stay absent, with no default saved for it, and odd but valid text such as
    // "3/7/2024 4:05:09" must not be tidied in place.
    EXPECT_EQ(Stored(Key), c.planted);
}

// The prefix Kinds is used for the write cases too. The names do not clash because the suite name
// is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Kinds, PrefsReadEncoding, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace Ostrel::Utils::Tests
