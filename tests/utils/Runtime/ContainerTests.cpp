// IndexableQueue, OrderedDictionary, EnumNames and the dictionary key texts.

#include "utils/support/TestEnums.h"
#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/DictionaryKeyText.h"
#include "utils/Runtime/EnumNames.h"
#include "utils/Runtime/IndexableQueue.h"
#include "utils/Runtime/OrderedDictionary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

// Covers the containers and the conversions between values and text that dictionaries need for
// JSON. IndexableQueue adds queue operations to a list whose front is the next element out, and it
// throws when empty. OrderedDictionary keeps insertion order, which also counts in comparisons and
// survives JSON only in a document type that is itself ordered. Enum names and key texts convert
// both ways, refusing what does not match exactly.
TEST(IndexableQueueTest, AQueueAtTheFrontOfAList)
{
    IndexableQueue<int> queue;
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Enqueue(3);
    EXPECT_EQ(queue[0], 1);
    EXPECT_EQ(queue[2], 3);
    EXPECT_EQ(queue.Peek(), 1);
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.size(), 2u);
    queue.insert(queue.begin(), 9);  // list operations stay available
    EXPECT_EQ(queue.Dequeue(), 9);
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Dequeue(), 3);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    EXPECT_THROW(queue.Peek(), std::out_of_range);
    const IndexableQueue<std::string> built{"a", "b"};
    EXPECT_EQ(built.Peek(), "a");
}

TEST(OrderedDictionaryTest, KeepsInsertionOrderThroughReplaceAndRemove)
{
    OrderedDictionary<std::string, int> d;
    d.Set("b", 1);
    d.Set("a", 2);
    d.Set("c", 3);
    // Replacing a value keeps the key's place, so "b" stays first with 4. Removing "a" and setting
    // it again moves it to the end.
    d.Set("b", 4);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d.Values(), (std::vector<int>{4, 2, 3}));
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    d.Set("a", 5);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(d.At("c"), 3);
    EXPECT_THROW(d.At("z"), std::out_of_range);
    EXPECT_EQ(d.Find("z"), nullptr);
    // Unlike Set, Add refuses a key that is present, and the count stays 3.
    EXPECT_THROW(d.Add("b", 0), ArgumentError);
    EXPECT_EQ(d.Count(), 3u);
    d.Clear();
    EXPECT_TRUE(d.IsEmpty());
}

TEST(OrderedDictionaryTest, EqualityIncludesOrder)
{
    const OrderedDictionary<int, int> ab{{1, 1}, {2, 2}};
    const OrderedDictionary<int, int> ba{{2, 2}, {1, 1}};
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas.
    EXPECT_EQ(ab, (OrderedDictionary<int, int>{{1, 1}, {2, 2}}));
    EXPECT_NE(ab, ba);
    EXPECT_THROW((OrderedDictionary<int, int>{{1, 1}, {1, 2}}), ArgumentError);
}

TEST(OrderedDictionaryTest, JsonKeepsOrderWithOrderedJsonOnly)
{
    const OrderedDictionary<std::string, int> d{{"z", 1}, {"a", 2}};
    EXPECT_EQ(nlohmann::ordered_json(d).dump(), R"({"z":1,"a":2})");
    // nlohmann::json stores members sorted by name, so the insertion order is lost there.
    EXPECT_EQ(nlohmann::json(d).dump(), R"({"a":2,"z":1})");
    const auto back = nlohmann::ordered_json::parse(R"({"z":1,"a":2})").get<OrderedDictionary<std::string, int>>();
    EXPECT_EQ(back, d);
    using Dictionary = OrderedDictionary<std::string, int>;
    EXPECT_THROW(nlohmann::ordered_json::parse("[]").get<Dictionary>(), JsonConversionError);
}

