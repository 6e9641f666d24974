// The components that move, turn, pulse or reorder objects, and the ones that set an animator's
// boolean or place a scroll bar's handle, with the scene running frames of 0.125 s.

#include "engine/UI/Animator.h"
#include "utils/Runtime/Components/AnimationBoolSetter.h"
#include "utils/Runtime/Components/ConstantRotation.h"
#include "utils/Runtime/Components/PositionFollower.h"
#include "utils/Runtime/Components/RotationShakeParams.h"
#include "utils/Runtime/Components/ScaleOscillator.h"
#include "utils/Runtime/Components/ScrollbarHandleFixer.h"
#include "utils/Runtime/Components/SiblingIndexSetter.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using Engine::Vec2;

// Runs the scene in steps of 0.125 s and compares an object's scale, rotation, position or place
// among its siblings with values worked out by hand. Most tests add one component, set its fields
// and then run frames, since the components do their work inside the frame. Others call a
// component's method directly and check the effect at once or after the next frame. Several go on
// to disable the component or destroy what it refers to, to see what state it leaves behind.
class MotionTest : public ComponentScene {
protected:
    Engine::SceneObject& object = scene.CreateObject("Moving");
};

TEST_F(MotionTest, ScaleOscillatesAboutTheScaleItWasEnabledWith)
{
    // Different x and y scales show that the swing is added to each side and not multiplied in.
    object.Layout().scale = {2, 3};
    auto& pulse = object.AddComponent<ScaleOscillator>();
    pulse.amplitude = 0.5f;
    pulse.frequency = 2;
    pulse.offset = 0.25f;
    for (int i = 1; i <= 6; ++i) {
        Frames(1);
        // The swing is amplitude times the sine of (time + offset) times frequency. In the first
        // frame that is 0.5 * sin((0.125 + 0.25) * 2), about 0.34, so the scale becomes about
        // {2.34, 3.34}.
        const float s = 0.5f * std::sin((0.125f * static_cast<float>(i) + 0.25f) * 2);
        EXPECT_NEAR(object.Layout().scale.x, 2 + s, 1e-5f) << i;
        EXPECT_NEAR(object.Layout().scale.y, 3 + s, 1e-5f) << i;
    }
    pulse.SetEnabled(false);
    EXPECT_EQ(object.Layout().scale, (Vec2{2, 3}));

    // The new scale is set while the component is disabled, so enabling it must take {1, 1} as the
    // base in place of the earlier {2, 3}.
    object.Layout().scale = {1, 1};
    pulse.randomOffset = true;
    pulse.SetEnabled(true);
    EXPECT_GE(pulse.offset, -3.14f);
    EXPECT_LE(pulse.offset, 3.14f);
    scene.GetClock().SetTimeScale(0);
    // One frame runs before the scale is noted, because the scale may still change in the first
    // frame after enabling.
    Frames(1);
    const Vec2 frozen = object.Layout().scale;
    Frames(3);
    EXPECT_EQ(object.Layout().scale, frozen) << "game time stands still";
    // Deactivating the object has to put the base scale back just as disabling the component does.
    object.SetActive(false);
    EXPECT_EQ(object.Layout().scale, (Vec2{1, 1}));
}

TEST_F(MotionTest, ConstantRotationTurnsByGameTimeAndStaysWithinATurn)
{
    auto& spin = object.AddComponent<ConstantRotation>();
    spin.degreesPerSecond = {30, 40, 90};
    // Four frames make 0.5 s, so 90 degrees a second gives 45. The x and y rates leave this flat
    // rotation untouched.
    Frames(4);
    EXPECT_NEAR(object.Layout().rotation, 45, 1e-4f);
    Frames(36);  // 5 s in all
    // 5 s at 90 degrees a second is 450, which is kept as 450 - 360 = 90.
    EXPECT_NEAR(object.Layout().rotation, 90, 1e-3f);
    spin.degreesPerSecond = {0, 0, -360};
    // Two frames at -360 degrees a second take off the remaining 90.
    Frames(2);
    EXPECT_NEAR(object.Layout().rotation, 0, 1e-3f);
    // An infinite rate makes an infinite step, which must not get into the stored rotation, as no
    // later frame could bring it back to a finite one.
    spin.degreesPerSecond.z = std::numeric_limits<float>::infinity();
    Frames(1);
    EXPECT_TRUE(std::isfinite(object.Layout().rotation));
}

TEST_F(MotionTest, PositionFollowerKeepsItsPivotAtTheOffsetFromTheFollowedOne)
{
    auto& key = scene.CreateObject("Key");
    key.Layout() = Engine::RectLayout::At({0, 0}, {100, 100}, {200, 300});
    auto& panel = scene.CreateObject("Panel");
    // The inset parent, the anchor at {1, 1} and the off-centre pivot make the hint's anchored
    // position differ from its place in the scene, so copying the key's position across would
    // fail.
    panel.Layout() = Engine::RectLayout::Stretch(50, 80, 0, 0);
    auto& hint = panel.CreateChild("Hint");
    hint.Layout() = Engine::RectLayout::At({1, 1}, {40, 20});
    hint.Layout().pivot = {0.5f, 1};
    auto& follower = hint.AddComponent<PositionFollower>();
    follower.followedObject = &key;
    follower.offset = {10, -60, 5};
    Frames(2);
    auto pivotOf = [](const Engine::SceneObject& o) { return PositionFollower::PivotPoint(o); };
    EXPECT_EQ(pivotOf(key), (Vec2{200, 300}));
    // 200 + 10 and 300 - 60; the offset's third part, 5, has no effect on the flat point.
    EXPECT_EQ(pivotOf(hint), (Vec2{210, 240}));

    key.Layout().anchoredPosition = {500, 900};
    Frames(2);
    EXPECT_EQ(pivotOf(hint), (Vec2{510, 840}));

    // Once the followed object is destroyed, the follower must leave the hint at its last place.
    scene.DestroyImmediate(key);
    Frames(2);
    EXPECT_EQ(pivotOf(hint), (Vec2{510, 840}));
}

