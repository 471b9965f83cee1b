// Animation state machines.
#pragma once

namespace engine {

class World;

class AnimationSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    void advance(float delta_time, float unscaled_delta_time);

private:
    World& world_;
};

}  // namespace engine
