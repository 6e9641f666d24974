// The keyboard focus over a screen's controls, driven by key presses through the scene as every
// backend sends them: reading order for Tab, the nearest control for the arrows, Return pressing
// the focused one, nothing focused that a touch could not reach, a control that cannot be pressed
// focused and named, and a dialog holding the focus from its default button until it closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/FocusRing.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"

namespace {

using Engine::KeyCode;

class FocusRingTest : public ::testing::Test {
protected:
    // Four buttons in two rows, made in an order unlike their places:
    //   A B
    //   C D
    void SetUp() override
    {
        for (const auto& [name, x, y] : {std::tuple{"D", 300.f, 300.f}, std::tuple{"A", 100.f, 100.f}, std::tuple{"C", 100.f, 300.f},
                                         std::tuple{"B", 300.f, 100.f}})
            AddButton(name, nullptr, {x, y});
        scene.GetInput().OnKeyPressed.Subscribe([this](KeyCode key) { gameKeys.push_back(key); });
        scene.Flush();
        scene.RunFrame(0);
    }
    Engine::Button& AddButton(const std::string& name, Engine::SceneObject* parent, Engine::Vec2 at)
    {
        auto& object = scene.CreateObject(name, parent);
        object.Layout() = Engine::RectLayout::At({0, 0}, {150, 100}, at);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        button.OnClicked.Subscribe([this, name] { ++clicks[name]; });
        return button;
    }
    // A press of a physical key, as a backend queues it, and one frame.
    void Key(KeyCode key)
    {
        scene.GetInput().Queue({Engine::InputEvent::Kind::KeyDown, {}, 0, key});
        scene.GetInput().Queue({Engine::InputEvent::Kind::KeyUp, {}, 0, key});
        scene.RunFrame(1.0 / 60);
    }
    std::string Keys(const std::vector<KeyCode>& keys)
    {
        std::string focused;
        for (KeyCode key : keys) {
            Key(key);
            focused += Focused();
        }
        return focused;
    }
    std::string Focused()
    {
        const Engine::Control* control = Ring().Focused();
        return control ? control->Object().Name() : "-";
    }
    Engine::FocusRing& Ring() { return Engine::FocusRing::Of(scene); }

    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    std::map<std::string, int> clicks;
    std::vector<KeyCode> gameKeys;
};

TEST_F(FocusRingTest, TabGoesInReadingOrderAndArrowsToTheNearestControl)
{
    EXPECT_EQ(Focused(), "-");
    EXPECT_EQ(Keys({KeyCode::Tab, KeyCode::Tab, KeyCode::Tab, KeyCode::Tab, KeyCode::Tab}), "ABCDA");
    EXPECT_EQ(Keys({KeyCode::BackTab, KeyCode::BackTab}), "DC");
    // Right from C, then along the edges: a step with nothing that way stays put.
    EXPECT_EQ(Keys({KeyCode::Right, KeyCode::Right, KeyCode::Up, KeyCode::Left, KeyCode::Up, KeyCode::Down}), "DDBAAC");
    // Moves are the focus's own: the game never sees them.
    EXPECT_TRUE(gameKeys.empty());
}

TEST_F(FocusRingTest, ReturnAndSpacePressTheFocusedControlOnlyWhileTheFocusShows)
{
    // With nothing focused, Return is the game's.
    Key(KeyCode::Return);
    EXPECT_EQ(gameKeys, std::vector<KeyCode>{KeyCode::Return});
    Keys({KeyCode::Tab, KeyCode::Tab});
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    EXPECT_EQ(clicks["B"], 2);
    // Typing hides the focus and reaches the game; Return is the game's again.
    Key(KeyCode::E);
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["B"], 2);
    EXPECT_EQ(gameKeys, (std::vector<KeyCode>{KeyCode::Return, KeyCode::E, KeyCode::Return}));
    // Shown again, the focus is where it was; a touch hides it too.
    EXPECT_EQ(Keys({KeyCode::Tab}), "B");
    scene.GetInput().Queue({Engine::InputEvent::Kind::TouchDown, {900, 900}});
    scene.GetInput().Queue({Engine::InputEvent::Kind::TouchUp, {900, 900}});
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Focused(), "-");
}

