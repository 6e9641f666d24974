// Panel fades: a panel takes touches only once fully shown, stops the moment it starts to hide,
// and a Show or Hide interrupting the other cancels the other's end step.

#include <gtest/gtest.h>

#include "game/Common/UI/UIPanel.h"
#include "game/Common/UI/ShellTestScene.h"
#include "engine/UI/InputRouter.h"

namespace {

using Keyloom::Common::UI::UIPanel;

// Starts each test from a fully hidden panel: transparent, not blocking raycasts and inactive,
// with one frame run so that this has settled before the first Show.
class UIPanelTest : public KeyloomTests::ShellFixture {
protected:
    Engine::SceneObject& object = scene.CreateObject("Panel");
    Engine::PanelGroup& group = object.AddComponent<Engine::PanelGroup>();
    UIPanel& panel = object.AddComponent<UIPanel>();
    Engine::Button& button = MakeButton("Inside", &object);

    UIPanelTest()
    {
        object.Layout() = Engine::RectLayout::Stretch();
        group.alpha = 0;
        group.blocksRaycasts = false;
        object.SetActive(false);
        Frames(1);
    }
    // Asks the input router about a button inside the panel, so the tests see what a touch would
    // meet, not just the group's flag.
    bool Touchable() { return Engine::InputRouter::Of(scene).IsReachable(button); }
};

TEST_F(UIPanelTest, ShowFadesInAndTakesTouchesOnlyAtTheEnd)
{
    panel.Show(0.3f);
    Frames(15);
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_GT(group.alpha, 0.f);
    EXPECT_LT(group.alpha, 1.f);
    EXPECT_FALSE(Touchable()) << "halfway through the fade";
    Frames(20);
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    EXPECT_TRUE(Touchable());
}

TEST_F(UIPanelTest, HideInterruptedByShowEndsShownAndActive)
{
    panel.Show(0);
    Frames(1);
    panel.Hide(0.3f);
    // No frame runs between Hide and this check, so Hide itself has to block touches, before the
    // fade's first step.
    EXPECT_FALSE(Touchable()) << "from the first moment of Hide";
    Frames(10);
    panel.Show(0.3f);
    Frames(40);
    EXPECT_TRUE(object.IsActiveSelf()) << "the pending deactivation was cancelled";
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    EXPECT_TRUE(Touchable());
}

TEST_F(UIPanelTest, ShowInterruptedByHideEndsInactiveAndNeverTouchable)
{
    panel.Show(0.3f);
    Frames(10);
    panel.Hide(0.3f);
    // Looks after every frame because the final state is not enough: a leftover end step of Show
    // could make the panel touchable for a while before Hide finishes.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_FALSE(group.blocksRaycasts) << "the interrupted Show's end step ran";
    }
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_FLOAT_EQ(group.alpha, 0.f);
}

TEST_F(UIPanelTest, ZeroDurationSwitchesAtOnce)
{
    // No frames run in this test, so the end state has to be set inside the Show and Hide calls
    // themselves.
    panel.Show(0);
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    EXPECT_TRUE(group.blocksRaycasts);
    panel.Hide(0);
    EXPECT_FALSE(object.IsActiveSelf());
}

}  // namespace
