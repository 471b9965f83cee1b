// A hand on the pointer: taps, holds, drags and sweeps in world coordinates, played out one
// frame at a time through the same pointer a player's finger moves. The autoplayer decides what
// to do; the hand turns each decision into the pointer states of the frames to come.
#pragma once

#include <deque>

#include "engine/core/math.h"

namespace engine {
class World;
}

namespace app {

class Hand {
public:
    explicit Hand(engine::World& world) : world_(world) {}

    /// Down on `at`, up the next frame.
    void tap(engine::Vec3 at);
    /// Down on `at`, held for `seconds`, then up.
    void hold(engine::Vec3 at, float seconds);
    /// Down on `from`, moved to `to` over `seconds`, up there.
    void drag(engine::Vec3 from, engine::Vec3 to, float seconds = 0.2f);
    /// The same, still held down at `to` when the hand is idle: whoever drives the pointer next
    /// lets go.
    void drag_and_hold(engine::Vec3 from, engine::Vec3 to, float seconds = 0.2f);
    /// Waits `seconds` with the pointer up.
    void rest(float seconds);

    /// Nothing left to play.
    bool idle() const { return steps_.empty(); }
    /// Sets the pointer for the frame about to run; call once before each step.
    void before_frame();
    /// Forgets what is left (a scene change makes it meaningless); lets go of the pointer.
    void cancel();

private:
    /// The pointer's state for `frames` frames in a row: a long hold or rest costs one step.
    struct Step {
        engine::Vec3 at;
        bool down = false;
        long frames = 1;
    };
    void push(engine::Vec3 at, bool down, long frames = 1);
    engine::Vec2 to_screen(engine::Vec3 world) const;

    engine::World& world_;
    std::deque<Step> steps_;
    engine::Vec3 last_{0, 0, 0};
};

}  // namespace app
