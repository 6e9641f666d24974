#pragma once
// The events that scene assembly connects: a component raises one (a delayed invoker when its
// delay is over, a toggle button on a click) and whatever the scene hooked to it runs. Every
// component of this folder exposes its events as SceneEvent, so wiring reads the same everywhere:
//
//     invoker.onInvoke.AddListener(panel, [&panel] { panel.Show(); });
//
// Listeners run in the order they were added. One added or removed while the event is raised
// takes effect from the next raise. An exception from a listener skips the listeners after it
// and reaches the code that raised the event (the engine's input dispatch logs it and drops that
// press).

#include <functional>
#include <utility>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"

namespace Ostrel::Utils {

using ListenerId = Engine::SubscriptionId;

template <typename... Args>
class SceneEvent {
public:
    using Listener = std::function<void(Args...)>;

    SceneEvent() = default;
    SceneEvent(const SceneEvent&) = delete;
    SceneEvent& operator=(const SceneEvent&) = delete;

    // An empty listener is ignored and gets id 0, which RemoveListener ignores too.
    ListenerId AddListener(Listener listener)
    {
        if (!listener)
            return 0;
        return _event.Subscribe(std::move(listener));
    }

    // A listener that belongs to `target` (an object or component that may die first): it is
    // skipped from the moment the target has gone.
    ListenerId AddListener(const Engine::Lifetime& target, Listener listener)
    {
        if (!listener)
            return 0;
        return _event.Subscribe([token = target.Token(), listener = std::move(listener)](Args... args) {
            if (!token.expired())
                listener(args...);
        });
    }

    void RemoveListener(ListenerId id)
    {
        if (id != 0)
            _event.Unsubscribe(id);
    }
    void RemoveAllListeners() { _event.Clear(); }
    bool HasListeners() const { return _event.HasSubscribers(); }

    // Raising may destroy the event's owner; the listeners already chosen still run.
    void Invoke(Args... args) const { _event.Raise(args...); }

private:
    Engine::Event<Args...> _event;
};

}  // namespace Ostrel::Utils
