#include "utils/Runtime/Components/DelayedEventInvoker.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Scene.h"

namespace Ostrel::Utils {

DelayedEventInvoker::~DelayedEventInvoker()
{
    // The scene outlives its components, and so its scheduler; a wait must not resume into a
    // freed component.
    if (_scheduler)
        _scheduler->StopOwnedBy(&_keepRunningOwner);
}

void DelayedEventInvoker::OnCreated() { _scheduler = &GetScene().Tasks(); }

void DelayedEventInvoker::OnEnabled()
{
    if (invokeWhenEnabled)
        InvokeEvent(delay);
}

void DelayedEventInvoker::OnDisabled()
{
    // The scene has already dropped the waits this component owns.
    if (stopWhenDisabled)
        Stop();
}

void DelayedEventInvoker::InvokeEvent(float customDelay)
{
    if (!IsCreated() || IsDestroyRequested())
        return;
    if (stopWhenDisabled && !IsActiveAndEnabled())
        return;
    if (stopOnInvoke)
        Stop();
    std::erase_if(_pending, [this](Engine::TaskId id) { return !_scheduler->IsRunning(id); });
    const float seconds = std::isfinite(customDelay) ? std::max(0.f, customDelay) : 0.f;
    const Engine::TaskId id = stopWhenDisabled ? StartTask(RaiseAfter(seconds))
                                               : _scheduler->Start(&_keepRunningOwner, RaiseAfter(seconds));
    if (id != 0)
        _pending.push_back(id);
}

void DelayedEventInvoker::Stop()
{
    for (const Engine::TaskId id : _pending)
        _scheduler->Stop(id);
    _pending.clear();
}

bool DelayedEventInvoker::IsPending() const
{
    return std::any_of(_pending.begin(), _pending.end(), [this](Engine::TaskId id) { return _scheduler->IsRunning(id); });
}

Engine::Task DelayedEventInvoker::RaiseAfter(float seconds)
{
    co_await Engine::WaitSeconds{seconds};
    // A wait that outlives a disable is not stopped by Destroy, which takes effect only at the end
    // of the frame; a component on its way out raises nothing.
    if (IsDestroyRequested())
        co_return;
    onInvoke.Invoke();
}

}  // namespace Ostrel::Utils
