// A still screen costs nothing: what a window loop draws, and how long it may then wait.
//
// After each step the loop asks whether the frame differs from the one the window shows (a
// digest of the frame's quads and pictures, so anything that changes the picture is seen, and
// nothing that leaves it as it was is drawn), and how long it may wait for the player before it
// steps again: not at all while the last step changed the picture or anything in the world
// moves (`World::still_for`), else until the next thing the world has timed is due, at most
// `kLongestWait`. While it waits, nothing runs: input or an uncovered window wakes it at once,
// and the real time that passed is handed to the world as still time, so the game's clocks go
// on. Music plays on by itself, on the sound device's own thread.
#pragma once

#include <cstdint>

namespace engine {

class World;

class StillScreen {
public:
    /// The longest wait: a change the world cannot see coming (a picture that a component's
    /// update changes by reading a clock) shows at most this late.
    static constexpr double kLongestWait = 0.5;

    /// True when the frame the world would draw now differs from the last one drawn, or when the
    /// window is `owed` one (uncovered, resized); the caller then draws it.
    bool needs_drawing(World& world, bool owed);
    /// Seconds the loop may wait for an event before it steps again (0: step on at its rate).
    double may_wait(const World& world) const;
    /// The next frame is drawn whatever its digest (the window's picture was lost or replaced).
    void forget_shown() { shown_any_ = false; }

private:
    std::uint64_t shown_ = 0;
    bool shown_any_ = false;
    bool changed_ = true;  // the last frame asked about differed from the one before
};

}  // namespace engine
