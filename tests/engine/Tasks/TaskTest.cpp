/*
 * Runs coroutine tasks on a scene's frame loop and checks when they resume, when they are dropped
 * and what happens to their errors. A component starts a task with StartTask, which runs it up to
 * its first wait; after that RunFrame resumes it once the awaited frame, time or condition has
 * come. The fixture provides the scene, one owner and a log of what the scene reports. Task bodies
 * are mostly lambdas capturing locals by reference, so those locals and the lambda itself must
 * stay alive as long as the task can still be resumed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"

namespace {

using Engine::Task;

class Owner : public Engine::Component {};

// Runs frames until `done` holds; fails the test instead of hanging when a task never resumes.
class TaskTest : public ::testing::Test {
protected:
    // The order of these three members matters: the scene's callback writes to log, and owner is
    // created from the scene.
    std::vector<std::string> log;
    Engine::Scene scene{[this](Engine::LogSeverity, const std::string& line) { log.push_back(line); }};
    Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();

    // A frame of zero length takes the owner through the loop once without moving the clock, so
    // waits in the tests count from a clean start.
    void SetUp() override { scene.RunFrame(0); }
    void Frames(int n, double dt = 0.1)
    {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(dt);
    }
    // The condition is tested before each frame, so one that already holds runs no frame. The
    // assertion at the end leaves just this helper; the calling test goes on after it.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 1000)
    {
        for (int i = 0; i < maxFrames && !done(); ++i)
            scene.RunFrame(0.1);
        ASSERT_TRUE(done()) << "watchdog: the task never got there";
    }
};

// Does not end by itself; it stops when its owner drops it. The coroutine keeps the reference to
// ticks, so the counter must outlive the last resume, while seconds is copied into the coroutine.
Task CountSeconds(int& ticks, float seconds)
{
    while (true) {
        co_await Engine::WaitSeconds{seconds};
        ++ticks;
    }
}

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWait)
{
    int steps = 0;
    // The captures live in the lambda object, not in the coroutine, so body has to stay in scope
    // while the task runs.
    auto body = [&]() -> Task {
        ++steps;
        co_await Engine::WaitFrame{};
        ++steps;
    };
    // The first step has already run when StartTask returns.
    const auto id = owner.StartTask(body());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(scene.Tasks().IsRunning(id));
    RunUntil([&] { return steps == 2; });
    EXPECT_FALSE(scene.Tasks().IsRunning(id));
}

TEST_F(TaskTest, WaitSecondsFollowsScaledGameTime)
{
    int ticks = 0;
    owner.StartTask(CountSeconds(ticks, 1.0f));
    Frames(9);  // 0.9 s
    EXPECT_EQ(ticks, 0);
    // The clock passes 1.0 s in these two frames. Two are used so that the sum of many 0.1 steps
    // may round to either side.
    Frames(2);
    EXPECT_EQ(ticks, 1);

    scene.GetClock().SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(ticks, 1) << "time scale 0 freezes game-time waits";

    scene.GetClock().SetTimeScale(2);
    // About 0.1 s of the second wait had passed before the freeze. Five frames of 0.2 s bring it
    // to about 1.1 s, enough for one more tick and too little for a third.
    Frames(5);  // 0.5 s real = 1 s game
    EXPECT_EQ(ticks, 2);
}

// At 60 frames a second a wait resumes in the frame whose clock reaches its end, though the
// 32-bit seconds and the summed frame times each round a little to either side.
TEST_F(TaskTest, WaitsAtSixtyFramesASecondResumeInTheFrameThatReachesTheirEnd)
{
    struct Case {
        float seconds;
        int frames;
        bool realtime;
        double startAt;  // seconds of play before the wait begins
    };
    // The expected count is the wait times 60: 0.05 s is 3 frames and 0.05 / 0.3 s, a sixth of a
    // second, is 10. The case starting at 3600 s first plays 216000 frames, so its wait begins on
    // a clock that carries much more rounding.
    for (const Case c : {Case{0.05f, 3, false, 0}, Case{0.05f, 3, true, 0}, Case{1.f / 60, 1, false, 0}, Case{0.2f, 12, false, 0},
                         Case{0.5f, 30, false, 0}, Case{1.f, 60, false, 0}, Case{1.f, 60, true, 0}, Case{3.f, 180, false, 0},
                         Case{0.05f, 3, false, 3600}, Case{0.05f / 0.3f, 10, false, 0}}) {
        Engine::Scene local{[](Engine::LogSeverity, const std::string&) {}};
        auto& waiter = local.CreateObject("waiter").AddComponent<Owner>();
        for (int i = 0; i < static_cast<int>(c.startAt * 60); ++i)
            local.RunFrame(1.0 / 60);
        local.RunFrame(1.0 / 60);
        bool done = false;
        // Takes its values as parameters instead of captures, so they are kept in the coroutine
        // itself.
        auto body = [](bool& flag, float seconds, bool realtime) -> Task {
            if (realtime)
                co_await Engine::WaitSecondsRealtime{seconds};
            else
                co_await Engine::WaitSeconds{seconds};
            flag = true;
        };
        waiter.StartTask(body(done, c.seconds, c.realtime));
        int frames = 0;
        // The limit lies well above the longest case of 180 frames; a wait that does not resume
        // ends as a wrong count instead of a hang.
        while (!done && frames < 1000) {
            local.RunFrame(1.0 / 60);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.seconds << " s" << (c.realtime ? " of real time" : "") << " from " << c.startAt << " s";
    }
}

TEST_F(TaskTest, RealtimeWaitIgnoresTimeScale)
{
    bool done = false;
    auto body = [&]() -> Task {
        co_await Engine::WaitSecondsRealtime{0.5f};
        done = true;
    };
    scene.GetClock().SetTimeScale(0);
    owner.StartTask(body());
    // Half a second takes about five frames of 0.1 s, so ten leave room for rounding but not for a
    // stalled wait.
    RunUntil([&] { return done; }, 10);
}

TEST_F(TaskTest, WaitUntilChecksItsConditionEachFrame)
{
    bool open = false, passed = false;
    auto body = [&]() -> Task {
        co_await Engine::WaitUntil{[&] { return open; }};
        passed = true;
    };
    owner.StartTask(body());
    Frames(3);
    EXPECT_FALSE(passed);
    // Changing the flag resumes nothing by itself; the task goes on in the next frame, when the
    // condition is tested again.
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

TEST_F(TaskTest, AwaitedTasksRunInTheCallersSlotAndPassErrorsUp)
{
    std::vector<std::string> steps;
    // The name is taken by value because it is used again after the wait, when the temporary
    // string made at the call may be gone.
    auto inner = [&](std::string name) -> Task {
        steps.push_back(name + "-begin");
        co_await Engine::WaitSeconds{0.2f};
        steps.push_back(name + "-end");
    };
    auto failing = []() -> Task {
        co_await Engine::WaitFrame{};
        throw std::runtime_error("inner failed");
    };
    auto outer = [&]() -> Task {
        co_await inner("one");
        co_await inner("two");
        // The exception thrown in the awaited task surfaces at this co_await, so it can be caught
        // here like one from a plain call.
        try {
            co_await failing();
        } catch (const std::exception& e) {
            steps.push_back(e.what());
        }
    };
    owner.StartTask(outer());
    RunUntil([&] { return steps.size() == 5; });
    EXPECT_EQ(steps, (std::vector<std::string>{"one-begin", "one-end", "two-begin", "two-end", "inner failed"}));
    // An error caught by the awaiting task has not escaped and must not be logged.
    EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, DisabledOrDestroyedOwnerDropsItsTasksWithoutResuming)
{
    // Its destructor is the sign that the coroutine was freed: the loop below has no exit, so the
    // local can go away only with the coroutine frame.
    struct Probe {
        bool& destroyed;
        ~Probe() { destroyed = true; }
    };
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        auto& component = scene.CreateObject("o").AddComponent<Owner>();
        scene.RunFrame(0);
        int ticks = 0;
        bool localsDestroyed = false;
        auto body = [&]() -> Task {
            Probe probe{localsDestroyed};
            while (true) {
                co_await Engine::WaitFrame{};
                ++ticks;
            }
        };
        component.StartTask(body());
        Frames(2);
        const int before = ticks;
        if (destroy)
            scene.Destroy(component.Object());
        else
            component.SetEnabled(false);
        Frames(3);
        EXPECT_EQ(ticks, before);
        EXPECT_TRUE(localsDestroyed) << "the coroutine frame must be freed";
        // After Destroy the component must not be touched again, so the second half is for the
        // disabled case alone.
        if (!destroy) {
            component.SetEnabled(true);
            Frames(3);
            EXPECT_EQ(ticks, before) << "a dropped task does not come back";
            EXPECT_NE(component.StartTask(body()), 0u) << "an enabled owner can start tasks again";
            // The new task refers to locals of this loop pass and has to be gone before they are.
            component.StopAllTasks();
        }
    }
}

TEST_F(TaskTest, TaskMayStopItselfOrEverything)
{
    int after = 0;
    Engine::TaskId self = 0;
    auto stopsItself = [&]() -> Task {
        // This wait lets StartTask return and self receive the id before it is used.
        co_await Engine::WaitFrame{};
        owner.StopTask(self);
        co_await Engine::WaitFrame{};
        ++after;
    };
    self = owner.StartTask(stopsItself());
    int other = 0;
    auto stopsAll = [&]() -> Task {
        co_await Engine::WaitFrame{};
        // Covers the calling task as well: it runs on to its next wait and is not resumed from
        // there.
        owner.StopAllTasks();
        co_await Engine::WaitFrame{};
        ++other;
    };
    owner.StartTask(stopsAll());
    Frames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(scene.Tasks().Count(), 0u);
}

TEST_F(TaskTest, AnEscapingErrorEndsOnlyThatTaskAndIsLogged)
{
    int ticks = 0;
    owner.StartTask(CountSeconds(ticks, 0.05f));
    auto bad = []() -> Task {
        co_await Engine::WaitFrame{};
        throw std::runtime_error("task exploded");
    };
    owner.StartTask(bad());
    Frames(3);
    // Frames are 0.1 s and the wait is 0.05 s, so further ticks after the other task failed in the
    // first frame show that the counter kept running.
    EXPECT_GE(ticks, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("task exploded"), std::string::npos);
}

TEST_F(TaskTest, InactiveComponentCannotOwnTasks)
{
    auto& object = scene.CreateObject("off");
    auto& component = object.AddComponent<Owner>();
    scene.RunFrame(0);
    object.SetActive(false);
    int ticks = 0;
    // Id 0 means that no task was started.
    EXPECT_EQ(component.StartTask(CountSeconds(ticks, 0.1f)), 0u);
    EXPECT_EQ(scene.Tasks().Count(), 0u);
}

}  // namespace

namespace {

// A condition that owns heap memory, waited on by name: nothing is freed twice, whichever
// compiler built the coroutine.
TEST_F(TaskTest, WaitUntilOnANamedConditionThatOwnsMemory)
{
    auto flag = std::make_shared<bool>(false);
    int passed = 0;
    auto body = [&]() -> Task {
        // The lambda holds a shared pointer and a string of 64 characters, so a wrong copy or a
        // second destruction of it would touch real heap memory. It is named so that both waits
        // below use the same object.
        auto ready = [flag, padding = std::string(64, 'x')] { return *flag && !padding.empty(); };
        co_await Engine::WaitUntil{ready};
        ++passed;
        co_await Engine::WaitUntil{ready};  // already true: no wait at all
        ++passed;
    };
    owner.StartTask(body());
    Frames(2);
    EXPECT_EQ(passed, 0);
    *flag = true;
    RunUntil([&] { return passed == 2; });
}

// The frame loop sleeps on this: a wrong answer either burns a core or starves a task.
TEST_F(TaskTest, SecondsUntilDueTellsWhenTheNextTaskMayRun)
{
    // With no tasks there is nothing to wake up for.
    EXPECT_EQ(scene.Tasks().SecondsUntilDue(), std::numeric_limits<double>::infinity());
    bool open = false;
    auto waitsOnCondition = [&]() -> Task { co_await Engine::WaitUntil{[&] { return open; }}; };
    owner.StartTask(waitsOnCondition());
    EXPECT_EQ(scene.Tasks().SecondsUntilDue(), std::numeric_limits<double>::infinity()) << "conditions do not keep the loop busy";

    int ticks = 0;
    owner.StartTask(CountSeconds(ticks, 2.0f));
    EXPECT_NEAR(scene.Tasks().SecondsUntilDue(), 2.0, 1e-6);
    // A wait of 2 game seconds at four times the speed is due in 0.5 real seconds; the answer is
    // in real time, since that is what a loop can sleep for.
    scene.GetClock().SetTimeScale(4);
    EXPECT_NEAR(scene.Tasks().SecondsUntilDue(), 0.5, 1e-6) << "game time runs four times as fast";
    // Game time stands still, so the timed wait has no end in sight and the answer is the same as
    // with no task.
    scene.GetClock().SetTimeScale(0);
    EXPECT_EQ(scene.Tasks().SecondsUntilDue(), std::numeric_limits<double>::infinity());

    auto everyFrame = []() -> Task { co_await Engine::WaitFrame{}; };
    owner.StartTask(everyFrame());
    // The earliest task decides: one waiting for the next frame makes the answer zero although the
    // two others have no due time.
    EXPECT_EQ(scene.Tasks().SecondsUntilDue(), 0);
}

}  // namespace
