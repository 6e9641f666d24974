/*
 * Runs tweens on a live scene and checks what they leave in a panel group's alpha or an object's
 * position. A tween is started through the scene's Tweens() and moves on only when the scene runs
 * a frame, so each test starts one, runs a counted number of frames and then reads the target.
 * Completion callbacks set local counters or flags, which show whether and when a tween ended. The
 * last test needs no scene and evaluates the easing curves directly.
 */
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/UI/PanelGroup.h"

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The three members build on one another, so their order matters: the object comes from the
    // scene and the group from the object.
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    Engine::SceneObject& object = scene.CreateObject("panel");
    Engine::PanelGroup& group = object.AddComponent<Engine::PanelGroup>();

    void Frames(int n, double dt = 0.05)
    {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(dt);
    }
};

TEST_F(TweenTest, FadeReachesItsEndValueAndCallsBackOnce)
{
    group.alpha = 0;
    int completed = 0;
    scene.Tweens().Fade(group, 1, 0.3f).SetEase(Engine::Ease::Linear).OnComplete([&] { ++completed; });
    Frames(3);  // 0.15 s
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
    // Thirteen frames make 0.65 s, more than twice the duration, so a callback that ran again
    // after the end would be counted.
    Frames(10);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scene.Tweens().Count(), 0u);
}

// At 60 frames a second a tween ends in the frame that reaches its delay plus its duration, though
// the frame times are summed in single precision.
TEST_F(TweenTest, TweensAtSixtyFramesASecondEndInTheFrameThatReachesTheirEnd)
{
    struct Case {
        float delay;
        float duration;
        int frames;
    };
    // The expected count is delay plus duration, times 60: 2 s and 2 s give 240 frames, 0.1 s and
    // 0.2 s give 18. A rounding error in the summed time would show as one frame too many or too
    // few.
    for (const Case c : {Case{0, 0.3f, 18}, Case{2, 2, 240}, Case{0, 1, 60}, Case{0.1f, 0.2f, 18}, Case{0, 0.05f, 3}}) {
        Engine::Scene local{[](Engine::LogSeverity, const std::string&) {}};
        auto& target = local.CreateObject("panel").AddComponent<Engine::PanelGroup>();
        local.RunFrame(1.0 / 60);
        bool done = false;
        local.Tweens().Fade(target, 0, c.duration).SetDelay(c.delay).OnComplete([&] { done = true; });
        int frames = 0;
        // The limit ends the loop if the callback never comes; the longest case needs 240 frames.
        while (!done && frames < 1000) {
            local.RunFrame(1.0 / 60);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.delay << " s then " << c.duration << " s";
    }
}

TEST_F(TweenTest, SlideWaitsForItsDelayAndRunsOnGameTime)
{
    object.Layout().anchoredPosition = {0, 0};
    scene.Tweens().Slide(object, {100, -50}, 0.2f).SetDelay(0.1f).SetEase(Engine::Ease::Linear);
    Frames(2);  // exactly the delay
    EXPECT_EQ(object.Layout().anchoredPosition, (Engine::Vec2{0, 0}));
    scene.GetClock().SetTimeScale(0);
    // Ten frames are 0.5 s of real time, longer than the whole slide, so a tween that ignored the
    // time scale would have arrived by now.
    Frames(10);
    EXPECT_EQ(object.Layout().anchoredPosition, (Engine::Vec2{0, 0})) << "frozen at time scale 0";
    scene.GetClock().SetTimeScale(1);
    // The slide needs four frames of 0.05 s, and the fifth is spare. The comparison after it is
    // exact, so the end value itself has to be written.
    Frames(5);
    EXPECT_EQ(object.Layout().anchoredPosition, (Engine::Vec2{100, -50}));
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallback)
{
    group.alpha = 1;
    bool completed = false;
    scene.Tweens().Fade(group, 0, 1.0f).SetEase(Engine::Ease::Linear).OnComplete([&] { completed = true; });
    Frames(4);
    const float midway = group.alpha;
    EXPECT_EQ(scene.Tweens().Kill(group), 1);
    Frames(40);
    EXPECT_FLOAT_EQ(group.alpha, midway);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(scene.Tweens().IsTweening(group));
}

TEST_F(TweenTest, TargetDestroyedMidwayEndsTheTweenSilently)
{
    bool completed = false;
    scene.Tweens().Fade(group, 0, 1.0f).OnComplete([&] { completed = true; });
    Frames(2);
    scene.Destroy(object);
    Frames(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(scene.Tweens().Count(), 0u);
}

TEST_F(TweenTest, CallbackMayStartTheNextTween)
{
    group.alpha = 0;
    // The callback runs in the middle of a frame and starts a tween on the very group whose tween
    // has just ended. The final 0.25 shows that the old tween's end neither removes the new one
    // nor overwrites its result.
    scene.Tweens().Fade(group, 1, 0.1f).OnComplete([&] { scene.Tweens().Fade(group, 0.25f, 0.1f); });
    Frames(10);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
}

// Instant tweens reach their end value in the next frame at 60 frames a second, after their delay,
// with their callback; a tween started before the switch keeps its own time.
TEST_F(TweenTest, InstantTweensEndInTheNextFrameAfterTheirDelay)
{
    object.Layout().anchoredPosition = {0, 0};
    group.alpha = 1;
    scene.Tweens().Slide(object, {0, 300}, 2);
    scene.Tweens().SetInstant(true);
    int faded = 0;
    scene.Tweens().Fade(group, 0, 0.3f).OnComplete([&] { ++faded; });
    scene.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_EQ(faded, 1);
    EXPECT_LT(object.Layout().anchoredPosition.y, 300) << "the earlier slide still runs its course";

    bool late = false;
    scene.Tweens().Fade(group, 1, 0.3f).SetDelay(0.5f).OnComplete([&] { late = true; });
    // The delay of 0.5 s is 30 frames, so the tween must still be waiting after 29 and be done
    // after one more, with nothing of its 0.3 s duration left to run.
    Frames(29, 1.0 / 60);
    EXPECT_FALSE(late);
    Frames(1, 1.0 / 60);
    EXPECT_TRUE(late);
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Walks the enum by number, so it covers every curve only while the values have no gaps and
    // OutElastic stays the last.
    for (int e = 0; e <= static_cast<int>(Engine::Ease::OutElastic); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Engine::Evaluate(static_cast<Engine::Ease>(e), 0), 0);
        EXPECT_FLOAT_EQ(Engine::Evaluate(static_cast<Engine::Ease>(e), 1), 1);
    }
    EXPECT_FLOAT_EQ(Engine::Evaluate(Engine::Ease::Linear, 0.25f), 0.25f);
    EXPECT_GT(Engine::Evaluate(Engine::Ease::OutQuad, 0.25f), 0.25f);
    EXPECT_LT(Engine::Evaluate(Engine::Ease::InQuad, 0.25f), 0.25f);
}

}  // namespace