// The setter sits on D, which starts last at index 3. Index 2 puts it before C, while -1 and 99
// are held to the first and last places.
TEST_F(MotionTest, SiblingIndexSetterMovesTheObjectAmongItsSiblings)
{
    const struct {
        int index;
        const char* order;
    } cases[] = {{0, "DABC"}, {2, "ABDC"}, {3, "ABCD"}, {-1, "DABC"}, {99, "ABCD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto& parent = scene.CreateObject("Parent");
        for (const char* name : {"A", "B", "C", "D"})
            parent.CreateChild(name);
        auto& setter = parent.Child(3).AddComponent<SiblingIndexSetter>();
        setter.desiredIndex = c.index;
        // Setting this after AddComponent is early enough, because the setter acts on it during
        // the frame that follows.
        setter.setOnCreated = true;
        Frames(1);
        std::string order;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i)
            order += parent.Child(i).Name();
        EXPECT_EQ(order, c.order);
        scene.DestroyImmediate(parent);
    }
}

TEST_F(MotionTest, SiblingIndexSetterWaitsForACallWithoutSetOnCreated)
{
    auto& first = object.CreateChild("First");
    auto& last = object.CreateChild("Last");
    auto& setter = last.AddComponent<SiblingIndexSetter>();
    Frames(1);
    EXPECT_EQ(last.SiblingIndex(), 1u);
    setter.SetIndex();
    EXPECT_EQ(last.SiblingIndex(), 0u);
    EXPECT_EQ(first.SiblingIndex(), 1u);
}

TEST_F(MotionTest, ScrollbarHandleFixerPlacesTheHandleAlongTheRightEdge)
{
    object.Layout() = Engine::RectLayout::At({0, 0}, {400, 1000});
    auto& handle = object.CreateChild("Handle");
    // A stray position that the fixer has to replace; if it stayed, the rectangle below would be
    // shifted by it.
    handle.Layout().anchoredPosition = {123, -45};
    handle.AddComponent<ScrollbarHandleFixer>();
    Frames(1);
    EXPECT_EQ(handle.WorldRect(), (Engine::Rect{310, -10, 100, 1020}));

    auto& other = object.CreateChild("Other");
    auto& fixer = other.AddComponent<ScrollbarHandleFixer>();
    fixer.pivot = {0, 1};
    fixer.offsetMin = {5, 20};
    fixer.offsetMax = {-5, -20};
    Frames(1);
    // The corners are moved inwards from 320 to 400 across and 0 to 1000 along: 320 + 5 = 325 and
    // 400 - 5 = 395 leave a width of 70, and 20 to 980 a height of 960.
    EXPECT_EQ(other.WorldRect(), (Engine::Rect{325, 20, 70, 960})) << "the pivot does not move the corners";
}

TEST_F(MotionTest, AnimationBoolSetterDrivesItsAnimator)
{
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.states = {{"Closed", {}, 1}, {"Open", {}, 1}};
    // IsOpen alone drives both changes, to Open when it is true and back to Closed when it is
    // false.
    animator.transitions = {{"", "Open", "", "IsOpen", true}, {"Open", "Closed", "", "IsOpen", false}};
    auto& setter = object.AddComponent<AnimationBoolSetter>();
    setter.booleanName = "IsOpen";
    Frames(1);
    setter.SetValue(true);
    // The boolean is set at once, but the state is read after another frame because transitions
    // are taken while the scene runs.
    EXPECT_TRUE(animator.GetBool(Engine::Animator::StringToHash("IsOpen")));
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    setter.SetValue(false);
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");

    auto& elsewhere = scene.CreateObject("Drawer").AddComponent<AnimationBoolSetter>();
    elsewhere.booleanName = "IsOpen";
    elsewhere.SetValue(true);  // no animator: nothing to drive
    // With the animator assigned by hand the setter can drive one on another object. IsOpen was
    // left false above, so finding it true shows that it was set again.
    elsewhere.animator = &animator;
    elsewhere.SetValue(true);
    EXPECT_TRUE(animator.GetBool(Engine::Animator::StringToHash("IsOpen")));
}

TEST_F(MotionTest, RotationShakeParamsShakeAboutTheScreenAxisAndSettle)
{
    const RotationShakeParams defaults;
    const Engine::Shake::Settings settings = defaults.ToSettings();
    EXPECT_EQ(settings.duration, 1);
    EXPECT_EQ(settings.strength, 1);
    EXPECT_EQ(settings.vibrato, 10);
    EXPECT_EQ(settings.randomness, 90);
    EXPECT_TRUE(settings.fadeOut);

    RotationShakeParams params;
    params.strength = {0, 0, 15};
    params.duration = 0.5f;
    params.randomness = 0;  // straight back each time, so the largest swing sampled is known
    // A starting rotation other than 0 shows that the shake swings about the object's own angle
    // and returns to it.
    object.Layout().rotation = 30;
    params.Shake(object);
    float furthest = 0;
    // Four frames of 0.125 s are exactly the 0.5 s duration, so the shake has ended by the checks
    // below, back at 30 and with no tween left running.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        furthest = std::max(furthest, std::fabs(object.Layout().rotation - 30));
    }
    EXPECT_NEAR(furthest, 9, 1e-3f) << "the third of five swings, faded to 3/5 of 15";
    EXPECT_NEAR(object.Layout().rotation, 30, 1e-4f);
    EXPECT_EQ(scene.Tweens().Count(), 0u);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
