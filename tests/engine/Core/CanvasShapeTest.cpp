#include <gtest/gtest.h>

#include <limits>

#include "engine/Core/CanvasMapping.h"
#include "engine/Core/CanvasShape.h"

namespace {

using Engine::CanvasShape;
using Engine::Insets;
using Engine::Rect;
using Engine::Vec2;

TEST(CanvasShapeTest, CanvasFollowsTheWindowsShape)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 window;
        Vec2 canvas;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}},      // 9:16, the default
        {{540, 960}, {1080, 1920}},        // the same shape, smaller
        {{1080, 2340}, {1080, 2340}},      // 19.5:9
        {{390, 844}, {1080, 2337.2308f}},  // a phone page, in CSS pixels
        {{900, 2200}, {1080, 2640}},       // 22:9, the tallest phones
        {{1536, 2048}, {1080, 1440}},      // 3:4 exactly
        {{1200, 1300}, {1080, 1440}},      // squarer than 3:4: the shortest canvas, with bars
        {{1000, 1000}, {1080, 1440}},      // square counts as upright
        {{2340, 1080}, {2340, 1080}},      // a phone on its side
        {{1920, 1080}, {1920, 1080}},      // a desktop window
        {{844, 390}, {2337.2308f, 1080}},  // the phone page on its side
        {{1300, 1200}, {1440, 1080}},      // nearly square, on its side
        {{0, 0}, CanvasShape::Default},    // a minimised window
        {{-5, 100}, CanvasShape::Default},
        {{nan, 100}, CanvasShape::Default},
    };
    for (const auto& c : cases) {
        const Vec2 canvas = CanvasShape::ForWindow(c.window);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-2) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-2) << c.window.x << "x" << c.window.y;
    }
}

// A canvas of the window's shape fills it: no offset, and its far edges land on the window's.
TEST(CanvasShapeTest, FillsEveryWindowFromThreeByFourToTwentyTwoByNine)
{
    const Vec2 windows[] = {{390, 844}, {412, 915}, {1536, 2048}, {1080, 2400}, {393, 873}, {900, 2200},
                            {844, 390}, {2340, 1080}, {1920, 1080}, {1366, 768}, {2048, 1536}};
    for (const Vec2 window : windows) {
        const auto mapping = Engine::CanvasMapping::Fit(CanvasShape::ForWindow(window), window);
        const Rect shown = mapping.Viewport();
        EXPECT_EQ(mapping.Offset(), (Vec2{0, 0})) << window.x << "x" << window.y;
        EXPECT_NEAR(shown.x + shown.width, window.x, 1e-2) << window.x << "x" << window.y;
        EXPECT_NEAR(shown.y + shown.height, window.y, 1e-2) << window.x << "x" << window.y;
    }
}

TEST(CanvasShapeTest, SafeAreaIsTheInsetWindowInCanvasUnits)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vec2 window;
        Insets insets;
        Rect safe;
    };
    const Case cases[] = {
        {"no insets", {1080, 2400}, {}, {0, 0, 1080, 2400}},
        {"notch and home bar", {1080, 2400}, {120, 0, 60, 0}, {0, 120, 1080, 2220}},
        {"at a third of the size", {360, 800}, {40, 0, 20, 0}, {0, 120, 1080, 2220}},
        {"on its side", {2400, 1080}, {0, 120, 60, 120}, {120, 0, 2160, 1020}},
        // 1200 x 1300 shows the 1080 x 1440 canvas 975 pixels wide, after a bar of 112 pixels.
        {"insets within the bars", {1200, 1300}, {0, 100, 0, 100}, {0, 0, 1080, 1440}},
        {"insets past the bars", {1200, 1300}, {0, 0, 0, 141}, {32.1f, 0, 1047.9f, 1440}},
        {"insets that cross", {1080, 1920}, {1200, 0, 1200, 0}, {0, 1200, 1080, 0}},
        {"nonsense values", {1080, 1920}, {-50, inf, 0, -inf}, {0, 0, 1080, 1920}},
    };
    for (const auto& c : cases) {
        const Rect safe = CanvasShape::SafeArea(CanvasShape::ForWindow(c.window), c.window, c.insets);
        EXPECT_NEAR(safe.x, c.safe.x, 0.5) << c.what;
        EXPECT_NEAR(safe.y, c.safe.y, 0.5) << c.what;
        EXPECT_NEAR(safe.width, c.safe.width, 0.5) << c.what;
        EXPECT_NEAR(safe.height, c.safe.height, 0.5) << c.what;
    }
}

}  // namespace
