// Paces the window's frame loop to the target frame rate and measures each frame.
//
// It sleeps rather than spins: SDL_Delay for whole milliseconds, measured with the performance
// counter. Each frame's deadline follows the previous deadline, not the moment of waking, so the
// rounding of sleeps does not drift the rate.
#pragma once

#include <cstdint>

namespace engine {

class FramePacer {
public:
    /// Longest frame handed to the game: a stall (a dragged window, a debugger) does not make
    /// the game jump ahead.
    static constexpr float kMaxDelta = 0.1f;

    FramePacer();
    /// Sleeps out the rest of this frame at `frames_per_second` (no wait when it is 0 or less),
    /// then returns the real seconds since the previous call, at most kMaxDelta.
    float wait(int frames_per_second);
    /// Starts timing afresh, as after the app comes back from the background.
    void restart();
    /// After the loop stood still (it waited on events instead of stepping): the real seconds
    /// since the last frame began, for the world's clocks; the next `wait` returns at once and
    /// measures its frame from now.
    double take_still_time();

private:
    std::uint64_t frequency_;
    std::uint64_t last_;
    std::uint64_t deadline_;
};

}  // namespace engine
