// The animation controller: clips sampled as data, triggers consumed by the transition they fire,
// booleans that hold a state, and a normalised time set from outside with the clock stopped.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Core/Scene.h"
#include "engine/UI/Animator.h"
#include "engine/UI/AnimationClip.h"
#include "engine/UI/PanelGroup.h"

namespace {

using Engine::AnimationClip;
using Engine::Animator;

// Only the first keyframe gives a scale, 2; the last one leaves it out and so gets the default of
// 1. With a duration of 0 both keyframes fall on time 0, so the fixture passes equal opacities for
// such clips.
AnimationClip Fade(const char* name, float duration, float from, float to)
{
    return AnimationClip::FromJson(nlohmann::json{{"name", name},
                                                  {"duration", duration},
                                                  {"keyframes", {{{"time", 0}, {"opacity", from}, {"scale", 2}}, {{"time", duration}, {"opacity", to}}}}});
}

TEST(AnimationClipTest, SamplesBetweenKeyframesAndHoldsOrLoopsAtTheEnd)
{
    AnimationClip clip = Fade("Fade", 2, 0, 1);
    // One second is half of the clip, so opacity is midway from 0 to 1 and scale midway from 2 to
    // the default 1.
    EXPECT_FLOAT_EQ(clip.Sample(1).opacity, 0.5f);
    EXPECT_FLOAT_EQ(clip.Sample(1).scale, 1.5f);
    EXPECT_FLOAT_EQ(clip.Sample(5).opacity, 1.f);
    EXPECT_FLOAT_EQ(clip.SampleNormalised(1).opacity, 1.f);
    clip.loop = true;
    // A looping clip wraps 2.5 s round its 2 s to 0.5 s, a quarter of the way.
    EXPECT_FLOAT_EQ(clip.Sample(2.5f).opacity, 0.25f);
    EXPECT_FLOAT_EQ(clip.SampleNormalised(1).opacity, 1.f) << "the normalised end is the end, not the start again";
}

TEST(AnimationClipTest, RefusesMalformedClips)
{
    using nlohmann::json;
    // Among the refused input are keyframes that go back in time, from 0.5 to 0.2, one that lies
    // beyond the duration, at 2 in a clip of 1 s, and an opacity of 3.
    for (const json& bad : {json::array(), json{{"name", ""}, {"keyframes", {{{"time", 0}}}}}, json{{"name", "A"}, {"keyframes", json::array()}},
                            json{{"name", "A"}, {"duration", 1}, {"keyframes", {{{"time", 0.5}}, {{"time", 0.2}}}}},
                            json{{"name", "A"}, {"duration", 1}, {"keyframes", {{{"time", 2}}}}},
                            json{{"name", "A"}, {"keyframes", {{{"time", 0}, {"opacity", 3}}}}},
                            json{{"name", "A"}, {"duration", -1}, {"keyframes", {{{"time", 0}}}}}})
        EXPECT_THROW(AnimationClip::FromJson(bad), std::invalid_argument) << bad.dump();
}

class AnimatorTest : public ::testing::Test {
protected:
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    Engine::SceneObject& object = scene.CreateObject("Piece");
    Animator& animator = object.AddComponent<Animator>();

    // The states and the layout are in place before the flush, after which the animator stands in
    // Covered, the first state added. The first transition names no source state and waits for the
    // trigger Unlock; the second leaves Covered while the boolean open is true.
    AnimatorTest()
    {
        object.Layout() = Engine::RectLayout::At({0.5f, 0.5f}, {100, 50});
        animator.states.push_back({"Covered", Fade("Covered", 0, 0, 0), 1});
        animator.states.push_back({"Unlock", Fade("Unlock", 1, 0, 1), 1});
        animator.states.push_back({"Shown", Fade("Shown", 0, 1, 1), 1});
        animator.transitions.push_back({"", "Unlock", "Unlock", "", true});
        animator.transitions.push_back({"Covered", "Shown", "", "open", true});
        scene.Flush();
    }
    // The fixture adds no PanelGroup of its own and the pointer is not checked, so this relies on
    // the animator having brought one.
    float Alpha() const { return object.GetComponent<Engine::PanelGroup>()->alpha; }
};

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndThePoseReachesTheObject)
{
    EXPECT_EQ(animator.CurrentStateName(), "Covered");
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    animator.SetTrigger(Animator::StringToHash("Unlock"));
    // A single call both takes the transition and moves the new clip on by the full 0.5 s, which
    // is why the opacity is already 0.5.
    animator.Advance(0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Unlock");
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(object.Layout().sizeDelta.x, 150.f) << "scale 1.5 of the size it was made with";
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Unlock"))) << "consumed";
    // The time played comes to 2.5 s in a clip of 1 s that does not loop, so the last pose holds
    // and the normalised time stops at 1.
    animator.Advance(2);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_FLOAT_EQ(animator.NormalisedTime(), 1.f);
}

TEST_F(AnimatorTest, ABooleanTransitionHoldsOnlyFromItsState)
{
    animator.SetBool("open", true);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Shown");
    // The boolean is still true at this point, so a transition that ignored its source state would
    // go straight back to Shown.
    animator.Play("Unlock");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Unlock") << "the boolean's transition starts from Covered only";
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeWithSpeedZeroStaysPut)
{
    ASSERT_TRUE(animator.Play("Unlock", 0.25f));
    // With speed 0 the ten seconds count for nothing, and the pose stays at a quarter of the fade,
    // opacity 0.25.
    animator.speed = 0;
    animator.Advance(10);
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    // An unknown name returns false and leaves the current state alone.
    EXPECT_FALSE(animator.Play("Missing"));
    EXPECT_EQ(animator.CurrentStateName(), "Unlock");
}

}  // namespace
