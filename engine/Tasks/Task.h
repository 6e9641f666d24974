#pragma once
// Timed tasks: coroutines that span frames, owned by a component and resumed by the scene's
// TaskScheduler on the frame loop (never on another thread).
//
//     Engine::Task Blink(MyComponent& self) {
//         while (true) {
//             self.Toggle();
//             co_await Engine::WaitSeconds{0.5f};   // game time: stands still at time scale 0
//         }
//     }
//     component.StartTask(Blink(component));
//
// A task may await another Task (it runs inside the caller's slot), WaitSeconds (scaled game
// time), WaitSecondsRealtime, WaitFrame (the next frame) or WaitUntil (a condition checked once
// per frame). A task is dropped, never resumed, when its owner is disabled or destroyed or the
// task is stopped; dropping destroys the coroutine frame, so locals are destroyed as usual.
// An exception that escapes a task is logged and ends that task only.

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Core/Coroutine.h"

namespace Engine {

using TaskId = std::uint64_t;

// What a suspended task chain waits for; shared by a root task and the tasks it awaits.
struct TaskWait {
    enum class Kind { None, Frame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double until = 0;  // the clock reading to resume at (game or real time)
    double seconds = 0;  // requested duration, turned into `until` by the scheduler
    std::uint64_t frame = 0;  // WaitFrame: resume on a frame after this one
    std::function<bool()> condition;
    bool armed = false;  // the scheduler has converted `seconds` into `until`
};

struct TaskState {
    coro::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
    TaskWait wait;
    bool done = false;
    std::exception_ptr error;
};

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept
        {
            auto& promise = h.promise();
            if (promise.continuation)
                return promise.continuation;
            if (promise.state) {
                promise.state->done = true;
                promise.state->error = promise.error;
            }
            return coro::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;
        coro::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }

    // Awaiting a task runs it in the awaiting task's slot; its exceptions reach the awaiter.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <typename P>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> parent) noexcept
    {
        auto& promise = _handle.promise();
        promise.state = parent.promise().state;
        promise.continuation = parent;
        if (promise.state)
            promise.state->leaf = _handle;
        return _handle;
    }
    void await_resume() const
    {
        if (_handle && _handle.promise().error)
            std::rethrow_exception(_handle.promise().error);
    }

private:
    friend class TaskScheduler;
    explicit Task(Handle handle) : _handle(handle) {}
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

namespace Detail {
template <typename P>
TaskState& StateOf(coro::coroutine_handle<P> h)
{
    return *h.promise().state;
}
}  // namespace Detail

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) const
    {
        auto& state = Detail::StateOf(h);
        state.leaf = h;
        state.wait = TaskWait{TaskWait::Kind::GameSeconds, 0, seconds, 0, {}, false};
    }
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) const
    {
        auto& state = Detail::StateOf(h);
        state.leaf = h;
        state.wait = TaskWait{TaskWait::Kind::RealSeconds, 0, seconds, 0, {}, false};
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) const
    {
        auto& state = Detail::StateOf(h);
        state.leaf = h;
        state.wait = TaskWait{TaskWait::Kind::Frame, 0, 0, 0, {}, false};
    }
    void await_resume() const noexcept {}
};

// Waits until `condition()` is true, checked once per frame.
//
// GCC 12 destroys some temporaries of a co_await expression twice (closures with captures that
// own memory, and awaiters holding a std::function built from them). So WaitUntil never owns such
// a thing: it keeps a reference to a condition the coroutine has named, or a copy of a condition
// that is trivially destructible (a lambda capturing by reference or plain values).
//
//     co_await Engine::WaitUntil{[&] { return _done; }};          // fine: trivially destructible
//     auto ready = [request] { return request->IsDone(); };       // owns a shared_ptr: name it,
//     co_await Engine::WaitUntil{ready};                          // then wait on the name
template <typename F>
class WaitUntil {
    static_assert(std::is_reference_v<F> || std::is_trivially_destructible_v<F>,
                  "WaitUntil: a condition that owns memory must be a named local; "
                  "write `auto ready = [...] {...}; co_await Engine::WaitUntil{ready};`");

public:
    explicit WaitUntil(F condition) : _condition(std::forward<F>(condition)) {}

    bool await_ready() { return _condition(); }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h)
    {
        // The awaiter lives in the coroutine frame until the wait is over, so the scheduler's
        // copy may point back at it.
        auto& state = Detail::StateOf(h);
        state.leaf = h;
        state.wait = TaskWait{TaskWait::Kind::Until, 0, 0, 0, [this] { return static_cast<bool>(_condition()); }, false};
    }
    void await_resume() const noexcept {}

private:
    F _condition;
};

template <typename F>
WaitUntil(F&) -> WaitUntil<F&>;
template <typename F>
WaitUntil(F&&) -> WaitUntil<F>;

}  // namespace Engine
