// The scrolling strip: drags in pages, a release that snaps to one page at most, eased
// programmatic scrolls, and cells recycled so that only those near the visible area exist.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/ScrollButton.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Scroller.h"

namespace {

// Reached by the cells through Context(), so what is bound in separate cells lands in one list, in
// bind order.
struct Shared {
    std::vector<int> binds;
};

// Records the last item and position the view handed over. The starting -1 matches no item used
// here, so a cell that was never bound can be told apart.
class NumberCell : public Engine::ScrollCell<int, Shared> {
public:
    float position = -1;
    int shown = -1;
    void UpdateContent(const int& item) override
    {
        shown = item;
        Context().binds.push_back(item);
    }
    void UpdatePosition(float p) override { position = p; }
};

class NumberView : public Engine::ScrollView<int, Shared> {
public:
    void Show(std::vector<int> items) { UpdateContents(std::move(items)); }
};

// Puts a scroller and a view on one strip and joins them by a subscription, so a drag moves the
// cells through OnValueChanged. The scene is declared first because the members after it are
// created from it. A page of 500 is half of the strip's 1000, which matches the cell interval of
// 0.5: one page of scrolling moves the cells by one interval.
class ScrollViewTest : public ::testing::Test {
protected:
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    Engine::SceneObject& strip = scene.CreateObject("Strip");
    Engine::Scroller& scroller = strip.AddComponent<Engine::Scroller>();
    NumberView& view = strip.AddComponent<NumberView>();
    int made = 0;

