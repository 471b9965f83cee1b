// The coroutine library's few names the routines use, from <coroutine> where the standard
// library has it, else from the Coroutines TS header that older libraries (the browser build's)
// still ship under std::experimental; the compiler's coroutines are the same either way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
