// DelayedEventInvoker: when a call raises its event, and which of the stop rules (a new call,
// disabling the component, deactivating its object, destroying it) cancel a pending wait. Frames
// are 0.125 s of game time, so the default delay of 1 s is 8 frames.

#include "utils/Runtime/Components/DelayedEventInvoker.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

enum class Do { Invoke, InvokeAfter, Run, DisableComponent, EnableComponent, Deactivate, Activate, Destroy, TimeScale };

// The value depends on the action: seconds for InvokeAfter, a number of frames for Run, the factor
// for TimeScale. The other actions ignore it.
struct Step {
    Do what;
    float value = 0;
};

// One row of the table: the two stop flags, the script to play and the exact frames in which the
// event must be raised. An empty list means it must not be raised at all.
struct Scenario {
    const char* name;
    bool stopOnInvoke;
    bool stopWhenDisabled;
    std::vector<Step> steps;
    std::vector<int> raisedAt;  // frames counted from the first step
};

class DelayedEventInvokerTest : public ComponentScene {
protected:
    // Runs the steps on a fresh invoker and returns the frames in which its event was raised.
    std::vector<int> Play(const Scenario& s)
    {
        auto& object = scene.CreateObject(s.name);
        // A Destroy step can end the object before the script is over, and the handle lets the
        // cleanup below find out. Steps after such a destruction must not touch the object or the
        // invoker, since both are plain references.
        const Engine::Handle<Engine::SceneObject> handle(&object);
        auto& invoker = object.AddComponent<DelayedEventInvoker>();
        invoker.stopOnInvoke = s.stopOnInvoke;
        invoker.stopWhenDisabled = s.stopWhenDisabled;
        std::vector<int> raised;
        int frame = 0;
        invoker.onInvoke.AddListener([&] { raised.push_back(frame); });
        // Lets the component start and become enabled before the script begins. This frame is not
        // counted, so the first Run step starts at frame 1.
        Frames(1);
        for (const Step& step : s.steps) {
            switch (step.what) {
            case Do::Invoke: invoker.InvokeEvent(); break;
            case Do::InvokeAfter: invoker.InvokeEvent(step.value); break;
            case Do::Run:
                for (int i = 0; i < static_cast<int>(step.value); ++i) {
                    // Counting before the frame runs makes a raise inside the nth frame record n
                    // rather than n - 1.
                    ++frame;
                    Frames(1);
                }
                break;
            case Do::DisableComponent: invoker.SetEnabled(false); break;
            case Do::EnableComponent: invoker.SetEnabled(true); break;
            case Do::Deactivate: object.SetActive(false); break;
            case Do::Activate: object.SetActive(true); break;
            case Do::Destroy: scene.Destroy(object); break;
            case Do::TimeScale: scene.GetClock().SetTimeScale(step.value); break;
            }
        }
        // The scenarios share the fixture's scene, so a changed time scale would slow or stop the
        // next one.
        scene.GetClock().SetTimeScale(1);
        // The listener points at this function's locals: the invoker goes with them.
        if (handle)
            scene.DestroyImmediate(*handle);
        return raised;
    }
};