    ScrollViewTest()
    {
        strip.Layout() = Engine::RectLayout::At({0, 0}, {1000, 500});
        scroller.pageWidth = 500;
        view.cellInterval = 0.5f;
        view.cellTemplate = [this](Engine::SceneObject& parent) -> NumberView::Cell& {
            // Counting here shows how many cells were really built, as opposed to bound again.
            ++made;
            auto& object = scene.CreateObject("Cell" + std::to_string(made), &parent);
            return object.AddComponent<NumberCell>();
        };
        scroller.OnValueChanged.Subscribe([this](float p) { view.UpdatePosition(p); });
        scene.RunFrame(0.01);
    }
    void Run(double seconds)
    {
        // Steps of 10 ms, so frames pass as they would in play. Adding 0.01 repeatedly is inexact
        // and may give a frame more or less, so callers leave slack, such as 0.5 s for a scroll of
        // 0.35 s.
        for (double t = 0; t < seconds; t += 0.01)
            scene.RunFrame(0.01);
    }
    NumberCell* CellShowing(int item)
    {
        for (auto* cell : view.Cells())
            if (cell->Index() == item && cell->Object().IsActiveSelf())
                return static_cast<NumberCell*>(cell);
        return nullptr;
    }
};

TEST_F(ScrollViewTest, OnlyCellsNearTheVisibleAreaExistAndTheyAreReused)
{
    std::vector<int> items(50);
    // Values ten times the index keep the two apart: a cell that showed its index instead of its
    // item would fail below.
    for (int i = 0; i < 50; ++i)
        items[static_cast<std::size_t>(i)] = i * 10;
    view.Show(items);
    scroller.SetTotalCount(50);
    ASSERT_NE(CellShowing(0), nullptr);
    EXPECT_FLOAT_EQ(CellShowing(0)->position, 0.5f) << "the settled cell sits at the offset";
    EXPECT_FLOAT_EQ(CellShowing(1)->position, 1.0f);
    // Moves away from the start before counting, because at page 0 there are no items to the left
    // and fewer cells may be needed than in the middle.
    view.UpdatePosition(5);
    const int first = made;
    EXPECT_LE(first, 5) << "cells for the visible area and a margin, not for all 50 items";

    for (int page = 6; page < 40; ++page)
        view.UpdatePosition(static_cast<float>(page));
    EXPECT_EQ(made, first) << "scrolling far recycles instead of making cells";
    ASSERT_NE(CellShowing(39), nullptr);
    EXPECT_EQ(CellShowing(39)->shown, 390);
}

TEST_F(ScrollViewTest, AReleasedDragSnapsToOneNeighbourAndReportsIt)
{
    scroller.SetTotalCount(5);
    std::vector<int> settled;
    scroller.OnSelectionChanged.Subscribe([&](int index) { settled.push_back(index); });
    // Ten drags of 90 make 900 units, or 1.8 pages, in a tenth of a second. By distance alone the
    // strip could settle on page 2, so the expected 1 proves the limit.
    scroller.BeginDrag({900, 200});
    for (int i = 0; i < 10; ++i) {
        scroller.Drag({-90, 0});  // a long, fast fling to the left: towards higher pages
        scene.RunFrame(0.01);
    }
    scroller.EndDrag();
    EXPECT_TRUE(scroller.PressWasDrag());
    Run(0.5);
    EXPECT_EQ(settled, std::vector<int>{1}) << "a fling moves one page at most";
    EXPECT_FLOAT_EQ(scroller.Position(), 1.f);
}

TEST_F(ScrollViewTest, AShortDragSnapsBackAndPullsOnlyALittlePastTheEnds)
{
    scroller.SetTotalCount(3);
    scroller.BeginDrag({500, 200});
    // 400 units would be 0.8 of a page before page 0, but the pull may not pass the overscroll
    // limit.
    scroller.Drag({400, 0});  // to the right, before the first page
    EXPECT_GE(scroller.Position(), -scroller.overscroll);
    scroller.EndDrag();
    Run(0.5);
    EXPECT_FLOAT_EQ(scroller.Position(), 0.f);
}

// With the scene's tweens instant (reduced motion) a scroll and a released drag's snap arrive at the
// next frame, a scroll's callback then and not before.
TEST_F(ScrollViewTest, InstantTweensMakeScrollsAndSnapsArriveAtTheNextFrame)
{
    scroller.SetTotalCount(4);
    scene.Tweens().SetInstant(true);
    bool arrived = false;
    scroller.ScrollTo(3, 0.35f, Engine::Ease::OutCubic, [&] { arrived = true; });
    // ScrollTo must not call back from inside itself, even when tweens are instant, so a caller
    // can finish its own work first.
    EXPECT_FALSE(arrived);
    scene.RunFrame(1.0 / 60);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(scroller.Position(), 3.f);

    scroller.BeginDrag({500, 200});
    // 300 units to the right go back 0.6 of a page, from 3 to 2.4, and page 2 is the nearest.
    scroller.Drag({300, 0});
    scene.RunFrame(1.0 / 60);
    scroller.EndDrag();
    scene.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(scroller.Position(), 2.f);
}

TEST_F(ScrollViewTest, ScrollToEasesThereAndCallsBackOnArrival)
{
    scroller.SetTotalCount(4);
    bool arrived = false;
    scroller.ScrollTo(3, 0.35f, Engine::Ease::OutCubic, [&] { arrived = true; });
    // 0.2 s falls inside the 0.35 s scroll, so the position must be strictly between the ends. The
    // next 0.3 s carry it past the end.
    Run(0.2);
    EXPECT_GT(scroller.Position(), 0.f);
    EXPECT_LT(scroller.Position(), 3.f);
    EXPECT_FALSE(arrived);
    Run(0.3);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(scroller.Position(), 3.f);
}

TEST_F(ScrollViewTest, AButtonOnAPageDragsTheStripAndSwallowsTheClickOfADrag)
{
    scroller.SetTotalCount(3);
    auto& page = scene.CreateObject("Page", &strip);
    auto& button = page.AddComponent<Engine::ScrollButton>();
    int clicks = 0;
    button.OnClicked.Subscribe([&] { ++clicks; });
    // The page and its button were added after the fixture's frame, so the scene takes them in
    // before the pointer calls are made by hand.
    scene.Flush();

    button.OnPointerDown({500, 200});
    button.OnDrag({300, 200}, {-200, 0});
    button.OnPointerUp({300, 200});
    // The click is delivered even after a drag, so the button itself has to drop it.
    button.OnClick();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroller.Position(), 0.f);

    // A new press must forget the previous drag, otherwise this tap would be swallowed as well.
    button.OnPointerDown({500, 200});
    button.OnPointerUp({500, 200});
    button.OnClick();
    EXPECT_EQ(clicks, 1) << "a press that did not move is a tap";
}

}  // namespace