TEST(OrderedDictionaryTest, IntegerValuesMustBeWholeAndFit)
{
    using Bytes = OrderedDictionary<std::string, std::uint8_t>;
    using Longs = OrderedDictionary<std::string, std::int64_t>;
    EXPECT_EQ(nlohmann::json::parse(R"({"a":255})").get<Bytes>().At("a"), 255);
    // One above the range, one below it, a fraction, a text and a boolean. A plain number
    // conversion in nlohmann::json would turn some of these into a wrong byte without complaint,
    // for example 256 into 0.
    for (const char* text : {R"({"a":256})", R"({"a":-1})", R"({"a":1.5})", R"({"a":"1"})", R"({"a":true})"})
        EXPECT_THROW(nlohmann::json::parse(text).get<Bytes>(), JsonConversionError) << text;
    EXPECT_EQ(nlohmann::json::parse(R"({"a":-9223372036854775808})").get<Longs>().At("a"),
              std::numeric_limits<std::int64_t>::min());
    // This is 2^63, one more than the largest std::int64_t, while its negative on the line above
    // just fits.
    EXPECT_THROW(nlohmann::json::parse(R"({"a":9223372036854775808})").get<Longs>(), JsonConversionError);
}

TEST(EnumNamesTest, NamesAndValuesFromTheTable)
{
    EXPECT_EQ(EnumToName(Outcome::Solved), std::optional<std::string_view>("Solved"));
    // A value missing from the table gives no name instead of an error.
    EXPECT_EQ(EnumToName(static_cast<Outcome>(9)), std::nullopt);
    EXPECT_EQ(EnumFromName<Outcome>("InProgress"), Outcome::InProgress);
    EXPECT_EQ(EnumFromName<Outcome>("solved"), std::nullopt) << "names match exactly";
    static_assert(NamedEnum<Outcome>);
    static_assert(!NamedEnum<Unnamed>);
    static_assert(EnumToName(Outcome::MaxTriesReached) == std::string_view("MaxTriesReached"));
}

TEST(DictionaryKeyTextTest, KeysAsMemberNamesAndBack)
{
    EXPECT_EQ(DictionaryKeyText<int>::ToText(-12), "-12");
    EXPECT_EQ(DictionaryKeyText<int>::FromText("-12"), -12);
    EXPECT_EQ(DictionaryKeyText<int>::FromText("007"), 7);
    EXPECT_EQ(DictionaryKeyText<std::int64_t>::FromText("9000000000"), 9000000000);
    // The whole text has to be a number: spaces, a plus sign, a fraction, a hexadecimal prefix and
    // values too large for int are refused, though leading zeros are accepted above.
    for (const char* bad : {"", " 1", "1 ", "+1", "1.0", "0x10", "99999999999", "one"})
        EXPECT_THROW(DictionaryKeyText<int>::FromText(bad), JsonConversionError) << '"' << bad << '"';
    EXPECT_THROW(DictionaryKeyText<std::uint8_t>::FromText("-1"), JsonConversionError);

    EXPECT_EQ(DictionaryKeyText<Outcome>::ToText(Outcome::InProgress), "InProgress");
    // An enum value without a name is written as its number and read back the same way, so it
    // survives a round trip.
    EXPECT_EQ(DictionaryKeyText<Outcome>::ToText(static_cast<Outcome>(-4)), "-4");
    EXPECT_EQ(DictionaryKeyText<Outcome>::FromText("Solved"), Outcome::Solved);
    EXPECT_EQ(DictionaryKeyText<Outcome>::FromText("-4"), static_cast<Outcome>(-4));
    EXPECT_THROW(DictionaryKeyText<Outcome>::FromText("solved"), JsonConversionError);

    EXPECT_EQ(DictionaryKeyText<std::string>::FromText(""), "");
    static_assert(DictionaryKey<int>);
    static_assert(DictionaryKey<Outcome>);
    // An enum needs a name table to serve as a key.
    static_assert(!DictionaryKey<Unnamed>);
    static_assert(!DictionaryKey<bool>);
    static_assert(!DictionaryKey<double>);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
