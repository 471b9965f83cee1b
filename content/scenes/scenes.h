// The scene builders, one per scene of the game.
#pragma once

namespace engine {
class World;
}

namespace content {

void build_sandbox(engine::World& world);

}  // namespace content
