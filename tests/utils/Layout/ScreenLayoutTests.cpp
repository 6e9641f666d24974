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

}  // namespace
