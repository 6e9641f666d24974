#pragma once
// The one place that knows where the coroutine machinery lives: <coroutine> on libstdc++,
// <experimental/coroutine> on the libc++ of the web toolchain. Everything else uses Engine::coro.

#if __has_include(<coroutine>) && !defined(KEYLOOM_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace Engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::coro
#else
#include <experimental/coroutine>
namespace Engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::coro
#endif
