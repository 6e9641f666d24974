#pragma once
// A typed multicast event. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised: a handler removed during a raise is not called afterwards, a handler added
// during a raise is first called by the next raise. The event may die before its subscriptions;
// unsubscribing then is a no-op.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using SubscriptionId = std::uint64_t;

namespace Detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Unsubscribe(SubscriptionId id) = 0;
};
}  // namespace Detail

// Unsubscribes on destruction; movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::EventStateBase> state, SubscriptionId id) : _state(std::move(state)), _id(id) {}
    Subscription(Subscription&& other) noexcept : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (auto state = _state.lock(); state && _id != 0)
            state->Unsubscribe(_id);
        _state.reset();
        _id = 0;
    }
    bool IsActive() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<Detail::EventStateBase> _state;
    SubscriptionId _id = 0;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler)
    {
        const SubscriptionId id = ++_state->nextId;
        _state->handlers.push_back({id, std::move(handler)});
        return id;
    }

    // The handler stays subscribed while the returned object lives.
    [[nodiscard]] Subscription SubscribeScoped(Handler handler)
    {
        return Subscription(_state, Subscribe(std::move(handler)));
    }

    void Unsubscribe(SubscriptionId id) { _state->Unsubscribe(id); }

    bool HasSubscribers() const
    {
        for (const auto& entry : _state->handlers)
            if (entry.handler)
                return true;
        return false;
    }

    void Clear()
    {
        for (auto& entry : _state->handlers)
            entry.handler = nullptr;
        _state->Compact();
    }

    // Raising may destroy the event's owner; the shared state keeps the iteration valid.
    void Raise(Args... args) const
    {
        const std::shared_ptr<State> state = _state;
        const std::size_t count = state->handlers.size();
        ++state->raising;
        struct Guard {
            State& state;
            ~Guard()
            {
                if (--state.raising == 0)
                    state.Compact();
            }
        } guard{*state};
        for (std::size_t i = 0; i < count && i < state->handlers.size(); ++i) {
            Handler handler = state->handlers[i].handler;  // a copy survives self-unsubscription
            if (handler)
                handler(args...);
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    struct State final : Detail::EventStateBase {
        std::vector<Entry> handlers;
        SubscriptionId nextId = 0;
        int raising = 0;

        void Unsubscribe(SubscriptionId id) override
        {
            for (auto& entry : handlers)
                if (entry.id == id)
                    entry.handler = nullptr;
            if (raising == 0)
                Compact();
        }
        void Compact()
        {
            std::erase_if(handlers, [](const Entry& e) { return !e.handler; });
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine
