#pragma once
// Delayed calls owned by a component: the end-of-game flows wait 1 s on the
// terminal, the summary's new-collectible banner 3 s, the UI manager 1 s before the first-time
// help.

#include "engine/Core/Component.h"
#include "engine/Tasks/Task.h"

#include <functional>

namespace Keyloom::Common::Utils {

class ComponentExtensions {
public:
    ComponentExtensions() = delete;

    // Starts a task on `component` that waits `delay` seconds of game time (the scaled clock: it
    // resumes on the first frame at which at least `delay` seconds have passed, never while the
    // time scale is 0) and then calls `action` once, if it is not empty. The task belongs to
    // `component`: if the component is disabled, its object deactivated or it is destroyed before
    // the delay has passed, the call is dropped for good. A component that is not active and
    // enabled cannot own tasks, so the call is dropped at once. Returns the task's id (0 when
    // dropped), which component.StopTask accepts.
    static Engine::TaskId InvokeDelayed(Engine::Component& component, std::function<void()> action, float delay);
};

}  // namespace Keyloom::Common::Utils
