/*
 * Feeds markup strings to RichText and checks the runs of text that come back, the colours it
 * accepts and the plain text left once tags are stripped. A table of ParseCase values drives one
 * parameterised test, which compares whole run lists, and Describe spells out the actual runs when
 * they differ. Many rows rest on one rule: a tag that is not understood, or not finished, stays in
 * the text exactly as typed. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/UI/RichText.h"

namespace {

using Engine::Color;
using Engine::RichText;
using Engine::TextRun;

constexpr Color Red = Color::FromRgb(0xFF0000);
constexpr Color Lime = Color::FromRgb(0x00FF00);

struct ParseCase {
    const char* name;
    std::string markup;
    // Text, optional colour and link id of each run, in reading order. An empty colour means that
    // no tag set one. Empty markup gives an empty list, not one run with empty text.
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument lookup and uses it to name the case; without it, a failure
// would show the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

std::string Describe(const std::vector<TextRun>& runs)
{
    std::string out;
    for (const auto& r : runs) {
        out += "[" + r.text + "|";
        if (r.color)
            out += std::to_string(r.color->r) + "," + std::to_string(r.color->g) + "," + std::to_string(r.color->b) + "," +
                   std::to_string(r.color->a);
        out += "|" + r.link + "]";
    }
    return out;
}

TEST_P(RichTextParse, Runs)
{
    const auto& c = GetParam();
    const auto runs = RichText::Parse(c.markup);
    EXPECT_EQ(runs, c.runs) << "got " << Describe(runs);
}

// The alpha digits 80 in the markup are 128, so the expected alpha is 128 / 255, about 0.502.
const auto TranslucentRed = Color::FromRgb(0xFF0000, 0x80 / 255.f);

// A closing tag returns to the enclosing value: in Nested, the last r is red again after the lime
// g. Neighbouring text with the same colour and link forms one run, so the empty tag pair between
// a and b leaves a single "ab".
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "Password: _____", {{"Password: _____", {}, ""}}},
        ParseCase{"Empty", "", {}},
        ParseCase{"OneColour", "a<color=#FF0000>b</color>c", {{"a", {}, ""}, {"b", Red, ""}, {"c", {}, ""}}},
        ParseCase{"WithAlpha", "<color=#ff000080>x</color>", {{"x", TranslucentRed, ""}}},
        ParseCase{"QuotedValue", "<color=\"#00FF00\">x</color>", {{"x", Lime, ""}}},
        ParseCase{"Nested", "<color=#FF0000>r<color=#00FF00>g</color>r</color>",
                  {{"r", Red, ""}, {"g", Lime, ""}, {"r", Red, ""}}},
        ParseCase{"UppercaseTags", "<COLOR=#FF0000>x</Color>y", {{"x", Red, ""}, {"y", {}, ""}}},
        ParseCase{"UnclosedColourRunsToTheEnd", "<color=#FF0000>ab", {{"ab", Red, ""}}},
        ParseCase{"UnknownTagIsText", "<b>bold</b>", {{"<b>bold</b>", {}, ""}}},
        ParseCase{"UnknownColourIsText", "<color=purple>x</color>", {{"<color=purple>x</color>", {}, ""}}},
        ParseCase{"ShortHexIsText", "<color=#F00>x", {{"<color=#F00>x", {}, ""}}},
        ParseCase{"BadHexIsText", "<color=#GG0000>x", {{"<color=#GG0000>x", {}, ""}}},
        ParseCase{"StrayCloseIsText", "a</color>b", {{"a</color>b", {}, ""}}},
        ParseCase{"UnterminatedTagIsText", "a<color=#FF0000", {{"a<color=#FF0000", {}, ""}}},
        // A typewriter halfway through a tag: what it has typed so far must show, not vanish.
        ParseCase{"HalfTypedOpeningTag", "GUESS <col", {{"GUESS <col", {}, ""}}},
        ParseCase{"HalfTypedClosingTag", "<color=#FF0000>A</col", {{"A</col", Red, ""}}},
        ParseCase{"LoneAngles", "1 < 2 > 0 <", {{"1 < 2 > 0 <", {}, ""}}},
        ParseCase{"AngleBeforeATag", "<<color=#FF0000>x", {{"<", {}, ""}, {"x", Red, ""}}},
        ParseCase{"Link", "see <link=help>HELP</link>!", {{"see ", {}, ""}, {"HELP", {}, "help"}, {"!", {}, ""}}},
        ParseCase{"ColourInsideLink", "<link=a>x<color=#FF0000>y</color></link>", {{"x", {}, "a"}, {"y", Red, "a"}}},
        ParseCase{"NestedLinks", "<link=a>1<link=b>2</link>3</link>", {{"1", {}, "a"}, {"2", {}, "b"}, {"3", {}, "a"}}},
        ParseCase{"EmptyLinkIsText", "<link=>x</link>", {{"<link=>x</link>", {}, ""}}},
        ParseCase{"EmptyTagPairMerges", "a<color=#FF0000></color>b", {{"ab", {}, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextColors, NamedColoursIgnoreCaseAndDiffer)
{
    const char* names[] = {"green", "red", "orange", "yellow", "white", "grey"};
    std::vector<Color> seen;
    for (const char* name : names) {
        const auto lower = RichText::ParseColor(name);
        ASSERT_TRUE(lower) << name;
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(RichText::ParseColor(upper), lower) << upper;
        EXPECT_EQ(lower->a, 1.f);
        // Each name is compared with those before it, so the six names are checked as 15 pairs.
        for (const Color& other : seen)
            EXPECT_NE(other, *lower) << name << " looks like another named colour";
        seen.push_back(*lower);
    }
    EXPECT_FALSE(RichText::ParseColor(""));
    EXPECT_FALSE(RichText::ParseColor("#"));
    EXPECT_FALSE(RichText::ParseColor("FF0000"));
    // Seven digits fit neither the six of a plain colour nor the eight that include alpha.
    EXPECT_FALSE(RichText::ParseColor("#FF00000"));
}

TEST(RichTextStrip, KeepsWhatAPlayerReads)
{
    EXPECT_EQ(RichText::StripMarkup("<color=green>A</color><COLOR=grey>B</COLOR> <link=x>go</link>"), "AB go");
    EXPECT_EQ(RichText::StripMarkup("x <b>y</b> <col"), "x <b>y</b> <col");
}

TEST(RichTextRobustness, HostileInputNeverBreaksTheText)
{
    // Deep nesting, a tag longer than any real one and bytes that are not UTF-8 all come out as
    // text; nothing is lost but the tags that were understood.
    std::string deep;
    // None of these tags is closed, so x sits 2000 levels deep and must still come out as one run.
    for (int i = 0; i < 2000; ++i)
        deep += "<color=red>";
    deep += "x";
    const auto runs = RichText::Parse(deep);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "x");

    const std::string longTag = "<link=" + std::string(5000, 'a') + ">z";
    EXPECT_EQ(RichText::StripMarkup(longTag), longTag);

    // The literal is split because a hex escape takes in all hex digits that follow, and the c of
    // color is one. The length is 3 + 10 + 1 = 14 bytes. The stray byte after the angle bracket
    // keeps this from being a colour tag.
    const std::string bytes("\xff<\x80" "color=red>\xfe", 14);
    EXPECT_EQ(RichText::StripMarkup(bytes), bytes);
}

}  // namespace
