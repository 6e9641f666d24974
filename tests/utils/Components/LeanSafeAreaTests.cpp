// LeanSafeArea: anchors for notched and rounded screens in both orientations, the axes switched
// off, ranges narrower or wider than the safe area, and a safe area the backend got wrong.

#include "utils/Runtime/Components/LeanSafeArea.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

namespace Ostrel::Utils::Tests {
namespace {

using Engine::Rect;
using Engine::Vec2;

// Feeds made-up screen sizes and safe areas to a stretched panel and checks the anchors that
// LeanSafeArea gives it. Screen changes the input's screen and the canvas together, after which a
// test either calls UpdateSafeArea itself or runs a frame and lets the component notice. The first
// way checks the anchor arithmetic, the second the resulting rectangle and the case where no
// arithmetic is possible.
class LeanSafeAreaTest : public ComponentScene {
protected:
    LeanSafeAreaTest() : panel(scene.CreateObject("Panel")), safeArea(panel.AddComponent<LeanSafeArea>())
    {
        panel.Layout() = Engine::RectLayout::Stretch();
    }

    // The canvas gets the same size as the screen, so one canvas unit is one screen pixel and a
    // world rectangle can be compared with the safe area directly.
    void Screen(Vec2 size, Rect safe)
    {
        scene.GetInput().SetScreen(size, safe);
        scene.SetCanvasSize(size);
    }

    // The declaration order matters: members are initialised in this order, and safeArea is made
    // from panel.
    Engine::SceneObject& panel;
    LeanSafeArea& safeArea;
};

TEST_F(LeanSafeAreaTest, AnchorsFollowTheSafeAreaWithinTheRanges)
{
    constexpr Vec2 Portrait{1080, 2340};
    constexpr Rect Notched{0, 100, 1080, 2180};  // a notch at the top, a home bar at the bottom
    constexpr Vec2 Landscape{2340, 1080};
    // The safe part runs from 132 to 132 + 2076 = 2208 across, and from 0 to 1017 of 1080 in y.
    constexpr Rect NotchLeft{132, 0, 2076, 1017};
    // An anchor is the safe area's edge divided by the screen size, then held within the range.
    // Notched gives 100 / 2340 and 2280 / 2340 in y; with the range {0, 0.5} the upper one drops
    // to 0.5 and the lower one stays. An axis switched off gets 0 to 1 whatever its range says,
    // and the reversed range {0.8, 0.2} collapses both anchors onto 0.8.
    const struct {
        const char* name;
        Vec2 screen;
        Rect safe;
        bool horizontal;
        Vec2 horizontalRange;
        bool vertical;
        Vec2 verticalRange;
        Vec2 min;
        Vec2 max;
    } cases[] = {
        {"all safe", Portrait, {0, 0, 1080, 2340}, true, {0, 1}, true, {0, 1}, {0, 0}, {1, 1}},
        {"notched portrait", Portrait, Notched, true, {0, 1}, true, {0, 1}, {0, 100.f / 2340}, {1, 2280.f / 2340}},
        {"notch on the left", Landscape, NotchLeft, true, {0, 1}, true, {0, 1}, {132.f / 2340, 0}, {2208.f / 2340, 1017.f / 1080}},
        {"horizontal off", Landscape, NotchLeft, false, {0.3f, 0.6f}, true, {0, 1}, {0, 0}, {1, 1017.f / 1080}},
        {"vertical off", Portrait, Notched, true, {0, 1}, false, {0, 1}, {0, 0}, {1, 1}},
        {"range inside the safe area", Portrait, Notched, true, {0.25f, 0.75f}, true, {0, 1}, {0.25f, 100.f / 2340}, {0.75f, 2280.f / 2340}},
        {"range over the notch", Portrait, Notched, true, {0, 1}, true, {0, 0.5f}, {0, 100.f / 2340}, {1, 0.5f}},
        {"safe area past the screen", {1080, 1920}, {-50, -50, 2000, 4000}, true, {0, 1}, true, {0, 1}, {0, 0}, {1, 1}},
        {"range turned round", Portrait, Notched, true, {0.8f, 0.2f}, true, {0, 1}, {0.8f, 100.f / 2340}, {0.8f, 2280.f / 2340}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen(c.screen, c.safe);
        safeArea.horizontal = c.horizontal;
        safeArea.horizontalRange = c.horizontalRange;
        safeArea.vertical = c.vertical;
        safeArea.verticalRange = c.verticalRange;
        // Called directly, with no frame run, so the anchors are checked apart from the
        // component's own detection of changes.
        safeArea.UpdateSafeArea();
        const auto& layout = panel.Layout();
        EXPECT_NEAR(layout.anchorMin.x, c.min.x, 1e-6f);
        EXPECT_NEAR(layout.anchorMin.y, c.min.y, 1e-6f);
        EXPECT_NEAR(layout.anchorMax.x, c.max.x, 1e-6f);
        EXPECT_NEAR(layout.anchorMax.y, c.max.y, 1e-6f);
    }
}

// UpdateSafeArea is not called here: one frame has to be enough for the component to see the new
// screen and for the layout to follow. The last shape repeats the first, so going back from
// landscape is covered too.
TEST_F(LeanSafeAreaTest, ThePanelStaysInsideTheSafeAreaAsTheWindowChangesShape)
{
    const struct {
        Vec2 screen;
        Rect safe;
    } shapes[] = {
        {{1080, 2340}, {0, 100, 1080, 2180}},
        {{2560, 1440}, {0, 0, 2560, 1440}},
        {{2340, 1080}, {132, 0, 2076, 1017}},
        {{1080, 2340}, {0, 100, 1080, 2180}},
    };
    for (const auto& shape : shapes) {
        Screen(shape.screen, shape.safe);
        Frames(1);
        const Rect r = panel.WorldRect();
        // Fractions of the screen are multiplied back to as much as 2560 units, hence a wider
        // tolerance than for the anchors themselves.
        EXPECT_NEAR(r.x, shape.safe.x, 1e-2f);
        EXPECT_NEAR(r.y, shape.safe.y, 1e-2f);
        EXPECT_NEAR(r.width, shape.safe.width, 1e-2f);
        EXPECT_NEAR(r.height, shape.safe.height, 1e-2f);
    }
}

// A screen of size 0 would mean dividing by zero, so the last good anchors have to survive it.
TEST_F(LeanSafeAreaTest, AScreenWithoutAreaLeavesTheAnchors)
{
    // Gives the anchors values other than the plain 0 and 1, here 100 / 1920 and 1820 / 1920 in y,
    // so that a reset would show.
    Screen({1080, 1920}, {0, 100, 1080, 1720});
    Frames(1);
    // This is a copy; a reference would follow the panel and make the comparison below pass
    // whatever happened.
    const Engine::RectLayout before = panel.Layout();
    Screen({0, 0}, {0, 0, 0, 0});
    Frames(1);
    EXPECT_EQ(panel.Layout().anchorMin, before.anchorMin);
    EXPECT_EQ(panel.Layout().anchorMax, before.anchorMax);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
