// The event components: SceneEvent's listener rules, EventInvoker, and EnableDisableEventTrigger's
// disabled event, which tells an object going away from the component being switched off.

#include "utils/Runtime/Components/EnableDisableEventTrigger.h"
#include "utils/Runtime/Components/EventInvoker.h"
#include "utils/Runtime/Components/SceneEvent.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

// Additions and removals made during a raise behave differently. The first listener removes the
// second before its turn, and "second 1" is already missing from the running raise. The listener
// it adds is not called until the next raise, hence "late 2" but no "late 1".
TEST(SceneEvent, ListenersAddedOrRemovedDuringARaiseCountFromTheNext)
{
    SceneEvent<int> event;
    std::vector<std::string> heard;
    // Captured by reference, because the first listener is added before the id it has to remove
    // exists.
    ListenerId second = 0;
    event.AddListener([&](int v) {
        heard.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { heard.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { heard.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    // This raise removes the same id again, which must do no harm, and adds another late listener
    // that would first be heard in a third raise.
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    event.RemoveAllListeners();
    EXPECT_FALSE(event.HasListeners());
}

// An empty function is not stored and yields id 0, which stands for no listener, so removing 0
// changes nothing. An exception leaves Invoke and reaches the caller, and listeners later in the
// order are not called.
TEST(SceneEvent, EmptyListenersAreIgnoredAndAThrowingOneStopsTheRaise)
{
    SceneEvent<> event;
    EXPECT_EQ(event.AddListener(SceneEvent<>::Listener{}), 0u);
    event.RemoveListener(0);
    EXPECT_FALSE(event.HasListeners());
    int after = 0;
    event.AddListener([] { throw std::runtime_error("listener"); });
    event.AddListener([&] { ++after; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

// Passing an object with the listener ties the two together: once the panel is destroyed, the
// second raise passes the listener over without anyone removing it.
TEST(SceneEvent, AListenerOfATargetThatWentIsSkipped)
{
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    auto& panel = scene.CreateObject("Panel");
    SceneEvent<> event;
    int heard = 0;
    event.AddListener(panel, [&] { ++heard; });
    event.Invoke();
    scene.DestroyImmediate(panel);
    event.Invoke();
    EXPECT_EQ(heard, 1);
}

// Adds nothing to the base and gives these tests a suite name of their own.
class EventComponentTest : public ComponentScene {};

// No frame runs between the calls and the check, so the event has to be raised inside InvokeEvent
// itself.
TEST_F(EventComponentTest, EventInvokerRaisesItsEventOnEachCall)
{
    auto& invoker = scene.CreateObject("Relay").AddComponent<EventInvoker>();
    int heard = 0;
    invoker.onInvoke.AddListener([&] { ++heard; });
    invoker.InvokeEvent();
    invoker.InvokeEvent();
    EXPECT_EQ(heard, 2);
}

TEST_F(EventComponentTest, DisabledEventOnlyWhenTheObjectGoesAwayRatherThanTheComponent)
{
    struct Counts {
        int enabled = 0;
        int disabled = 0;
    };
    using Action = std::function<void(Engine::Scene&, Engine::SceneObject& parent, Engine::SceneObject& object,
                                      EnableDisableEventTrigger& trigger)>;
    // The enabled count includes the first enabling, so it is at least 1 throughout. Switching the
    // component off raises no disabled event, and deactivating the object afterwards adds none,
    // since the component was already off: 1 and 0. Deactivating and reactivating the object gives
    // one disabled event and a second enabled one: 2 and 1.
    const struct {
        const char* name;
        Action action;
        int enabled;
        int disabled;
    } cases[] = {
        {"component switched off", [](auto&, auto&, auto&, auto& t) { t.SetEnabled(false); }, 1, 0},
        {"object deactivated", [](auto&, auto&, auto& o, auto&) { o.SetActive(false); }, 1, 1},
        {"parent deactivated", [](auto&, auto& p, auto&, auto&) { p.SetActive(false); }, 1, 1},
        {"object destroyed", [](auto& s, auto&, auto& o, auto&) { s.Destroy(o); }, 1, 1},
        {"component destroyed", [](auto& s, auto&, auto&, auto& t) { s.Destroy(t); }, 1, 1},
        {"switched off, then the object deactivated",
         [](auto&, auto&, auto& o, auto& t) {
             t.SetEnabled(false);
             o.SetActive(false);
         },
         1, 0},
        {"deactivated and activated again",
         [](auto&, auto&, auto& o, auto&) {
             o.SetActive(false);
             o.SetActive(true);
         },
         2, 1},
        {"switched off and on again",
         [](auto&, auto&, auto&, auto& t) {
             t.SetEnabled(false);
             t.SetEnabled(true);
         },
         2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = scene.CreateObject("Parent");
        auto& object = parent.CreateChild("Object");
        auto& trigger = object.AddComponent<EnableDisableEventTrigger>();
        Counts counts;
        // The listeners go in before the first frame, because that frame enables the component and
        // its event would otherwise be missed.
        trigger.EnabledEvent().AddListener([&] { ++counts.enabled; });
        trigger.DisabledEvent().AddListener([&] { ++counts.disabled; });
        Frames(1);
        // Runs after the first enabling, so the action meets a component that is already at work.
        c.action(scene, parent, object, trigger);
        Frames(1);  // destruction takes effect at the end of this frame
        EXPECT_EQ(counts.enabled, c.enabled);
        EXPECT_EQ(counts.disabled, c.disabled);
        // The listeners refer to this round's counts, so the objects have to go before the loop
        // body ends. Events raised by this cleanup come after the checks and do not affect them.
        scene.DestroyImmediate(parent);
    }
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
