#pragma once
// Raises a scene-wired event a while after it is asked to, on game time (the wait stands still at
// time scale 0), for a screen that shows its next part after a pause.
//
// - InvokeEvent() waits `delay` seconds; InvokeEvent(customDelay) waits that long instead.
// - With `stopOnInvoke`, a new call cancels the waits still pending, so only the last call raises
//   the event; without it every call raises it once.
// - With `stopWhenDisabled`, disabling the component or deactivating its object cancels every
//   pending wait, and a call while it is disabled is dropped. Without it the waits go on through
//   a disable. Destroying the component always cancels them.
// - With `invokeWhenEnabled`, each enable makes a call with `delay`.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Tasks/Task.h"
#include "engine/Tasks/TaskScheduler.h"
#include "utils/Runtime/Components/SceneEvent.h"

namespace Ostrel::Utils {

class DelayedEventInvoker : public Engine::Component {
public:
    DelayedEventInvoker() = default;
    ~DelayedEventInvoker() override;

    float delay = 1;
    SceneEvent<> onInvoke;
    bool invokeWhenEnabled = false;
    bool stopWhenDisabled = true;
    bool stopOnInvoke = true;

    void InvokeEvent() { InvokeEvent(delay); }
    // A negative or non-finite delay counts as none: the event is raised on the next frame.
    void InvokeEvent(float customDelay);
    // Cancels every pending wait.
    void Stop();
    bool IsPending() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Task RaiseAfter(float seconds);

    // Waits that outlive a disable are owned by this key rather than by the component, which the
    // scene stops on every disable.
    char _keepRunningOwner = 0;
    Engine::TaskScheduler* _scheduler = nullptr;
    std::vector<Engine::TaskId> _pending;
};

}  // namespace Ostrel::Utils
