/*
 * Runs coroutines across frames. start() wraps a routine in an entry and runs it to its first
 * wait; a wait records in the entry what it waits for, and advance() resumes the entry's leaf once
 * that is over. Awaiting another routine moves the leaf down to it, and its end moves the leaf
 * back up. Frames are destroyed from the root, and ended entries leave the list in sweep().
 */
#include "engine/routine/routine.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"

namespace engine {

namespace {

// Goes on with `next` (none: back to whoever resumed the routine).
#if defined(__wasm__) && !defined(__wasm_tail_call__)
void go_on_with(coro::coroutine_handle<> next) {
    if (next) next.resume();
}
#else
// The returned handle is resumed at once, so it must not be null; the no-op coroutine gives
// control back to the caller of resume().
coro::coroutine_handle<> go_on_with(coro::coroutine_handle<> next) { return next ? next : coro::noop_coroutine(); }
#endif

}  // namespace

Routine::Next Routine::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // After a failure the awaiting routines are not resumed: the whole chain ends here, and
    // resume() logs the failure and destroys the root.
    if (p.continuation && !(p.entry && p.entry->failure)) {
        // Hand the wait back to the routine that awaited this one.
        if (p.entry) p.entry->leaf = p.continuation;
        return go_on_with(p.continuation);
    }
    // Only marked here, because resume() is still on the stack; it destroys the frame once control
    // is back there.
    if (p.entry) p.entry->finished = true;
    return go_on_with({});
}

void Routine::promise_type::unhandled_exception() {
    if (entry && !entry->failure) entry->failure = std::current_exception();
}

// The child shares the parent's entry, so its waits are recorded where the scheduler looks. It
// starts at once, in the same frame.
Routine::Next Routine::await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) child.entry->leaf = handle_;
    return go_on_with(handle_);
}

void detail::SuspendOn::await_suspend(coro::coroutine_handle<Routine::promise_type> h) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    e->leaf = h;
    e->wait = kind;
    // advance() skips an entry until the frame number has passed this one: a wait begun in frame 7
    // is first checked in frame 8, even wait_seconds(0).
    e->wait_frame = e->clock->frame;
    switch (kind) {
    case WaitKind::Seconds: e->until_time = e->clock->time + seconds; break;
    case WaitKind::Realtime: e->until_time = e->clock->unscaled_time + seconds; break;
    case WaitKind::Until: e->condition = std::move(condition); break;
    default: break;
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    auto handle = routine.release();
    if (!handle) return {};
    auto entry = std::make_unique<detail::RoutineEntry>();
    entry->id = next_id_++;
    entry->owner = &owner;
    entry->clock = &clock_;
    entry->root = handle;
    entry->leaf = handle;
    handle.promise().entry = entry.get();
    detail::RoutineEntry* raw = entry.get();
    // Listed before it first runs, so the routine can be found by stop_owned_by() from inside its
    // own first stretch. `raw` stays valid if that stretch starts more routines, since the list
    // holds pointers.
    entries_.push_back(std::move(entry));
    RoutineHandle result{raw->id};
    resume(*raw);
    return result;
}

void RoutineScheduler::resume(detail::RoutineEntry& entry) {
    entry.wait = detail::WaitKind::None;
    // While this is set, finish() only notes the request, because destroying a coroutine that is
    // not suspended is undefined. The check at the end of this method then carries it out.
    entry.running = true;
    entry.leaf.resume();
    entry.running = false;
    if (entry.failure) {
        try {
            std::rethrow_exception(entry.failure);
        } catch (const std::exception& ex) {
            log_.error(std::string("routine failed: ") + ex.what());
        } catch (...) {
            log_.error("routine failed");
        }
        entry.finished = true;
    }
    if (entry.finished || entry.stop_requested) finish(entry);
}

void RoutineScheduler::finish(detail::RoutineEntry& entry) {
    if (entry.running) {
        entry.stop_requested = true;  // destroyed once it suspends
        return;
    }
    // Destroying the root also destroys the routines it awaits, since each Routine object lives in
    // its awaiter's frame. The entry itself stays until sweep(), so a loop in advance() keeps its
    // indices.
    if (entry.root) entry.root.destroy();
    entry.root = {};
    entry.leaf = {};
    entry.finished = true;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id && !e->finished) finish(*e);
}

void RoutineScheduler::stop_owned_by(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner && !e->finished) finish(*e);
}

void RoutineScheduler::set_clock(double time, double unscaled_time, std::uint64_t frame) {
    clock_ = {time, unscaled_time, frame};
}

void RoutineScheduler::advance(double time, double unscaled_time, std::uint64_t frame) {
    // Set first, so that waits begun during this pass measure from the new time.
    set_clock(time, unscaled_time, frame);
    // Routines started while this runs join the list; index access survives the growth.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (e.finished || !e.root || e.wait_frame >= frame) continue;
        bool ready = false;
        switch (e.wait) {
        case detail::WaitKind::None:
        case detail::WaitKind::Frame: ready = true; break;
        case detail::WaitKind::Seconds: ready = time >= e.until_time; break;
        case detail::WaitKind::Realtime: ready = unscaled_time >= e.until_time; break;
        case detail::WaitKind::Until: ready = !e.condition || e.condition(); break;
        }
        if (ready) resume(e);
    }
    sweep();
}

void RoutineScheduler::sweep() {
    // A routine that has just ended is finished but still running until resume() is done with its
    // entry.
    std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running; });
}

double RoutineScheduler::seconds_until_due(double time, double unscaled_time, float time_scale) const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->finished || !e->root) continue;
        switch (e->wait) {
        case detail::WaitKind::None:
        case detail::WaitKind::Frame:
        case detail::WaitKind::Until: return 0;
        case detail::WaitKind::Seconds:
            // Scaled time left becomes real time: 0.5 s left at time scale 0.5 is 1 s. The max
            // turns an overdue wait into 0, and the check avoids dividing by zero.
            if (time_scale > 0) due = std::min(due, std::max(0.0, (e->until_time - time) / time_scale));
            break;
        case detail::WaitKind::Realtime: due = std::min(due, std::max(0.0, e->until_time - unscaled_time)); break;
        }
    }
    return due;
}

std::size_t RoutineScheduler::running_count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

// An entry already swept away is not found and counts as ended.
bool RoutineScheduler::is_running(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->finished;
    return false;
}

}  // namespace engine
