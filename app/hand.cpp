/*
 * Gestures become a queue of pointer states, each a point in the world, up or down, and a number
 * of frames. The gesture methods only append to it through push, while before_frame spends one
 * frame of the front step and sets the real pointer. A gesture asked for while another plays
 * therefore waits its turn.
 */
#include "app/hand.h"

#include <algorithm>
#include <cmath>

#include "app/scenario.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

namespace app {

namespace {
// At least one frame, so a zero time still plays and drag_and_hold never divides by zero.
long frames_for(float seconds) { return std::max(1L, std::lround(seconds / ScenarioRunner::kStep)); }
}  // namespace

void Hand::push(engine::Vec3 at, bool down, long frames) {
    steps_.push_back({at, down, frames});
    last_ = at;
}

void Hand::tap(engine::Vec3 at) {
    push(at, true);
    push(at, false);
}

void Hand::hold(engine::Vec3 at, float seconds) {
    push(at, true, frames_for(seconds));
    push(at, false);
}

void Hand::drag(engine::Vec3 from, engine::Vec3 to, float seconds) {
    drag_and_hold(from, to, seconds);
    push(to, false);
}

void Hand::drag_and_hold(engine::Vec3 from, engine::Vec3 to, float seconds) {
    push(from, true);
    long n = frames_for(seconds);
    // The press has its own frame on `from`, so i starts at 1; with n = 4 the points lie at 1/4,
    // 1/2, 3/4 and the end.
    for (long i = 1; i <= n; ++i) push(engine::lerp(from, to, static_cast<float>(i) / static_cast<float>(n)), true);
}

// Resting where the last queued step pointed keeps the pointer from jumping.
void Hand::rest(float seconds) { push(last_, false, frames_for(seconds)); }

void Hand::cancel() {
    steps_.clear();
    world_.pointer().release();
}

engine::Vec2 Hand::to_screen(engine::Vec3 world) const {
    if (engine::Camera* camera = world_.render().main_camera()) return camera->world_to_screen(world);
    // No camera: the default view, half-height 5 around the origin over the whole screen.
    const auto& s = world_.screen();
    // At 1000 pixels high a pixel is 0.01 units, so y = 2 lies 200 pixels above the middle; screen
    // y grows downward.
    float units_per_pixel = 10.0f / static_cast<float>(s.height);
    return {s.width * 0.5f + world.x / units_per_pixel, s.height * 0.5f - world.y / units_per_pixel};
}

void Hand::before_frame() {
    if (steps_.empty()) return;
    // Copied first, because the pop may destroy the front step.
    Step step = steps_.front();
    if (--steps_.front().frames <= 0) steps_.pop_front();
    auto& pointer = world_.pointer();
    pointer.move_to(to_screen(step.at));
    if (step.down)
        pointer.press();
    else
        pointer.release();
}

}  // namespace app
