/*
 * Checks how a rectangle is worked out from its anchors, then how grid and linear groups place
 * their children. Each group test builds a scene with one container, adds a layout component and
 * children, calls UpdateLayout and reads the children's world rectangles. It then changes a
 * setting on the same component and lays out again, so a group must recompute from its current
 * settings and keep nothing from the earlier pass. Coordinates start at the top left and y grows
 * downwards.
 */
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/LinearLayoutGroup.h"

namespace {

using Engine::Rect;
using Engine::RectLayout;
using Engine::Vec2;

TEST(RectLayoutTest, ResolvesAnchorsPivotAndSize)
{
    const Rect parent{0, 0, 1000, 2000};
    struct Case {
        const char* what;
        RectLayout layout;
        Rect expected;
    };
    // The default layout is anchored and pivoted at the parent's middle: 500 - 100/2 = 450 and
    // 1000 - 50/2 = 975.
    RectLayout centred;
    centred.sizeDelta = {100, 50};
    RectLayout moved = centred;
    moved.anchoredPosition = {10, -20};
    RectLayout topRightPivot = RectLayout::At({1, 0}, {200, 100});
    RectLayout bottomBar;
    // With the x anchors apart, sizeDelta.x is added to the parent's width: 1000 + 0. With the y
    // anchors together it is the height itself, and pivot y 1 puts the top at 2000 - 300 = 1700.
    bottomBar.anchorMin = {0, 1};
    bottomBar.anchorMax = {1, 1};
    bottomBar.pivot = {0.5f, 1};
    bottomBar.sizeDelta = {0, 300};
    const std::vector<Case> cases = {
        {"centred", centred, {450, 975, 100, 50}},
        {"moved", moved, {460, 955, 100, 50}},
        {"stretched with margins", RectLayout::Stretch(10, 20, 30, 40), {10, 20, 960, 1940}},
        {"top-right corner", topRightPivot, {800, 0, 200, 100}},
        {"bar along the bottom", bottomBar, {0, 1700, 1000, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.layout.Resolve(parent), c.expected);
    }
}

TEST(LayoutGroupTest, GridFillsRowsAndHonoursConstraints)
{
    Engine::Scene scene;
    auto& grid = scene.CreateObject("grid");
    grid.Layout() = RectLayout::At({0, 0}, {350, 1000});
    auto& layout = grid.AddComponent<Engine::GridLayoutGroup>();
    // Three cells take 3 * 100 + 2 * 10 = 320 of the 350, a fourth would need 430, so child 3
    // opens the second row at y = 50 + 5.
    layout.cellSize = {100, 50};
    layout.spacing = {10, 5};
    for (int i = 0; i < 5; ++i)
        grid.CreateChild("cell" + std::to_string(i));
    grid.Child(4).SetActive(false);  // inactive children take no cell

    scene.UpdateLayout();
    EXPECT_EQ(grid.Child(0).WorldRect(), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(grid.Child(2).WorldRect(), (Rect{220, 0, 100, 50}));
    EXPECT_EQ(grid.Child(3).WorldRect(), (Rect{0, 55, 100, 50})) << "three columns fit in 350";

    layout.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 2;
    layout.childAlignment = {0.5f, 0};
    scene.UpdateLayout();
    // Two columns take 210 of 350: centred, they start at 70.
    EXPECT_EQ(grid.Child(1).WorldRect(), (Rect{180, 0, 100, 50}));
    EXPECT_EQ(grid.Child(2).WorldRect(), (Rect{70, 55, 100, 50}));
}

TEST(LayoutGroupTest, LinearRowKeepsOrSharesLengths)
{
    Engine::Scene scene;
    auto& row = scene.CreateObject("row");
    row.Layout() = RectLayout::At({0, 0}, {300, 40});
    auto& layout = row.AddComponent<Engine::LinearLayoutGroup>();
    layout.direction = Engine::LinearLayoutGroup::Direction::Horizontal;
    layout.spacing = 10;
    layout.padding = {5, 0, 5, 0};
    // The row keeps the lengths 50 and 70 but stretches the height of 20 to its own 40. The second
    // child starts at 5 + 50 + 10 = 65.
    row.CreateChild("a").Layout().sizeDelta = {50, 20};
    row.CreateChild("b").Layout().sizeDelta = {70, 20};

    scene.UpdateLayout();
    EXPECT_EQ(row.Child(0).WorldRect(), (Rect{5, 0, 50, 40}));
    EXPECT_EQ(row.Child(1).WorldRect(), (Rect{65, 0, 70, 40}));

    // Expanding ignores the children's own lengths: (300 - 5 - 5 - 10) / 2 = 140 for both.
    layout.expand = true;
    scene.UpdateLayout();
    EXPECT_EQ(row.Child(0).WorldRect(), (Rect{5, 0, 140, 40}));
    EXPECT_EQ(row.Child(1).WorldRect(), (Rect{155, 0, 140, 40}));
}

TEST(LayoutGroupTest, FlexibleChildrenShareWhatFixedOnesLeave)
{
    Engine::Scene scene;
    auto& column = scene.CreateObject("column");
    column.Layout() = RectLayout::At({0, 0}, {100, 1000});
    auto& layout = column.AddComponent<Engine::LinearLayoutGroup>();
    layout.padding.bottom = 300;  // e.g. room for a keyboard
    // A zero length along the column makes a child flexible. It gets 1000 - 300 - 100 = 600 here.
    column.CreateChild("output").Layout().sizeDelta = {0, 0};
    column.CreateChild("input").Layout().sizeDelta = {0, 100};

    scene.UpdateLayout();
    EXPECT_EQ(column.Child(0).WorldRect(), (Rect{0, 0, 100, 600}));
    EXPECT_EQ(column.Child(1).WorldRect(), (Rect{0, 600, 100, 100}));

    layout.padding.bottom = 950;  // less room than the fixed child needs: flexible ones get nothing
    scene.UpdateLayout();
    EXPECT_EQ(column.Child(0).WorldRect().height, 0);
    EXPECT_EQ(column.Child(1).WorldRect(), (Rect{0, 0, 100, 100}));
}

}  // namespace
