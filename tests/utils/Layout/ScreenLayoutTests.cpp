// The designer layout's entries as rectangles: each short form gives the rectangle it says inside
// a parent, a landscape key that is missing takes the portrait one, and an unknown key has none.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "utils/Runtime/Layout/ScreenLayout.h"

namespace {

using Ostrel::Utils::ScreenLayout;
using Ostrel::Utils::ScreenOrientation;

// Checks how JSON text becomes rectangles. An entry's text is spliced into a small layout
// document, ScreenLayout::FromJson parses it, Find picks the entry by key and orientation, and
// Resolve places it inside a parent rectangle. Anchors and pivots are fractions, with y growing
// downwards, while offsets, sizes and insets are plain lengths. Find answers null for a key it
// cannot serve, whereas malformed entries are refused earlier, in FromJson.
struct EntryCase {
    const char* name;
    const char* entry;
    Engine::Rect expected;  // inside a parent at (100, 200), 1000 x 2000
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EntryCase; failures then show the case's name.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class LayoutEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LayoutEntry, GivesTheRectangleItDescribes)
{
    const auto layout = ScreenLayout::FromJson(nlohmann::json::parse(std::string(R"({"portrait": {"Box": )") + GetParam().entry + "}}"));
    const Engine::RectLayout* rect = layout.Find("Box", ScreenOrientation::Portrait);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Resolve({100, 200, 1000, 2000}), GetParam().expected);
}

// Insets run left, top, right, bottom. In the fourth form the anchors span x 600 to 1100, so x is
// 600 + 48 = 648 and the width 500 - 48 - 48 = 404. BottomSheet's width of 0 is added to the
// anchored span of 1000. The names become test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, LayoutEntry,
    ::testing::Values(
        EntryCase{"TopRightCorner", R"({"anchor": [1, 0], "offset": [-24, 10], "size": [280, 140]})", {100 + 1000 - 24 - 280, 210, 280, 140}},
        EntryCase{"BottomSheet", R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 660]})", {100, 2200 - 660, 1000, 660}},
        EntryCase{"StretchedWithInsets", R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "insets": [10, 20, 30, 40]})", {110, 220, 960, 1940}},
        EntryCase{"InsetsKeepTheirMarginsWhateverThePivot",
                  R"({"anchorMin": [0.5, 0], "anchorMax": [1, 1], "pivot": [0, 1], "insets": [48, 300, 48, 40]})", {648, 500, 404, 1660}},
        EntryCase{"DefaultsAreACentredSquare", R"({})", {550, 1150, 100, 100}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(ScreenLayout, LandscapeFallsBackToPortraitAndAnUnknownKeyHasNoRectangle)
{
    // The sizes 1 to 4 tell which entry was found. The fallback goes one way only: portrait never
    // borrows from landscape.
    const auto layout = ScreenLayout::FromJson(nlohmann::json::parse(R"({
        "portrait": {"Both": {"size": [1, 1]}, "PortraitOnly": {"size": [2, 2]}},
        "landscape": {"Both": {"size": [3, 3]}, "LandscapeOnly": {"size": [4, 4]}}})"));
    EXPECT_EQ(layout.Find("Both", ScreenOrientation::Portrait)->sizeDelta.x, 1);
    EXPECT_EQ(layout.Find("Both", ScreenOrientation::Landscape)->sizeDelta.x, 3);
    EXPECT_EQ(layout.Find("PortraitOnly", ScreenOrientation::Landscape)->sizeDelta.x, 2);
    EXPECT_EQ(layout.Find("LandscapeOnly", ScreenOrientation::Portrait), nullptr);
    EXPECT_EQ(layout.Find("Nothing", ScreenOrientation::Landscape), nullptr);
    // Keys joins both orientations, lists a shared key once and sorts by name.
    EXPECT_EQ(layout.Keys(), (std::vector<std::string>{"Both", "LandscapeOnly", "PortraitOnly"}));
}

TEST(ScreenLayout, ACanvasIsLandscapeOnlyWhenWiderThanTall)
{
    EXPECT_EQ(Ostrel::Utils::OrientationOf({1080, 1920}), ScreenOrientation::Portrait);
    // A square canvas counts as portrait.
    EXPECT_EQ(Ostrel::Utils::OrientationOf({1440, 1440}), ScreenOrientation::Portrait);
    EXPECT_EQ(Ostrel::Utils::OrientationOf({2337, 1080}), ScreenOrientation::Landscape);
}

TEST(ScreenLayout, RefusesNumbersOutOfRangeAndAnchorsTurnedInsideOut)
{
    // In order: a number too large, a missing coordinate, a minimum anchor beyond the maximum, a
    // pivot below 0, text for a number, and an array for the entry.
    for (const char* entry : {R"({"size": [1e9, 1]})", R"({"offset": [1]})", R"({"anchorMin": [0.8, 0], "anchorMax": [0.2, 1]})",
                              R"({"pivot": [-0.1, 0]})", R"({"size": ["10", 1]})", R"([1, 2])"})
        EXPECT_THROW(ScreenLayout::FromJson(nlohmann::json::parse(std::string(R"({"landscape": {"Box": )") + entry + "}}")),
                     std::invalid_argument)
            << entry;
}

// An entry of the right form that cannot stand on its screen is left out on its own, with one
// refusal naming its place; the other entries stay, and a refused landscape entry does not fall
// back to the portrait one (the code's rectangle is the one kept).
TEST(ScreenLayout, AnEntryThatCannotStandOnItsScreenIsRefusedAlone)
{
    const struct {
        const char* set;
        const char* entry;
        const char* refusal;  // a piece of the one refusal
    } cases[] = {
        {"portrait", R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "insets": [5000, 5000, 5000, 5000]})", "portrait.Box.insets\" [5000,5000,5000,5000] reach beyond"},
        {"portrait", R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "insets": [600, 0, 600, 0]})", "leave it no room in its parent"},
        {"landscape", R"({"anchor": [0.5, 1], "insets": [0, 0, 0, 0]})", "landscape.Box.insets\" [0,0,0,0] stretch it between anchors that coincide"},
        {"portrait", R"({"anchor": [0, 1], "size": [280, 99999]})", "portrait.Box.size\" [280,99999] is larger than its screen"},
        {"portrait", R"({"anchor": [0, 1], "size": [-280, 140]})", "is negative"},
        {"landscape", R"({"anchorMin": [0, 0], "anchorMax": [0.5, 0], "size": [-1400, 140]})", "leaves it no area in its parent"},
        {"portrait", R"({"anchor": [0, 0], "offset": [0, 9000], "size": [280, 140]})", "portrait.Box.offset\" [0,9000] moves it off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        auto document = nlohmann::json::parse(R"({"portrait": {"Box": {"size": [10, 10]}}})");
        document[c.set]["Box"] = nlohmann::json::parse(c.entry);
        document[c.set]["Kept"] = {{"size", {1, 1}}};
        std::vector<std::string> refusals;
        const auto layout = ScreenLayout::FromJson(document, [&](const std::string& problem) { refusals.push_back(problem); });
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_NE(refusals[0].find(c.refusal), std::string::npos) << refusals[0];
        const auto orientation = std::string(c.set) == "portrait" ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
        EXPECT_EQ(layout.Find("Box", orientation), nullptr);
        ASSERT_NE(layout.Find("Kept", orientation), nullptr);
    }
}

// What the shapes of the shipped layout need stays allowed: a size of 0 across coinciding anchors
// (a layout group sizes the row), insets that bleed past the parent's edge, a sheet cut by a margin.
TEST(ScreenLayout, EntriesThatFitTheirScreenAreNotRefused)
{
    std::vector<std::string> refusals;
    ScreenLayout::FromJson(nlohmann::json::parse(R"({
        "portrait": {"Row": {"anchor": [0, 0], "size": [0, 136]},
                     "Backdrop": {"anchorMin": [0, 0], "anchorMax": [1, 1], "insets": [0, 0, 0, -400]},
                     "Half": {"anchorMin": [0.58, 0], "anchorMax": [1, 0], "pivot": [0, 0], "offset": [10, 220], "size": [-58, 140]}},
        "landscape": {"Dock": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "insets": [-160, 0, 0, 0]}}})"),
                           [&](const std::string& problem) { refusals.push_back(problem); });
    EXPECT_TRUE(refusals.empty()) << refusals.front();
}

}  // namespace
