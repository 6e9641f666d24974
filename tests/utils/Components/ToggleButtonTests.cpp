// ToggleButton: the state it starts in, the order of its events over clicks (the click that turns
// it off raises onEvent), taking over its button's click, and its faces following the state.

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "utils/Runtime/Components/ToggleButton.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel::Utils::Tests {
namespace {

// Drives a ToggleButton through simulated touches and reads back its state, its events and the
// faces it switches. Both listeners of the fixture append to one string, so a test sees the order
// of the events as well as their number. Fields such as stateOnCreated are set first and a frame
// is run next, because the starting state is applied in that first frame; clicks come after it.
class ToggleButtonTest : public ComponentScene {
protected:
    ToggleButtonTest()
    {
        object.Layout() = Engine::RectLayout::At({0, 0}, {200, 100});
        image = &object.AddComponent<Engine::Image>();
        button = &object.AddComponent<Engine::Button>();
        toggle = &object.AddComponent<ToggleButton>();
        toggle->onEvent.AddListener([this] { heard += "on "; });
        toggle->offEvent.AddListener([this] { heard += "off "; });
    }

    void Click()
    {
        Touch({100, 50});
        Frames(1);
    }

    Engine::SceneObject& object = scene.CreateObject("Mute");
    Engine::Image* image;
    Engine::Button* button;
    ToggleButton* toggle;
    std::string heard;
};

// Three clicks end in the opposite of the starting state. In "created on" the creation state
// overrules SetState(false), so the toggle starts on and the clicks leave on, off and on again:
// "on off on ", ending in false.
TEST_F(ToggleButtonTest, EachClickRaisesTheEventOfTheStateItLeaves)
{
    const struct {
        const char* name;
        ActiveState onCreated;
        bool stateBefore;
        std::string events;
        bool stateAfter;
    } cases[] = {
        {"created on", ActiveState::On, false, "on off on ", false},
        {"created off", ActiveState::Off, true, "off on off ", true},
        {"unchanged, was on", ActiveState::DontChange, true, "on off on ", false},
        {"unchanged, was off", ActiveState::DontChange, false, "off on off ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& other = scene.CreateObject(c.name);
        // The rectangle covers y 200 to 300, so the touch at (100, 250) lands in its middle and
        // misses the fixture's own button at y 0 to 100.
        other.Layout() = Engine::RectLayout::At({0, 0}, {200, 100}, {0, 200});
        other.AddComponent<Engine::Button>();
        auto& t = other.AddComponent<ToggleButton>();
        t.stateOnCreated = c.onCreated;
        t.SetState(c.stateBefore);
        std::string events;
        t.onEvent.AddListener([&] { events += "on "; });
        t.offEvent.AddListener([&] { events += "off "; });
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            Touch({100, 250});
            Frames(1);
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(t.State(), c.stateAfter);
        // The next case uses the same place on the screen, and the listeners refer to this round's
        // events string, so the object has to go before the round ends.
        scene.DestroyImmediate(other);
    }
}

TEST_F(ToggleButtonTest, TakesOverTheClickOfItsButton)
{
    int earlier = 0;
    // Subscribed before the first frame, so it is already there when the toggle takes the click
    // over.
    button->OnClicked.Subscribe([&] { ++earlier; });
    toggle->stateOnCreated = ActiveState::On;
    Frames(1);
    Click();
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(heard, "on ");
    EXPECT_FALSE(toggle->State());
}

TEST_F(ToggleButtonTest, SetStateRaisesNothing)
{
    Frames(1);
    toggle->SetState(true);
    toggle->SetState(false);
    EXPECT_EQ(heard, "");
    Click();
    EXPECT_EQ(heard, "off ");
}

TEST_F(ToggleButtonTest, FacesFollowTheStateWhenBothOfAPairAreSet)
{
    auto& onFace = object.CreateChild("Sound");
    auto& offFace = object.CreateChild("Muted");
    toggle->onIcon = "icons/sound.png";
    toggle->offIcon = "icons/muted.png";
    toggle->onObject = &onFace;
    toggle->offObject = &offFace;
    toggle->stateOnCreated = ActiveState::On;
    Frames(1);
    EXPECT_EQ(image->picture, "icons/sound.png");
    EXPECT_TRUE(onFace.IsActiveSelf());
    EXPECT_FALSE(offFace.IsActiveSelf());
    Click();
    Frames(1);
    EXPECT_EQ(image->picture, "icons/muted.png");
    EXPECT_FALSE(onFace.IsActiveSelf());
    EXPECT_TRUE(offFace.IsActiveSelf());

    // Leaves half a pair on both faces. The toggle is off here and the click turns it on; with
    // whole pairs the picture would become icons/sound.png and onFace would be active.
    toggle->onIcon.clear();
    toggle->offObject = {};
    image->picture = "designer.png";
    Click();
    Frames(1);
    EXPECT_EQ(image->picture, "designer.png") << "one icon alone changes nothing";
    EXPECT_FALSE(onFace.IsActiveSelf()) << "one object alone changes nothing";
}

TEST_F(ToggleButtonTest, ItsButtonTellsScreenReadersTheState)
{
    EXPECT_FALSE(button->AccessiblePressed().has_value()) << "a plain button is no switch";
    toggle->stateOnCreated = ActiveState::On;
    Frames(1);
    EXPECT_EQ(button->AccessiblePressed(), true);
    Click();
    // The pressed state is now an explicit false, which differs from the missing value before the
    // first frame.
    Frames(1);
    EXPECT_EQ(button->AccessiblePressed(), false);
}

TEST_F(ToggleButtonTest, AStateOutOfRangeIsAnErrorOfTheCreationHook)
{
    toggle->stateOnCreated = static_cast<ActiveState>(7);
    Frames(1);
    ASSERT_EQ(sceneErrors.size(), 1u);
    EXPECT_NE(sceneErrors[0].find("stateOnCreated"), std::string::npos);
}

TEST_F(ToggleButtonTest, AListenerMayDestroyTheButton)
{
    toggle->onEvent.AddListener([this] { scene.DestroyImmediate(object); });
    // The click has to leave the on state, or the destroying listener would not run. Afterwards
    // object and the component pointers dangle, hence the lookup by name.
    toggle->SetState(true);
    Frames(1);
    Click();
    EXPECT_EQ(scene.FindObject("Mute"), nullptr);
    EXPECT_TRUE(sceneErrors.empty());
}

TEST_F(ToggleButtonTest, WithoutAButtonItSaysSo)
{
    auto& plain = scene.CreateObject("Plain").AddComponent<ToggleButton>();
    Frames(1);
    EXPECT_EQ(Logged("has no button"), 1u);
    plain.Click();
    EXPECT_TRUE(plain.State());
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
