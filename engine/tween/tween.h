// Tweens: values that move from a start to an end over time on the game clock.
#pragma once

namespace engine {

class World;

class TweenManager {
public:
    explicit TweenManager(World& world) : world_(world) {}
    /// Advances every running tween by the frame's scaled (or, for tweens that ignore the time
    /// scale, unscaled) time.
    void advance(float delta_time, float unscaled_delta_time);

private:
    World& world_;
};

}  // namespace engine
