// Canvas rectangles on character cells: neighbours never share a cell, and a click on a cell
// lands inside what covers it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/backend/tui/CellMapping.h"

namespace {

using Engine::CellMapping;
using Engine::CellRect;
using Engine::Rect;

TEST(CellMappingTest, RectanglesSideBySideShareNoCellAndLeaveNoneOut)
{
    const CellMapping mapping({1080, 1920}, 50, 24);
    // Ten keys of a keyboard row with their gaps, as wide as the canvas.
    int expectedLeft = 0;
    for (int i = 0; i < 10; ++i) {
        const CellRect cells = mapping.ToCells({108.f * static_cast<float>(i), 1300, 108, 190});
        EXPECT_EQ(cells.left, expectedLeft) << "key " << i;
        EXPECT_GE(cells.Width(), 4) << "key " << i;
        expectedLeft = cells.right;
    }
    EXPECT_EQ(expectedLeft, 50);
}

TEST(CellMappingTest, ACellsCentreLiesInTheRectangleThatCoversIt)
{
    const CellMapping mapping({1080, 1920}, 80, 30);
    const Rect button{48, 1280, 984, 130};
    const CellRect cells = mapping.ToCells(button);
    ASSERT_FALSE(cells.Empty());
    for (int row = cells.top; row < cells.bottom; ++row)
        for (int column = cells.left; column < cells.right; ++column)
            EXPECT_TRUE(button.Contains(mapping.CellCentre(column, row))) << column << "," << row;
}

TEST(CellMappingTest, BrokenOrOutsideRectanglesCoverNothing)
{
    const CellMapping mapping({1080, 1920}, 80, 30);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Rect& r : {Rect{nan, 0, 100, 100}, Rect{0, 0, inf, 100}, Rect{-500, -500, 100, 100}, Rect{2000, 0, 100, 100},
                          Rect{10, 10, 2, 2}})
        EXPECT_TRUE(mapping.ToCells(r).Empty()) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    // Larger than the canvas: clipped to the grid.
    EXPECT_EQ(mapping.ToCells({-100, -100, 5000, 5000}), (CellRect{0, 0, 80, 30}));
    EXPECT_TRUE(CellMapping({1080, 1920}, 0, 0).ToCells({0, 0, 1080, 1920}).Empty());
}

}  // namespace
