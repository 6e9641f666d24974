/*
 * Sends touches and key presses through a whole scene and checks which control receives them.
 * Events are queued on the scene's input and handled when the scene runs a frame, so a test
 * creates its controls, runs a frame of zero length, queues input and runs another frame before it
 * looks at its counters. The World struct holds the scene, a panel with a group and the log lines.
 * It serves both as a base of the fixture and as a fresh local object wherever each case needs a
 * scene of its own.
 */
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/PanelGroup.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/InputRouter.h"

namespace {

using Engine::InputEvent;
using Engine::Vec2;

// A panel filling the canvas, with helpers to put buttons on it and touch the screen.
struct World {
    // Declared before the scene because the scene's log function writes into it; members are
    // destroyed in reverse order, so the log also outlives the scene.
    std::vector<std::string> log;
    // The function holds a pointer to this World, so a World must stay where it was made: a copied
    // or moved one would log into the old object.
    Engine::Scene scene{[this](Engine::LogSeverity, const std::string& line) { log.push_back(line); }};
    Engine::SceneObject& panel = scene.CreateObject("Panel");
    Engine::PanelGroup& group = panel.AddComponent<Engine::PanelGroup>();

    World() { panel.Layout() = Engine::RectLayout::Stretch(); }

    // The button becomes a child of the panel, so the panel's group governs it. RectLayout::At
    // takes the size before the position, the reverse of the order in Rect.
    Engine::Button& AddButton(const std::string& name, Engine::Rect rect)
    {
        auto& object = panel.CreateChild(name);
        object.Layout() = Engine::RectLayout::At({0, 0}, {rect.width, rect.height}, {rect.x, rect.y});
        return object.AddComponent<Engine::Button>();
    }
    void Touch(Vec2 p)
    {
        // Press and release wait in the same queue, and the one frame below handles both, which
        // makes a full click.
        scene.GetInput().Queue({InputEvent::Kind::TouchDown, p});
        scene.GetInput().Queue({InputEvent::Kind::TouchUp, p});
        scene.RunFrame(1.0 / 60);
    }
};

class InputDispatchTest : public ::testing::Test, protected World {};

TEST_F(InputDispatchTest, TouchClicksTheTopMostControlUnderIt)
{
    int below = 0, above = 0;
    AddButton("Below", {0, 0, 200, 200}).OnClicked.Subscribe([&] { ++below; });
    AddButton("Above", {100, 100, 200, 200}).OnClicked.Subscribe([&] { ++above; });
    scene.RunFrame(0);
    // The point (150, 150) lies in both squares and goes to Above, the later sibling; (50, 50)
    // lies only in Below, and (900, 900) in neither.
    Touch({150, 150});
    Touch({50, 50});
    Touch({900, 900});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(InputDispatchTest, ReleaseOutsideThePressedControlIsNoClick)
{
    int clicks = 0;
    AddButton("B", {0, 0, 100, 100}).OnClicked.Subscribe([&] { ++clicks; });
    scene.RunFrame(0);
    scene.GetInput().Queue({InputEvent::Kind::TouchDown, {50, 50}});
    scene.GetInput().Queue({InputEvent::Kind::TouchUp, {500, 500}});
    scene.RunFrame(0.016);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputDispatchTest, HandlerErrorDropsThatPressOnlyAndIsLogged)
{
    int presses = 0;
    auto& button = AddButton("Flaky", {0, 0, 100, 100});
    button.OnClicked.Subscribe([&] {
        // Counts before it throws, so the failed press is included in the two expected at the end.
        if (++presses == 1)
            throw std::runtime_error("handler broke");
    });
    int keys = 0;
    scene.GetInput().OnKeyPressed.Subscribe([&](Engine::KeyCode key) {
        if (key == Engine::KeyCode::Return)
            throw std::logic_error("no return here");
        ++keys;
    });
    scene.RunFrame(0);
    Touch({10, 10});
    Touch({10, 10});
    // Both keys wait in the same frame's queue. The handler throws on Return, and A must still be
    // delivered after it.
    scene.GetInput().Queue({InputEvent::Kind::KeyDown, {}, 0, Engine::KeyCode::Return});
    scene.GetInput().Queue({InputEvent::Kind::KeyDown, {}, 0, Engine::KeyCode::A});
    scene.RunFrame(0.016);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(keys, 1) << "the press after the failing one still arrives";
    // Asserted, since the next lines index both entries. It also shows that each error is logged
    // once and nothing else is.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("handler broke"), std::string::npos);
    EXPECT_NE(log[1].find("no return here"), std::string::npos);
}

TEST_F(InputDispatchTest, PanelGroupsAndCoveringGraphicsDecideWhatIsReachable)
{
    struct Case {
        const char* what;
        // Takes the World as a parameter because each case changes its own, not the fixture's.
        std::function<void(World&)> arrange;
        bool reachable;
    };
    const std::vector<Case> cases = {
        {"plain", [](World&) {}, true},
        {"group not interactable", [](World& t) { t.group.interactable = false; }, false},
        {"group lets hits through", [](World& t) { t.group.blocksRaycasts = false; }, false},
        {"transparent group still takes input", [](World& t) { t.group.alpha = 0; }, true},
        {"button not interactable", [](World& t) { t.panel.Child(0).GetComponent<Engine::Button>()->interactable = false; }, false},
        {"object inactive", [](World& t) { t.panel.Child(0).SetActive(false); }, false},
        {"covered by an image", [](World& t) {
             // The cover is created at the top level after the panel and fills the canvas, so it
             // lies over the button.
             auto& cover = t.scene.CreateObject("Cover");
             cover.Layout() = Engine::RectLayout::Stretch();
             cover.AddComponent<Engine::Image>();
         }, false},
        {"covered by an image that is no raycast target", [](World& t) {
             auto& cover = t.scene.CreateObject("Cover");
             cover.Layout() = Engine::RectLayout::Stretch();
             cover.AddComponent<Engine::Image>().raycastTarget = false;
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World t;
        int clicks = 0;
        t.AddButton("Target", {0, 0, 100, 100}).OnClicked.Subscribe([&] { ++clicks; });
        // Has to follow AddButton, as some cases reach for the panel's first child.
        c.arrange(t);
        t.scene.RunFrame(0);
        t.Touch({50, 50});
        // Checked before Tap, which would add a click of its own. The real touch, Tap and the list
        // of reachable controls must all give the same answer.
        EXPECT_EQ(clicks, c.reachable ? 1 : 0);
        EXPECT_EQ(Engine::InputRouter::Of(t.scene).Tap(t.panel.Child(0)), c.reachable);
        EXPECT_EQ(Engine::InputRouter::Of(t.scene).ReachableControls().size(), c.reachable ? 1u : 0u);
    }
}

TEST_F(InputDispatchTest, ToggleFlipsOnClickAndReportsOnlyChanges)
{
    auto& object = panel.CreateChild("Mute");
    object.Layout() = Engine::RectLayout::At({0, 0}, {100, 100});
    auto& toggle = object.AddComponent<Engine::Toggle>();
    std::vector<bool> values;
    toggle.OnValueChanged.Subscribe([&](bool v) { values.push_back(v); });
    scene.RunFrame(0);
    Engine::InputRouter::Of(scene).Tap(object);
    Engine::InputRouter::Of(scene).Tap(object);
    // The second tap has already turned the toggle off, so this changes nothing and reports
    // nothing. The next call does change it, but with Notify::No the handler is not told, so only
    // the two taps are recorded.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true, Engine::Notify::No);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
