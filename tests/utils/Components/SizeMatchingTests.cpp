// GridAutoResizer's square cells for a rectangle's width (and height), and the two components that make a
// rectangle square from one side, with the scene running its layout pass.

#include "engine/UI/GridLayoutGroup.h"
#include "utils/Runtime/Components/GridAutoResizer.h"
#include "utils/Runtime/Components/MatchHeightToWidth.h"
#include "utils/Runtime/Components/MatchWidthToHeight.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

namespace Ostrel::Utils::Tests {
namespace {

using Engine::Vec2;

// Checks the sizes that three components work out from a rectangle, after the scene's layout pass
// has run. In the grid tests a mosaic stretched over a frame holds seven pieces, and
// GridAutoResizer turns the frame's size, the grid's paddings and spacing and its own columns and
// rows into a square cell size. The other tests let one side of a rectangle follow the other.
// Sizes are set first and two or three frames run before checking, since a component works from a
// rectangle that has already been laid out.
class GridAutoResizerTest : public ComponentScene {
protected:
    GridAutoResizerTest()
    {
        frame.Layout() = Engine::RectLayout::At({0, 0}, {1000, 400});
        mosaic.Layout() = Engine::RectLayout::Stretch();
        grid = &mosaic.AddComponent<Engine::GridLayoutGroup>();
        resizer = &mosaic.AddComponent<GridAutoResizer>();
        resizer->matchedRect = &frame;
        resizer->gridLayout = grid;
        for (int i = 0; i < 7; ++i)
            mosaic.CreateChild("Piece");
    }