TEST_F(DelayedEventInvokerTest, StopRules)
{
    const Step invoke{Do::Invoke};
    auto run = [](int frames) { return Step{Do::Run, static_cast<float>(frames)}; };
    // Expected frames follow from 8 frames per second of delay. A call restarted after 4 frames
    // raises at 4 + 8 = 12. A wait of 3 s replaced after one frame by 0.25 s raises at 1 + 2 = 3,
    // and the run of 30 goes past frame 24, where the old wait would have ended. With time stopped
    // for 20 frames, the raise comes at 4 + 20 + 4 = 28. A negative delay still waits for the next
    // frame instead of raising inside the call.
    const Scenario scenarios[] = {
        {"one call raises once, a delay later", true, true, {invoke, run(12)}, {8}},
        {"a second call within the delay restarts it", true, true, {invoke, run(4), invoke, run(12)}, {12}},
        {"without stopOnInvoke each call raises", false, true, {invoke, run(4), invoke, run(12)}, {8, 12}},
        {"a custom delay", true, true, {{Do::InvokeAfter, 0.5f}, run(8)}, {4}},
        {"a long wait replaced by a short one", true, true, {{Do::InvokeAfter, 3}, run(1), {Do::InvokeAfter, 0.25f}, run(30)}, {3}},
        {"a negative delay is none", true, true, {{Do::InvokeAfter, -5}, run(3)}, {1}},
        {"disabling the component cancels", true, true,
         {invoke, run(4), {Do::DisableComponent}, run(4), {Do::EnableComponent}, run(8)}, {}},
        {"deactivating the object cancels", true, true, {invoke, run(4), {Do::Deactivate}, run(4), {Do::Activate}, run(8)}, {}},
        {"disabling cancels every pending call", false, true, {invoke, run(2), invoke, run(2), {Do::DisableComponent}, run(12)}, {}},
        {"a call while disabled is dropped", true, true, {{Do::DisableComponent}, invoke, {Do::EnableComponent}, run(10)}, {}},
        {"without stopWhenDisabled the wait outlasts a disabled component", true, false,
         {invoke, run(4), {Do::DisableComponent}, run(8)}, {8}},
        {"without stopWhenDisabled the wait outlasts an inactive object", true, false, {invoke, run(4), {Do::Deactivate}, run(8)}, {8}},
        {"without stopWhenDisabled a call while inactive waits", true, false, {{Do::Deactivate}, invoke, run(9)}, {8}},
        {"destroying cancels without stopWhenDisabled too", true, false, {invoke, run(4), {Do::Destroy}, run(8)}, {}},
        {"destroyed the frame before the wait ends", true, false, {invoke, run(7), {Do::Destroy}, run(2)}, {}},
        {"the wait stands still at time scale 0", true, true,
         {invoke, run(4), {Do::TimeScale, 0}, run(20), {Do::TimeScale, 1}, run(8)}, {28}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Each scenario gets a new object and invoker, so no pending wait carries over from the
        // one before.
        EXPECT_EQ(Play(s), s.raisedAt);
    }
    EXPECT_TRUE(sceneErrors.empty());
}

// Enabling the component starts the wait without a call to InvokeEvent, both at its first start
// and when its object is activated again.
TEST_F(DelayedEventInvokerTest, InvokeWhenEnabledCallsOnEveryEnable)
{
    auto& object = scene.CreateObject("Banner");
    auto& invoker = object.AddComponent<DelayedEventInvoker>();
    invoker.invokeWhenEnabled = true;
    invoker.delay = 0.5f;
    int raised = 0;
    invoker.onInvoke.AddListener([&] { ++raised; });
    Frames(4);  // created and enabled in the first frame, raised 4 frames (0.5 s) later
    EXPECT_EQ(raised, 0);
    Frames(1);
    EXPECT_EQ(raised, 1);
    // Reactivation enables the component at once, not in the next frame, so 4 frames are enough
    // here where the first raise needed 5.
    object.SetActive(false);
    object.SetActive(true);
    Frames(4);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(invoker.IsPending());
}

TEST_F(DelayedEventInvokerTest, AListenerThatDestroysTheInvokerAtOnceIsSafe)
{
    auto& object = scene.CreateObject("Once");
    auto& invoker = object.AddComponent<DelayedEventInvoker>();
    invoker.stopWhenDisabled = false;
    invoker.stopOnInvoke = false;
    int raised = 0;
    invoker.onInvoke.AddListener([&] {
        ++raised;
        scene.DestroyImmediate(object);
    });
    Frames(1);
    invoker.InvokeEvent(0.25f);
    invoker.InvokeEvent(0.25f);  // due in the same frame as the first
    Frames(4);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(scene.FindObject("Once"), nullptr);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