TEST_F(FocusRingTest, ControlsATouchCannotReachAreNeverFocusedAndDisabledOnesAreNamed)
{
    scene.FindObject("B")->SetActive(false);
    // Covered by a picture that catches touches.
    auto& cover = scene.CreateObject("Cover");
    cover.Layout() = Engine::RectLayout::At({0, 0}, {200, 150}, {290, 290});
    cover.AddComponent<Engine::Image>();
    // Not interactable: it holds the focus, says why, and Return does nothing to it.
    auto& c = *scene.FindObject("C")->GetComponent<Engine::Button>();
    c.interactable = false;
    c.unavailableText = "C: on with A";
    std::vector<std::string> said;
    Ring().OnUnavailableFocused.Subscribe([&](const Engine::Control& control) { said.push_back(Engine::FocusRing::Describe(control)); });
    scene.RunFrame(0);
    EXPECT_EQ(Keys({KeyCode::Tab, KeyCode::Tab, KeyCode::Tab}), "ACA");
    EXPECT_EQ(said, std::vector<std::string>{"C: on with A"});
    Key(KeyCode::BackTab);
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["C"], 0);
    EXPECT_EQ(said.size(), 3U);
    EXPECT_TRUE(gameKeys.empty());
    // The focused control going away leaves nothing focused, and the next move starts over.
    c.Object().SetActive(false);
    EXPECT_EQ(Focused(), "-");
    Key(KeyCode::Return);
    EXPECT_EQ(gameKeys, std::vector<KeyCode>{KeyCode::Return});
    EXPECT_EQ(Keys({KeyCode::Tab}), "A");
}

TEST_F(FocusRingTest, ADialogHoldsTheFocusFromItsDefaultButtonUntilItCloses)
{
    auto& dialog = scene.CreateObject("Dialog");
    dialog.Layout() = Engine::RectLayout::Stretch();
    auto& group = dialog.AddComponent<Engine::PanelGroup>();
    dialog.AddComponent<Engine::Image>();  // catches the touches meant for what it covers
    auto& yes = AddButton("Yes", &dialog, {100, 600});
    auto& no = AddButton("No", &dialog, {300, 600});
    auto& scope = dialog.AddComponent<Engine::FocusScope>();
    scope.defaultControl = &no;
    scope.cancelControl = &no;
    dialog.SetActive(false);
    scene.RunFrame(0);
    EXPECT_EQ(Keys({KeyCode::Tab, KeyCode::Tab}), "AB");

    // Opening: the default button is focused and shown, fading in already.
    dialog.SetActive(true);
    group.alpha = 0.2f;
    group.blocksRaycasts = false;
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Focused(), "No");
    // Tab keeps to the dialog, typing neither hides the focus nor is taken by it.
    EXPECT_EQ(Keys({KeyCode::Tab, KeyCode::Tab, KeyCode::Tab, KeyCode::E}), "YesNoYesYes");
    EXPECT_EQ(gameKeys, std::vector<KeyCode>{KeyCode::E});
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["Yes"], 1);
    // Shown again with other contents, the default has the focus again.
    scope.FocusDefault();
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Focused(), "No");

    // Escape presses the cancel button, and only that; without one it does nothing at all.
    Key(KeyCode::Escape);
    EXPECT_EQ(clicks["No"], 1);
    scope.cancelControl = nullptr;
    Key(KeyCode::Escape);
    EXPECT_EQ(clicks["No"], 1);
    EXPECT_EQ(gameKeys, std::vector<KeyCode>{KeyCode::E});

    // Closed (its group holds input back at once as it fades out): the focus is back where it was.
    group.interactable = false;
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Focused(), "B");
    (void)yes;
}

TEST_F(FocusRingTest, TheFrameIsDrawnLastAroundTheFocusedControlAndNotAtAllWhenHidden)
{
    // A top-level object made after the ring must not cover the frame.
    Ring();
    scene.CreateObject("Late").AddComponent<Engine::Image>();
    const auto bands = [&] {
        scene.RunFrame(1.0 / 60);
        std::vector<Engine::Rect> drawn;
        bool afterLast = false;
        Engine::DrawOrder::Visit(
            scene,
            [&](const Engine::Image& image, float alpha) {
                if (Engine::FocusRing::IsBand(image)) {
                    const Engine::Rect& r = image.Object().WorldRect();
                    if (alpha * image.color.a > 0 && r.width > 0 && r.height > 0)
                        drawn.push_back(r);
                } else {
                    afterLast = !drawn.empty();
                }
            },
            [](const Engine::Label&, float) {});
        EXPECT_FALSE(afterLast) << "something was drawn over the frame";
        return drawn;
    };
    EXPECT_TRUE(bands().empty());
    Key(KeyCode::Tab);
    const std::vector<Engine::Rect> around = bands();
    ASSERT_EQ(around.size(), 8U);
    // A's rectangle is 100,100 150x100; the frame lies outside it, touching it, on all sides.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Engine::Rect& r : around) {
        EXPECT_FALSE(r.x < 250 && r.x + r.width > 100 && r.y < 200 && r.y + r.height > 100) << "a band covers the control";
        left = std::min(left, r.x), top = std::min(top, r.y);
        right = std::max(right, r.x + r.width), bottom = std::max(bottom, r.y + r.height);
    }
    const float band = Ring().bandWidth;
    EXPECT_FLOAT_EQ(left, 100 - 2 * band);
    EXPECT_FLOAT_EQ(top, 100 - 2 * band);
    EXPECT_FLOAT_EQ(right, 250 + 2 * band);
    EXPECT_FLOAT_EQ(bottom, 200 + 2 * band);
    Key(KeyCode::A);
    EXPECT_TRUE(bands().empty());
}

}  // namespace
