// Where the window shows each control: the canvas's rectangles placed as the window shows the
// canvas, for every shape a window may take, and only the controls a touch can reach.

#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/ControlRects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Rect;
using Engine::RectLayout;
using Engine::Vec2;

TEST(ControlRectsTest, ControlsAreWhereTheWindowShowsThem)
{
    Engine::Scene scene;
    auto& play = scene.CreateObject("PlayButton");
    play.Layout() = RectLayout::At({0, 0}, {200, 100}, {100, 300});
    play.AddComponent<Engine::Button>();
    auto& hidden = scene.CreateObject("HiddenButton");
    hidden.AddComponent<Engine::Button>();
    hidden.SetActive(false);
    auto& idle = scene.CreateObject("IdleButton");
    idle.AddComponent<Engine::Button>().interactable = false;
    scene.Flush();

    struct Case {
        const char* what;
        Vec2 canvas;
        Vec2 window;
        Rect rect;
    };
    const Case cases[] = {
        {"the canvas itself", {1080, 1920}, {1080, 1920}, {100, 300, 200, 100}},
        {"a phone page in CSS pixels", {1080, 2337.2308f}, {390, 844}, {36.11f, 108.33f, 72.22f, 36.11f}},
        // 1200 x 1300 shows the 1080 x 1440 canvas 975 pixels wide, after a bar of 112 pixels.
        {"a window with bars", {1080, 1440}, {1200, 1300}, {202.28f, 270.83f, 180.56f, 90.28f}},
        {"on its side", {2340, 1080}, {1170, 540}, {50, 150, 100, 50}},
    };
    for (const auto& c : cases) {
        scene.SetCanvasSize(c.canvas);
        scene.GetInput().SetWindowSize(c.window);
        const std::vector<Engine::ControlRect> rects = Engine::ControlRects::InWindow(scene);
        ASSERT_EQ(rects.size(), 1u) << c.what << ": only the control a touch can reach";
        EXPECT_EQ(rects[0].name, "PlayButton");
        EXPECT_EQ(rects[0].control, play.GetComponent<Engine::Button>());
        EXPECT_NEAR(rects[0].rect.x, c.rect.x, 0.01) << c.what;
        EXPECT_NEAR(rects[0].rect.y, c.rect.y, 0.01) << c.what;
        EXPECT_NEAR(rects[0].rect.width, c.rect.width, 0.01) << c.what;
        EXPECT_NEAR(rects[0].rect.height, c.rect.height, 0.01) << c.what;
    }
}

}  // namespace