    // The frame must be declared before the mosaic, which is created as its child.
    Engine::SceneObject& frame = scene.CreateObject("Frame");
    Engine::SceneObject& mosaic = frame.CreateChild("Mosaic");
    Engine::GridLayoutGroup* grid;
    GridAutoResizer* resizer;
};

TEST_F(GridAutoResizerTest, CellsAreSquareAndFillTheWidthLessPaddingsAndSpaces)
{
    // The cell is the width less both paddings and the gaps between columns, divided by the
    // columns: (1000 - 20 - 30 - 4 * 10) / 5 = 182. Columns below 1 count as one. parentWidth is
    // the width less the paddings alone and may go negative, as in 100 - 160 = -60, while the cell
    // stops at 0.
    const struct {
        const char* name;
        float width;
        float left;
        float right;
        float spacing;
        int columns;
        float cell;
        float parentWidth;
    } cases[] = {
        {"paddings 20 and 30, 5 columns", 1000, 20, 30, 0, 5, 190, 950},
        {"no paddings", 1000, 0, 0, 0, 4, 250, 1000},
        {"spaces between cells", 1000, 20, 30, 10, 5, 182, 950},
        {"no columns counts as one", 600, 0, 0, 0, 0, 600, 600},
        {"negative columns count as one", 600, 50, 50, 0, -3, 500, 500},
        {"paddings wider than the rectangle", 100, 80, 80, 0, 2, 0, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.Layout().sizeDelta = {c.width, 400};
        grid->padding.left = c.left;
        grid->padding.right = c.right;
        grid->spacing = {c.spacing, c.spacing};
        resizer->columns = c.columns;
        Frames(2);  // the first lays the frame out at its new width, the second sizes the cells
        EXPECT_FLOAT_EQ(grid->cellSize.x, c.cell);
        EXPECT_FLOAT_EQ(grid->cellSize.y, c.cell);
        EXPECT_FLOAT_EQ(resizer->parentWidth, c.parentWidth);
    }
}

TEST_F(GridAutoResizerTest, TheLastColumnEndsAtTheRightPadding)
{
    frame.Layout().sizeDelta = {1000, 400};
    grid->padding = {20, 0, 30, 0};
    grid->spacing = {10, 10};
    // The grid has its own column count, and it must agree with the resizer's for a row to hold as
    // many cells as they were sized for.
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    resizer->columns = 5;
    Frames(3);
    const Engine::Rect last = mosaic.Child(4).WorldRect();
    // 20 of padding, five cells of 182 and four gaps of 10 come to 970, which is 1000 - 30.
    EXPECT_FLOAT_EQ(last.x + last.width, 1000 - 30);
    EXPECT_FLOAT_EQ(mosaic.Child(5).WorldRect().width, mosaic.Child(5).WorldRect().height);
}

// With rows set, the cells also fit that many rows in the height, and the smaller side wins.
TEST_F(GridAutoResizerTest, RowsLimitTheCellsByTheHeightToo)
{
    // Each side gives a candidate and the smaller is taken. With 2 columns, 4 rows and spacing 10
    // the width allows (1000 - 10) / 2 = 495 and the height (400 - 30) / 4 = 92.5, so 92.5 wins.
    // Rows 0 leaves the height out, and the cell may then be 1000 in a frame 400 high.
    const struct {
        const char* name;
        int columns;
        int rows;
        float spacing;
        float cell;
    } cases[] = {
        {"one column of six rows: the height decides", 1, 6, 0, 400.f / 6},
        {"six columns of one row: the width decides", 6, 1, 0, 1000.f / 6},
        {"rows 0: the height does not count", 1, 0, 0, 1000},
        {"spaces between rows", 2, 4, 10, (400.f - 30) / 4},
    };
    frame.Layout().sizeDelta = {1000, 400};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->spacing = {c.spacing, c.spacing};
        resizer->columns = c.columns;
        resizer->rows = c.rows;
        Frames(2);
        EXPECT_FLOAT_EQ(grid->cellSize.x, c.cell);
        EXPECT_FLOAT_EQ(grid->cellSize.y, c.cell);
    }
}

TEST_F(GridAutoResizerTest, LinksThatWentAwayChangeNothing)
{
    // A size the resizer would not work out from this frame, so any write to the grid would show.
    grid->cellSize = {77, 77};
    auto& other = scene.CreateObject("Other");
    resizer->matchedRect = &other;
    scene.DestroyImmediate(other);
    Frames(2);
    EXPECT_EQ(grid->cellSize, (Vec2{77, 77}));
    // The rectangle is valid again and the grid link is emptied instead, so each missing link is
    // tested by itself.
    resizer->matchedRect = &frame;
    resizer->gridLayout = {};
    Frames(2);
    EXPECT_EQ(grid->cellSize, (Vec2{77, 77}));
}

class MatchSideTest : public ComponentScene {
protected:
    Engine::SceneObject& parent = scene.CreateObject("Parent");
    Engine::SceneObject& square = parent.CreateChild("Square");
};

// The anchors stretch across the parent, so sizeDelta.x is a difference from the parent's 800 and
// not a width. A component that wrote the wanted side straight into it would get the wrong size.
TEST_F(MatchSideTest, EachSideFollowsTheOtherKeepingTheAnchors)
{
    parent.Layout() = Engine::RectLayout::At({0, 0}, {800, 600});
    // Stretched across the parent's width, 120 high.
    square.Layout().anchorMin = {0, 0};
    square.Layout().anchorMax = {1, 0};
    square.Layout().pivot = {0, 0};
    // The square starts 800 - 200 = 600 wide and 120 high.
    square.Layout().sizeDelta = {-200, 120};
    auto& widthFromHeight = square.AddComponent<MatchHeightToWidth>();
    Frames(2);
    EXPECT_FLOAT_EQ(square.WorldRect().width, 120) << "the width takes the height";
    EXPECT_FLOAT_EQ(square.Layout().sizeDelta.x, 120 - 800);
    EXPECT_EQ(square.Layout().anchorMax, (Vec2{1, 0}));

    // Left enabled, this component would pull the width back to 120 before the other could take
    // 1100 from it.
    widthFromHeight.SetEnabled(false);
    square.Layout().sizeDelta.x = 300;  // now 1100 wide
    square.AddComponent<MatchWidthToHeight>();
    Frames(2);
    EXPECT_FLOAT_EQ(square.WorldRect().height, 1100) << "the height takes the width";
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
