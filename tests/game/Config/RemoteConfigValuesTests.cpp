/*
 * Checks the read-only view of a fetched configuration document: which texts are accepted at all,
 * and what the typed getters return for a key. Reading never fails once a document is accepted,
 * because a getter answers with the caller's default when the key is missing or its value has
 * another type. The two cases differ in the log, where a wrong type is reported and a missing key
 * is not. Accepting a document is strict, and a text that is no object, is too deep or is too long
 * throws std::invalid_argument.
 */
#include "game/Config/RemoteConfigValues.h"

#include "game/Collection/GameStateTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using Keyloom::Config::RemoteConfigValues;
using KeyloomTests::LogRecorder;

RemoteConfigValues Values(const std::string& json)
{
    return RemoteConfigValues::FromJson(json);
}

TEST(RemoteConfigValues, TypedGettersTakeValuesOfTheirOwnTypeOnly)
{
    struct Case {
        const char* document;  // the value under "k"
        std::int32_t asInt;    // GetInt("k", -1)
        bool asBool;           // GetBool("k", false)
        const char* asString;  // GetString("k", "default")
    };
    // No value is converted between types: "7" is no integer, 7.0 is no integer and "true" is no
    // boolean. 18446744073709551615 is the largest unsigned 64-bit number and would become -1 if
    // cut to 32 bits, the same as the default, so only the warning count below tells a refusal
    // from a wrap. An empty string is a value and does not trigger the default.
    const Case cases[] = {
        {R"({"k": 7})", 7, false, "default"},
        {R"({"k": -2147483648})", INT32_MIN, false, "default"},
        {R"({"k": 2147483647})", INT32_MAX, false, "default"},
        {R"({"k": 2147483648})", -1, false, "default"},  // beyond 32 bits
        {R"({"k": 18446744073709551615})", -1, false, "default"},
        {R"({"k": 7.0})", -1, false, "default"},  // a float is not an integer
        {R"({"k": "7"})", -1, false, "7"},
        {R"({"k": true})", -1, true, "default"},
        {R"({"k": "true"})", -1, false, "true"},
        {R"({"k": null})", -1, false, "default"},
        {R"({"k": [1]})", -1, false, "default"},
        {R"({"k": {"v": 1}})", -1, false, "default"},
        {R"({"k": ""})", -1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        LogRecorder log;
        const RemoteConfigValues values = Values(c.document);
        EXPECT_TRUE(values.HasKey("k"));
        EXPECT_EQ(values.GetInt("k", -1), c.asInt);
        EXPECT_EQ(values.GetBool("k", false), c.asBool);
        EXPECT_EQ(values.GetString("k", "default"), c.asString);
        // Each getter that fell back to its default said so, naming the key; the others did not.
        const int fallbacks =
            (c.asInt == -1 ? 1 : 0) + (!c.asBool ? 1 : 0) + (std::string(c.asString) == "default" ? 1 : 0);
        // For 7 the boolean and string getters fall back, giving 2 warnings; for null all three
        // do, giving 3. A fallback is recognised by its result, so no row may hold a real -1,
        // false or "default".
        EXPECT_EQ(log.Matching("WARNING - RemoteConfigValues - Config key k ").size(),
                  static_cast<std::size_t>(fallbacks));
    }
}

TEST(RemoteConfigValues, AMissingKeyYieldsTheDefaultSilently)
{
    LogRecorder log;
    const RemoteConfigValues values = Values(R"({"other": 1})");
    EXPECT_FALSE(values.HasKey("k"));
    EXPECT_EQ(values.GetInt("k", 6), 6);
    EXPECT_EQ(values.GetBool("k", true), true);
    EXPECT_EQ(values.GetString("k", "1.0"), "1.0");
    // The getters stay silent here; the warning about a key that was not found comes from
    // RemoteConfigEntry.
    EXPECT_TRUE(log.lines.empty());

    // A default-constructed object behaves like a document without keys.
    const RemoteConfigValues empty;
    EXPECT_FALSE(empty.HasKey("k"));
    EXPECT_EQ(empty.GetInt("k", 3), 3);
}

TEST(RemoteConfigValues, AWrongTypeWarningNamesKeyTypeAndDefault)
{
    LogRecorder log;
    EXPECT_EQ(Values(R"({"maxTries": "seven"})").GetInt("maxTries", 6), 6);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "WARNING - RemoteConfigValues - Config key maxTries holds a JSON string where an integer "
                            "is expected; using the "
                            "default 6");
}

TEST(RemoteConfigValues, FromJsonRefusesDocumentsThatAreNotConfigurations)
{
    // This nests five objects, counting the outer one, which is one more than the limit that the
    // four-level document below just meets.
    const std::string deep = R"({"a": {"b": {"c": {"d": {"e": 1}}}}})";
    // The string alone fills maxDocumentBytes, and the 9 characters around it take the text past
    // the limit.
    const std::string huge = R"({"k": ")" + std::string(RemoteConfigValues::maxDocumentBytes, 'x') + R"("})";
    for (const std::string& document : {std::string(""), std::string("not json"), std::string("[]"), std::string("7"),
                                        std::string(R"("text")"), std::string(R"({"k": 1)"), deep, huge}) {
        // Only the first 40 characters go into the trace, which keeps the huge document out of a
        // failure message.
        SCOPED_TRACE(document.substr(0, 40));
        EXPECT_THROW(RemoteConfigValues::FromJson(document), std::invalid_argument);
    }
    EXPECT_NO_THROW(RemoteConfigValues::FromJson(R"({"a": {"b": {"c": {"d": 1}}}})"))
        << "four levels are within the limit";
    // The constructor that takes parsed JSON applies the object rule as well, not just the path
    // from text.
    EXPECT_THROW(static_cast<void>(RemoteConfigValues(nlohmann::json::array())), std::invalid_argument);
}

}  // namespace
