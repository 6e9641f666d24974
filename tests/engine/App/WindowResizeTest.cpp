// A window resized or turned while the game runs: the canvas takes the new shape in the frame
// that follows, the scene hears of it once, the layout follows, and nothing else changes.

#include "engine/App/Application.h"
#include "engine/Core/Component.h"
#include "engine/Core/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Insets;
using Engine::Rect;
using Engine::RectLayout;
using Engine::Vec2;

// Tells a resize that kept the scene from one that rebuilt it: frames should grow by one per step,
// while starts stays at 1.
class FrameCounter : public Engine::Component {
public:
    int frames = 0;
    int starts = 0;

protected:
    void OnStarted() override { ++starts; }
    void OnUpdate(float) override { ++frames; }
};

// A scene with a full-size panel and a bar inside it, run on a headless backend whose window the
// tests change. Everything the scene logs and each canvas size it announces is collected for
// checking.
class WindowResizeTest : public ::testing::Test {
protected:
    WindowResizeTest()
        : scene([this](Engine::LogSeverity, const std::string& line) { log.push_back(line); })
    {
        auto& panel = scene.CreateObject("Panel");
        panel.Layout() = RectLayout::Stretch();
        counter = &panel.AddComponent<FrameCounter>();
        // A bar of 300 units along the bottom edge, as the keyboard is.
        bar = &scene.CreateObject("Bar", &panel);
        // Both anchors lie on the bottom edge, as y grows downwards, and span its full width. The
        // size is relative to that span, so 0 adds no width and 300 is the height. With the pivot
        // on the bar's bottom, a 1080 x 2400 canvas puts it at y 2100.
        bar->Layout().anchorMin = {0, 1};
        bar->Layout().anchorMax = {1, 1};
        bar->Layout().pivot = {0.5f, 1};
        bar->Layout().sizeDelta = {0, 300};
        auto owned = std::make_unique<Engine::HeadlessBackend>();
        // Kept so that the tests can still set the window once the application owns the backend.
        backend = owned.get();
        application = std::make_unique<Engine::Application>(std::move(owned), scene);
        resizes = scene.OnCanvasResized.SubscribeScoped([this](Vec2 size) { heard.push_back(size); });
    }

    // Declared ahead of `scene`, whose log callback writes here: members are built in this order
    // and destroyed in reverse, so the list outlives the scene.
    std::vector<std::string> log;
    Engine::Scene scene;
    FrameCounter* counter = nullptr;
    Engine::SceneObject* bar = nullptr;
    Engine::HeadlessBackend* backend = nullptr;
    std::unique_ptr<Engine::Application> application;
    std::vector<Vec2> heard;
    // Declared last and so destroyed first, while `scene` and `heard` still exist.
    Engine::Subscription resizes;
};

TEST_F(WindowResizeTest, TheCanvasTakesTheNewShapeInTheNextFrameAndTheLayoutFollows)
{
    // These two frames count towards the six checked at the end; the four cases add one each.
    application->Run(2);
    EXPECT_EQ(scene.CanvasSize(), (Vec2{1080, 1920}));
    EXPECT_TRUE(heard.empty()) << "the size the scene starts with is no change";

    struct Case {
        Vec2 window;
        Insets insets;
        Vec2 canvas;
        Rect safeArea;
        bool heard;
    };
    // Insets run top, right, bottom, left in window pixels, while safe areas are in canvas units.
    // In the second case one pixel is two units, so 60 at the top becomes 120, and 2400 - 120 - 60
    // leaves a height of 2220. Each case starts from the canvas the one before it left, so their
    // order decides which are heard.
    const Case cases[] = {
        {{1080, 2400}, {120, 0, 60, 0}, {1080, 2400}, {0, 120, 1080, 2220}, true},  // a taller phone
        {{540, 1200}, {60, 0, 30, 0}, {1080, 2400}, {0, 120, 1080, 2220}, false},   // the same shape, smaller
        {{2340, 1080}, {0, 100, 40, 100}, {2340, 1080}, {100, 0, 2140, 1040}, true}, // turned on its side
        {{1536, 2048}, {}, {1080, 1440}, {0, 0, 1080, 1440}, true},                 // a tablet
    };
    for (const auto& c : cases) {
        const std::size_t before = heard.size();
        backend->SetWindow(c.window, c.insets);
        application->Step();
        EXPECT_EQ(scene.CanvasSize(), c.canvas) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(scene.GetInput().ScreenSize(), c.canvas);
        EXPECT_EQ(scene.GetInput().SafeArea(), c.safeArea) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(scene.GetInput().WindowSize(), c.window);
        // ASSERT, because the next check reads the last entry. Comparing with the count from
        // before the step also catches a size announced twice.
        ASSERT_EQ(heard.size(), before + (c.heard ? 1 : 0)) << c.window.x << "x" << c.window.y;
        if (c.heard) {
            EXPECT_EQ(heard.back(), c.canvas);
        }
        // That frame's layout already has the new canvas: the bar sits on its bottom edge.
        EXPECT_EQ(bar->WorldRect(), (Rect{0, c.canvas.y - 300, c.canvas.x, 300})) << c.window.x << "x" << c.window.y;
    }
    EXPECT_EQ(counter->frames, 6) << "every frame ran, one each";
    EXPECT_EQ(counter->starts, 1) << "nothing was made again";
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowResizeTest, AFailingListenerIsLoggedAndTheFrameGoesOn)
{
    // Held in a variable so that the subscription lasts through the step below.
    const Engine::Subscription failing = scene.OnCanvasResized.SubscribeScoped([](Vec2) { throw std::runtime_error("no layout for that"); });
    backend->SetWindow({1920, 1080});
    // The exception must not leave Step or end the run. The canvas, the layout and the update are
    // then checked for that same frame: the bar's top is at 1080 - 300 = 780.
    EXPECT_TRUE(application->Step());
    EXPECT_EQ(scene.CanvasSize(), (Vec2{1920, 1080}));
    EXPECT_EQ(bar->WorldRect(), (Rect{0, 780, 1920, 300}));
    EXPECT_EQ(counter->frames, 1);
    // Exactly one line, carrying the exception's own text; ASSERT guards the access to log[0] that
    // follows.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no layout for that"), std::string::npos) << log[0];
}

}  // namespace
