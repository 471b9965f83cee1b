// Sprites, cameras and drawing.
#pragma once

namespace engine {

class World;

class RenderSystem {
public:
    explicit RenderSystem(World& world) : world_(world) {}

private:
    World& world_;
};

}  // namespace engine
