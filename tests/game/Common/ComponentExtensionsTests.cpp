#include "game/Common/Utils/ComponentExtensions.h"

#include "engine/Core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Keyloom::Common::Utils::ComponentExtensions;

class Owner : public Engine::Component {};

// Frames of 0.25 s, which binary floating point adds up exactly, so "the first frame at which at
// least the delay has passed" is one definite frame.
class InvokeDelayedTest : public ::testing::Test {
protected:
    static constexpr double frame = 0.25;

    void SetUp() override { scene.RunFrame(0); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(frame);
    }
    // Frames until the action has run, at most `maxFrames`; the number of frames it took.
    int FramesUntilCalled(int maxFrames = 400)
    {
        for (int i = 1; i <= maxFrames; ++i) {
            scene.RunFrame(frame);
            if (calls > 0)
                return i;
        }
        return -1;
    }

    std::vector<std::string> log;
    Engine::Scene scene{[this](Engine::LogSeverity, const std::string& line) { log.push_back(line); }};
    Engine::SceneObject& object = scene.CreateObject("owner");
    Owner& owner = object.AddComponent<Owner>();
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(InvokeDelayedTest, RunsOnceOnTheFirstFrameAtWhichTheDelayHasPassed)
{
    struct Case {
        float delay;
        float timeScale;
        int frame;  // the frame that calls the action
    };
    const Case cases[] = {
        {1.0f, 1.0f, 4},                    // 0.25 s frames: 1 s has passed after the 4th
        {0.5f, 1.0f, 2},  {0.3f, 1.0f, 2},  // 0.25 s is not yet 0.3 s
        {0.0f, 1.0f, 1},                    // no delay: the next frame
        {3.0f, 1.0f, 12}, {1.0f, 2.0f, 2},  // game time runs twice as fast
        {1.0f, 0.5f, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", time scale " << c.timeScale);
        calls = 0;
        scene.GetClock().SetTimeScale(c.timeScale);
        EXPECT_NE(ComponentExtensions::InvokeDelayed(owner, count, c.delay), 0u);
        EXPECT_EQ(calls, 0) << "never at once";
        EXPECT_EQ(FramesUntilCalled(), c.frame);
        Frames(20);
        EXPECT_EQ(calls, 1) << "once only";
        EXPECT_EQ(scene.Tasks().Count(), 0u) << "the task ends after the call";
    }
}

TEST_F(InvokeDelayedTest, StandsStillAtTimeScaleZero)
{
    ComponentExtensions::InvokeDelayed(owner, count, 1.0f);
    Frames(2);  // half of the delay
    scene.GetClock().SetTimeScale(0);
    Frames(400);
    EXPECT_EQ(calls, 0);
    scene.GetClock().SetTimeScale(1);
    EXPECT_EQ(FramesUntilCalled(), 2) << "the rest of the delay, on game time";
}

TEST_F(InvokeDelayedTest, IsDroppedForGoodWhenItsComponentGoesAway)
{
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object deactivated" : "component disabled");
        calls = 0;
        ComponentExtensions::InvokeDelayed(owner, count, 1.0f);
        Frames(2);
        wholeObject ? object.SetActive(false) : owner.SetEnabled(false);
        Frames(2);
        wholeObject ? object.SetActive(true) : owner.SetEnabled(true);
        Frames(40);
        EXPECT_EQ(calls, 0) << "coming back does not bring the call back";
    }

    // Destroyed: the component's memory goes at the end of the frame; the call never comes.
    ComponentExtensions::InvokeDelayed(owner, count, 1.0f);
    Frames(1);
    scene.Destroy(owner);
    Frames(40);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(InvokeDelayedTest, AComponentThatCannotOwnTasksDropsTheCallAtOnce)
{
    owner.SetEnabled(false);
    EXPECT_EQ(ComponentExtensions::InvokeDelayed(owner, count, 0.5f), 0u);
    owner.SetEnabled(true);
    Frames(40);
    EXPECT_EQ(calls, 0);
}

TEST_F(InvokeDelayedTest, AnEmptyActionIsIgnored)
{
    EXPECT_NE(ComponentExtensions::InvokeDelayed(owner, nullptr, 0.5f), 0u);
    Frames(4);
    EXPECT_EQ(scene.Tasks().Count(), 0u);
    EXPECT_TRUE(log.empty()) << "no error reaches the frame loop";
}

TEST_F(InvokeDelayedTest, TheActionMayDestroyItsOwnComponent)
{
    ComponentExtensions::InvokeDelayed(
        owner,
        [this] {
            ++calls;
            scene.Destroy(object);
        },
        0.5f);
    Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene.FindObject("owner"), nullptr);
}

}  // namespace
