// The keyboard focus over a screen's controls: reading order for Tab, the nearest control for
// the arrows, Return pressing the focused one, and nothing focused that a touch could not reach.

#include <gtest/gtest.h>

#include <map>

#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/backend/tui/FocusNavigator.h"

namespace {

using Engine::FocusNavigator;
using Step = Engine::FocusNavigator::Step;

class FocusNavigatorTest : public ::testing::Test {
protected:
    // Four buttons in two rows, made in an order unlike their places:
    //   A B
    //   C D
    void SetUp() override
    {
        for (const auto& [name, x, y] : {std::tuple{"D", 300.f, 300.f}, std::tuple{"A", 100.f, 100.f}, std::tuple{"C", 100.f, 300.f},
                                         std::tuple{"B", 300.f, 100.f}}) {
            auto& object = scene.CreateObject(name);
            object.Layout() = Engine::RectLayout::At({0, 0}, {150, 100}, {x, y});
            object.AddComponent<Engine::Image>();
            object.AddComponent<Engine::Button>().OnClicked.Subscribe([this, n = std::string(name)] { ++clicks[n]; });
        }
        scene.Flush();
        scene.UpdateLayout();
    }
    std::string Focused()
    {
        const Engine::Control* control = focus.Focused(scene);
        return control ? control->Object().Name() : "";
    }

    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    FocusNavigator focus;
    std::map<std::string, int> clicks;
};

TEST_F(FocusNavigatorTest, TabGoesInReadingOrderAndWrapsAround)
{
    EXPECT_EQ(Focused(), "");
    std::string order;
    for (int i = 0; i < 5; ++i) {
        focus.Move(scene, Step::Next);
        order += Focused();
    }
    EXPECT_EQ(order, "ABCDA");
    focus.Move(scene, Step::Previous);
    EXPECT_EQ(Focused(), "D");
}

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestControlThatWay)
{
    focus.Move(scene, Step::Right);
    ASSERT_EQ(Focused(), "A");
    struct Case {
        Step step;
        const char* to;
    };
    for (const Case& c : {Case{Step::Right, "B"}, Case{Step::Right, "B"}, Case{Step::Down, "D"}, Case{Step::Left, "C"}, Case{Step::Up, "A"},
                          Case{Step::Up, "A"}}) {
        focus.Move(scene, c.step);
        EXPECT_EQ(Focused(), c.to);
    }
}

TEST_F(FocusNavigatorTest, ReturnPressesTheFocusedControlOnlyWhileTheFocusShows)
{
    EXPECT_FALSE(focus.Press(scene));
    focus.Move(scene, Step::Next);
    focus.Move(scene, Step::Next);
    EXPECT_TRUE(focus.Press(scene));
    EXPECT_EQ(clicks["B"], 1);
    focus.Hide();
    EXPECT_FALSE(focus.Press(scene));
    EXPECT_EQ(clicks["B"], 1);
    // Shown again, the focus is where it was.
    focus.Move(scene, Step::Next);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusNavigatorTest, ControlsThatCannotBeReachedAreNeverFocused)
{
    scene.FindObject("B")->SetActive(false);
    scene.FindObject("C")->GetComponent<Engine::Button>()->interactable = false;
    std::string order;
    for (int i = 0; i < 3; ++i) {
        focus.Move(scene, Step::Next);
        order += Focused();
    }
    EXPECT_EQ(order, "ADA");
    // The focused control going away leaves nothing focused, and the next move starts over.
    scene.FindObject("A")->SetActive(false);
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(focus.Press(scene));
    focus.Move(scene, Step::Next);
    EXPECT_EQ(Focused(), "D");
}

}  // namespace
