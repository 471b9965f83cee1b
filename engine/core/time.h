// The game clock. `time` and `delta_time` are scaled by `time_scale` (0 stands the game still);
// the unscaled pair runs on regardless. Times are seconds since the world began.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    double time() const { return time_; }
    float delta_time() const { return delta_; }
    double unscaled_time() const { return unscaled_time_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    float time_scale() const { return scale_; }
    void set_time_scale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    /// Frames a second the window loop paces to; headless runs step 1/90 s regardless.
    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
    /// Frames stepped so far; the first frame is 1.
    std::uint64_t frame_count() const { return frame_; }

    /// Begins a frame that lasted `unscaled_dt` seconds of real time.
    void advance(float unscaled_dt) {
        unscaled_delta_ = unscaled_dt;
        delta_ = unscaled_dt * scale_;
        unscaled_time_ += unscaled_dt;
        time_ += delta_;
        ++frame_;
    }
    /// Real time that passed with no frame, while the screen stood still and the window loop
    /// waited: both clocks move on (the scaled one by the time scale), the frame count does not.
    void pass(double unscaled_seconds) {
        unscaled_time_ += unscaled_seconds;
        time_ += unscaled_seconds * scale_;
    }

private:
    double time_ = 0;
    double unscaled_time_ = 0;
    float delta_ = 0;
    float unscaled_delta_ = 0;
    float scale_ = 1;
    int target_frame_rate_ = 90;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
