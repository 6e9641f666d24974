// The credits' grid: one column while the rows stay tall enough, more when they would crowd, and
// the rows of a short list no taller than the most a row may be.

#include <gtest/gtest.h>

#include <vector>

#include "utils/Runtime/Components/FittingGridLayout.h"

namespace {

struct GridCase {
    const char* name;
    Engine::Rect own;
    std::size_t children;
    int columns;
    Engine::Rect last;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class FittingGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(FittingGrid, TakesAsFewColumnsAsKeepTheRowsTallEnough)
{
    Ostrel::Utils::FittingGridLayout grid;
    grid.spacing = {20, 10};
    grid.minCellHeight = 100;
    grid.maxCellHeight = 140;
    grid.maxColumns = 3;
    const std::vector<const Engine::SceneObject*> children(GetParam().children, nullptr);
    EXPECT_EQ(grid.Columns(GetParam().own, children.size()), GetParam().columns);
    const auto rects = grid.Arrange(GetParam().own, children);
    ASSERT_EQ(rects.size(), children.size());
    EXPECT_EQ(rects.back(), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FittingGrid,
    ::testing::Values(
        // 12 rows of 140 and their spaces fit 1800: one column, rows at their tallest.
        GridCase{"TallScreen", {0, 0, 1000, 1800}, 12, 1, {0, 11 * 150, 1000, 140}},
        // 1200 gives 12 rows 91 high, too few: two columns of 6 rows.
        GridCase{"ShortScreen", {0, 0, 1000, 1200}, 12, 2, {510, 5 * 150, 490, 140}},
        // 600 gives two columns of rows 91 high: three columns of 4 rows of 142.5, at most 140.
        GridCase{"VeryShortScreen", {0, 0, 1000, 600}, 12, 3, {680, 3 * 150, 320, 140}},
        // Past the most columns, the rows shrink: four of (300 - 30) / 4.
        GridCase{"CrowdedBeyondTheColumns", {0, 0, 1000, 300}, 12, 3, {680, 3 * 77.5f, 320, 67.5f}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

}  // namespace
