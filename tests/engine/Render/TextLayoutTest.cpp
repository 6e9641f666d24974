/*
 * Checks where TextLayout puts text: how lines break, how a block is aligned in its rectangle and
 * which areas belong to links. Most tests call TextLayout::Build with cells of 10 x 20 units, so
 * columns and positions can be worked out by hand. LinesOf turns a layout back into plain strings
 * for comparison. The last test goes through a real Label in a Scene, where the rectangle follows
 * from the canvas size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/Label.h"
#include "engine/UI/TextLayout.h"

namespace {

using Engine::FontMetrics;
using Engine::Rect;
using Engine::TextAlignment;
using Engine::TextLayout;
using Engine::Vec2;

// Cells of 10 x 20 units make every expected position easy to read.
constexpr FontMetrics Cells{10, 20};

// Shows a line as one character per cell, with an asterisk for anything outside ASCII, so expected
// lines stay plain strings.
std::vector<std::string> LinesOf(const TextLayout& layout)
{
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines()) {
        // Starting from spaces leaves gaps between spans visible, as after a tab. The writes below
        // rely on each span ending within the line's column count.
        std::string text(static_cast<std::size_t>(line.columns), ' ');
        for (const auto& span : line.spans)
            for (std::size_t k = 0; k < span.text.size(); ++k)
                text[static_cast<std::size_t>(span.column) + k] = span.text[k] < 0x80 ? static_cast<char>(span.text[k]) : '*';
        lines.push_back(text);
    }
    return lines;
}

struct WrapCase {
    const char* name;
    std::string text;
    // In units, at 10 to a column: 100 holds ten characters.
    float width;
    bool wrap;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextLayoutWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutWrap, BreaksLines)
{
    const auto& c = GetParam();
    // The first flag turns markup on, which the tag case needs; the second is the wrapping under
    // test. The height of 400 holds 20 lines, more than any case produces.
    const auto layout = TextLayout::Build(c.text, {{0, 0, c.width, 400}, Cells, TextAlignment::TopLeft, true, c.wrap});
    EXPECT_EQ(LinesOf(layout), c.lines);
}

// At ten columns "LOGGED IN" takes nine, and NOW no longer fits, so the break falls on the space
// between them, which is dropped. A word longer than the line is cut at the column limit, and a
// width below one cell still gets one character a line. A final newline yields an empty last line,
// while empty text yields no line at all. In the broken UTF-8 case the bracket after the bad byte
// must survive.
INSTANTIATE_TEST_SUITE_P(
    Text, TextLayoutWrap,
    ::testing::Values(WrapCase{"FitsOnOneLine", "ACCESS", 60, true, {"ACCESS"}},
                      WrapCase{"BreaksAtTheLastSpaceThatFits", "LOGGED IN NOW", 100, true, {"LOGGED IN", "NOW"}},
                      WrapCase{"SpaceRightAfterAFullLine", "ABCDE FGH", 50, true, {"ABCDE", "FGH"}},
                      WrapCase{"RunOfSpacesAtABreakIsDropped", "AB    CD", 40, true, {"AB", "CD"}},
                      WrapCase{"LongWordIsCut", "PASSWORDS", 40, true, {"PASS", "WORD", "S"}},
                      WrapCase{"NoWrapKeepsLongLines", "LOGGED IN NOW", 40, false, {"LOGGED IN NOW"}},
                      WrapCase{"NewlinesAndEmptyLines", "A\n\nB\n", 100, true, {"A", "", "B", ""}},
                      WrapCase{"TagsTakeNoRoom", "<color=red>ABCD</color> EF", 40, true, {"ABCD", "EF"}},
                      WrapCase{"MultibyteIsOneCell", "\xE2\x96\x88\xE2\x96\x88", 20, true, {"**"}},
                      WrapCase{"BrokenUtf8IsOneMarkEach", "A\xC3(\xFF", 100, true, {"A*(*"}},
                      WrapCase{"TabsStopEveryFour", "A\tB", 100, true, {"A   B"}},
                      WrapCase{"NarrowerThanACellStillShowsText", "AB", 3, true, {"A", "B"}},
                      WrapCase{"EmptyText", "", 100, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
    TextAlignment alignment;
    Vec2 firstOrigin;
};

TEST(TextLayoutAlign, PlacesTheBlockInTheRectangle)
{
    // Two lines, "AB" and "ABCD", in a 100 x 100 box at (50, 30): the block is 40 wide, 40 tall.
    const AlignCase cases[] = {
        {TextAlignment::TopLeft, {50, 30}},      {TextAlignment::Top, {90, 30}},      {TextAlignment::TopRight, {130, 30}},
        {TextAlignment::Left, {50, 60}},         {TextAlignment::Center, {90, 60}},   {TextAlignment::Right, {130, 60}},
        {TextAlignment::BottomLeft, {50, 90}},   {TextAlignment::Bottom, {90, 90}},   {TextAlignment::BottomRight, {130, 90}},
    };
    // The line "AB" is 20 wide, so centred it starts at 50 + (100 - 20) / 2 = 90 and right-aligned
    // at 50 + 100 - 20 = 130. The block is 40 tall, so its top is at 30 + (100 - 40) / 2 = 60 in
    // the middle and at 90 at the bottom.
    for (const auto& c : cases) {
        const auto layout = TextLayout::Build("AB\nABCD", {{50, 30, 100, 100}, Cells, c.alignment, true, true});
        ASSERT_EQ(layout.Lines().size(), 2u);
        EXPECT_EQ(layout.Lines()[0].origin, c.firstOrigin) << static_cast<int>(c.alignment);
        // Each line is aligned on its own; the second one, wider, starts 10 units further left when centred.
        const float shift = c.firstOrigin.x == 50 ? 0 : (c.firstOrigin.x == 90 ? 10 : 20);
        // "ABCD" is 40 wide: it starts at 80 when centred and at 110 on the right, which is 10 and
        // 20 less than the first line.
        EXPECT_EQ(layout.Lines()[1].origin, (Vec2{c.firstOrigin.x - shift, c.firstOrigin.y + 20})) << static_cast<int>(c.alignment);
    }
}

TEST(TextLayoutLinks, RegionsFollowTheTextAcrossLines)
{
    // "see HELP now" wraps after "see HELP" at 8 columns; the link "FAQ LIST" itself wraps.
    const auto layout = TextLayout::Build("see <link=help>HELP</link> or <link=faq>FAQ <color=red>LIST</color></link>",
                                          {{100, 200, 80, 400}, Cells, TextAlignment::TopLeft, true, true});
    ASSERT_EQ(LinesOf(layout), (std::vector<std::string>{"see HELP", "or FAQ", "LIST"}));
    // HELP starts at column 4, so x is 100 + 4 * 10 = 140. The wrapped link gets one region per
    // line, and the space lost at the break belongs to neither. The colour tag inside the link
    // does not split it further.
    const std::vector<Engine::LinkRegion> expected{
        {"help", {140, 200, 40, 20}},
        {"faq", {130, 220, 30, 20}},
        {"faq", {100, 240, 40, 20}},
    };
    EXPECT_EQ(layout.LinkRegions(), expected);
    EXPECT_EQ(layout.LinkAt({145, 210}), "help");
    EXPECT_EQ(layout.LinkAt({105, 245}), "faq");
    EXPECT_EQ(layout.LinkAt({105, 205}), std::nullopt) << "plain text is no link";
    // The point is in column 7 of the second line, whose text "or FAQ" ends after column 5.
    EXPECT_EQ(layout.LinkAt({175, 230}), std::nullopt) << "past the end of a line is no link";
}

TEST(TextLayoutLinks, PlainLabelsIgnoreMarkup)
{
    const auto layout = TextLayout::Build("<link=a>x</link>", {{0, 0, 1000, 100}, Cells, TextAlignment::TopLeft, false, true});
    EXPECT_EQ(LinesOf(layout), std::vector<std::string>{"<link=a>x</link>"});
    EXPECT_TRUE(layout.LinkRegions().empty());
}

// A label stretched across the canvas with margins: on a narrower canvas it wraps sooner, and its
// text and links stay inside it.
TEST(TextLayoutOfLabel, FollowsTheCanvasSize)
{
    Engine::Scene scene;
    auto& object = scene.CreateObject("Output");
    // The side margins take 80 units off the canvas width, which leaves 1000 of 1080 and 640 of
    // 720. At 30 units a cell that is 33 and 21 whole columns.
    object.Layout() = Engine::RectLayout::Stretch(40, 100, 40, 100);
    auto& label = object.AddComponent<Engine::Label>();
    label.fontSize = 50;  // 30-unit cells, 66-unit lines
    label.text = "ENTER PASSWORD TO ACCESS THE MAINFRAME TERMINAL <link=help>HELP</link>";
    scene.Flush();

    struct Case {
        Vec2 canvas;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // 1000 units wide: 33 columns.
        {{1080, 1920}, {"ENTER PASSWORD TO ACCESS THE", "MAINFRAME TERMINAL HELP"}},
        // 640 units wide: 21 columns.
        {{720, 1280}, {"ENTER PASSWORD TO", "ACCESS THE MAINFRAME", "TERMINAL HELP"}},
    };
    for (const auto& c : cases) {
        scene.SetCanvasSize(c.canvas);
        // Comes after the new canvas size and before the rectangle and the layout are read, so
        // that both belong to this canvas.
        scene.UpdateLayout();
        const Rect rect = object.WorldRect();
        const auto layout = TextLayout::For(label);
        EXPECT_EQ(LinesOf(layout), c.lines) << c.canvas.x;
        const auto links = layout.LinkRegions();
        ASSERT_EQ(links.size(), 1u);
        EXPECT_FLOAT_EQ(links[0].rect.width, 4 * 30.f);
        // In both cases the link ends up on the last line: y is 100 + 66 = 166 with two lines and
        // 100 + 132 = 232 with three.
        EXPECT_FLOAT_EQ(links[0].rect.y, 100 + 66.f * static_cast<float>(c.lines.size() - 1));
        for (const auto& line : layout.Lines()) {
            EXPECT_GE(line.origin.x, rect.x);
            // The small allowance absorbs float rounding.
            EXPECT_LE(line.origin.x + static_cast<float>(line.columns) * 30, rect.x + rect.width + 0.01f);
        }
    }
}

}  // namespace
