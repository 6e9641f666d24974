#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/StringExtension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using S = StringExtension;

struct LineBreakCase {
    const char* text;
    int lineLength;
    const char* expected;
};

TEST(StringExtensionTest, AddLineBreaksAfterEveryRunOfTheLineLength)
{
    const std::vector<LineBreakCase> cases = {
        {"abcdefg", 3, "abc\ndef\ng"},
        {"abcdef", 3, "abc\ndef\n"},       // an exact multiple gets a break at its end
        {"ab\ncdefg", 3, "ab\ncde\nfg"},   // an existing break restarts the count
        {"abc\ndef", 3, "abc\n\ndef\n"},
        {"", 3, ""},
        {"ab", 3, "ab"},
        {"abc", 1, "a\nb\nc\n"},
        {"a\r\nbc", 2, "a\r\n\nbc\n"},       // '\r' is a character like any other, as for the regex dot
        {"\xc3\xa9\xc3\xa9\xc3\xa9" "a", 2, "\xc3\xa9\xc3\xa9\n\xc3\xa9" "a\n"},  // characters, not bytes
    };
    for (const LineBreakCase& c : cases)
        EXPECT_EQ(S::AddLineBreaks(c.text, c.lineLength), c.expected) << '"' << c.text << "\" / " << c.lineLength;
    EXPECT_THROW(S::AddLineBreaks("abc", 0), ArgumentOutOfRangeError);
    EXPECT_THROW(S::AddLineBreaks("abc", -2), ArgumentOutOfRangeError);
}

TEST(StringExtensionTest, RemoveSpecialCharactersKeepsLettersDigitsDotAndUnderscore)
{
    EXPECT_EQ(S::RemoveSpecialCharacters("Ab-1_c.d \xc3\xa9"), "Ab1_c.d");
    EXPECT_EQ(S::RemoveSpecialCharacters(""), "");
    EXPECT_EQ(S::RemoveSpecialCharacters("!@#$%^&*()[]{} \t\n"), "");
    EXPECT_EQ(S::RemoveSpecialCharacters("AZaz09._"), "AZaz09._");
}

struct PadCase {
    const char* source;
    int width;
    char padding;
    const char* expected;
};

TEST(StringExtensionTest, PadCenterPutsTheOddLeftoverOnTheRight)
{
    const std::vector<PadCase> cases = {
        {"ab", 7, '*', "**ab***"},
        {"ab", 6, '*', "**ab**"},
        {"ab", 3, '-', "ab-"},
        {"ab", 2, '*', "ab"},
        {"abcdef", 3, '*', "abcdef"},
        {"", 3, '.', "..."},
        {"", 0, '*', ""},
        {"ab", 0, '*', "ab"},
        {"\xc3\xa9", 3, '*', "*\xc3\xa9*"},
    };
    for (const PadCase& c : cases)
        EXPECT_EQ(S::PadCenter(c.source, c.width, c.padding), c.expected) << '"' << c.source << "\" / " << c.width;
    EXPECT_EQ(S::PadCenter("x", 3), " x ");
    EXPECT_THROW(S::PadCenter("ab", -1), ArgumentOutOfRangeError);
}

TEST(StringExtensionTest, IsNullOrEmpty)
{
    const char* missing = nullptr;
    EXPECT_TRUE(S::IsNullOrEmpty(missing));
    EXPECT_TRUE(S::IsNullOrEmpty(""));
    EXPECT_TRUE(S::IsNullOrEmpty(std::string()));
    EXPECT_TRUE(S::IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(S::IsNullOrEmpty(std::optional<std::string>("")));
    EXPECT_FALSE(S::IsNullOrEmpty(" "));
    EXPECT_FALSE(S::IsNullOrEmpty(std::string("a")));
    EXPECT_FALSE(S::IsNullOrEmpty(std::string_view("a")));
    EXPECT_FALSE(S::IsNullOrEmpty(std::optional<std::string>("a")));
}

TEST(StringExtensionTest, FirstCharToUpper)
{
    EXPECT_EQ(S::FirstCharToUpper("hello world"), "Hello world");
    EXPECT_EQ(S::FirstCharToUpper("Hello"), "Hello");
    EXPECT_EQ(S::FirstCharToUpper("x"), "X");
    EXPECT_EQ(S::FirstCharToUpper("1abc"), "1abc");
    EXPECT_EQ(S::FirstCharToUpper(std::string("aBC")), "ABC");
    // Latin-1 and Latin Extended-A letters too, without a locale; what has no single capital stays.
    const std::pair<const char*, const char*> latin[] = {
        {"\u00e9mile", "\u00c9mile"},      // é
        {"\u00f8ystein", "\u00d8ystein"},  // ø
        {"\u00fe", "\u00de"},              // þ
        {"\u00ff", "\u0178"},              // ÿ, whose capital is in Extended-A
        {"\u0142\u00f3d\u017a", "\u0141\u00f3d\u017a"},  // ł (odd pairs)
        {"\u0161koda", "\u0160koda"},      // š (even pairs)
        {"\u017ea", "\u017da"},            // ž (odd pairs again)
        {"\u0131", "I"},                    // dotless i
        {"\u00dfe", "\u00dfe"},            // ß: no single capital
        {"\u0138", "\u0138"},              // kra: none at all
        {"\u00c9mile", "\u00c9mile"},      // already a capital
        {"\u00f7", "\u00f7"},              // the division sign is no letter
        {"\xc3", "\xc3"},                  // a cut-off sequence stays as it is
        {"\u4e2d", "\u4e2d"},              // beyond the Latin letters
    };
    for (const auto& [in, out] : latin)
        EXPECT_EQ(S::FirstCharToUpper(in), out) << in;

    try {
        S::FirstCharToUpper(static_cast<const char*>(nullptr));
        ADD_FAILURE() << "no error for a missing input";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "input");
    }
    EXPECT_THROW(S::FirstCharToUpper(std::optional<std::string>()), ArgumentNullError);
    try {
        S::FirstCharToUpper("");
        ADD_FAILURE() << "no error for an empty input";
    } catch (const ArgumentNullError&) {
        ADD_FAILURE() << "an empty input is not a missing one";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "input");
        EXPECT_NE(std::string(error.what()).find("input cannot be empty"), std::string::npos);
    }
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
