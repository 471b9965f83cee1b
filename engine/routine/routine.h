// Timed routines: C++20 coroutines that wait on the game clock.
//
//     engine::Routine Cook::grill() {
//         co_await engine::wait_seconds(0.5f);   // scaled time: stands still while paused
//         co_await engine::next_frame();
//         co_await other_routine();              // runs another routine to its end
//     }
//     start_routine(grill());
//
// A routine belongs to the component that started it and ends when that component's object
// leaves the scene or is destroyed; its locals are destroyed then, and no statement after the
// wait runs. A wait never resumes in the frame that began it.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/coroutine.h"

namespace engine {

class Component;
class Log;

namespace detail {
struct RoutineEntry;
}

/// Identifies a started routine; stopping one that has already ended does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
public:
    /// What an await hands on: the next routine to run. WebAssembly without tail calls cannot
    /// hand a routine straight to the next (the compiler makes that hand-over a tail call), so
    /// there the next is resumed from inside the await, one call deeper.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
    using Next = void;
#else
    using Next = coro::coroutine_handle<>;
#endif

    struct promise_type {
        detail::RoutineEntry* entry = nullptr;
        coro::coroutine_handle<> continuation;  // the routine that awaits this one, if any

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            Next await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    Next await_suspend(coro::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {

enum class WaitKind { None, Frame, Seconds, Realtime, Until };

/// The frame clock new waits measure from.
struct RoutineClock {
    double time = 0;
    double unscaled_time = 0;
    std::uint64_t frame = 0;
};

struct RoutineEntry {
    const RoutineClock* clock = nullptr;
    std::uint64_t id = 0;
    Component* owner = nullptr;
    coro::coroutine_handle<> root;
    coro::coroutine_handle<> leaf;  // the innermost routine, which holds the current wait
    WaitKind wait = WaitKind::None;
    double until_time = 0;
    std::uint64_t wait_frame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stop_requested = false;
    bool finished = false;
    std::exception_ptr failure;
};

struct SuspendOn {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

}  // namespace detail

/// Resumes on the first frame at least `seconds` of scaled time later.
inline detail::SuspendOn wait_seconds(float seconds) { return {detail::WaitKind::Seconds, seconds, {}}; }
/// The same on the unscaled clock: runs on through a pause.
inline detail::SuspendOn wait_realtime(float seconds) { return {detail::WaitKind::Realtime, seconds, {}}; }
/// Resumes in the next frame.
inline detail::SuspendOn next_frame() { return {detail::WaitKind::Frame, 0, {}}; }
/// Resumes in the first later frame in which `condition` holds.
inline detail::SuspendOn wait_until(std::function<bool()> condition) {
    return {detail::WaitKind::Until, 0, std::move(condition)};
}

/// Owns every running routine of a world and advances them once per frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Log& log) : log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stop_owned_by(const Component& owner);

    /// Resumes every routine whose wait is over, in the order they were started.
    void advance(double time, double unscaled_time, std::uint64_t frame);
    /// Updates the clock that new waits measure from (called at each frame start).
    void set_clock(double time, double unscaled_time, std::uint64_t frame);

    std::size_t running_count() const;
    bool is_running(RoutineHandle handle) const;
    /// Real seconds from the clock given until the first wait is over at `time_scale`: 0 for a
    /// routine waiting a frame or on a condition (asked every frame), infinity when none waits on
    /// anything that time brings (none runs, or every wait is on scaled time at time scale 0).
    double seconds_until_due(double time, double unscaled_time, float time_scale) const;

private:
    void resume(detail::RoutineEntry& entry);
    void finish(detail::RoutineEntry& entry);
    void sweep();

    Log& log_;
    detail::RoutineClock clock_;
    std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
    std::uint64_t next_id_ = 1;
};

}  // namespace engine
