#include "game/Common/Utils/ComponentExtensions.h"

#include <utility>

namespace Keyloom::Common::Utils {

namespace {

// Parameters by value: the coroutine frame keeps its own copies for as long as it waits.
Engine::Task DelayedCall(std::function<void()> action, float delay)
{
    co_await Engine::WaitSeconds{delay};
    if (action)
        action();
}

}  // namespace

Engine::TaskId ComponentExtensions::InvokeDelayed(Engine::Component& component, std::function<void()> action,
                                                  float delay)
{
    return component.StartTask(DelayedCall(std::move(action), delay));
}

}  // namespace Keyloom::Common::Utils
