// The scene builders, one per scene of the game.
#pragma once

namespace engine {
class World;
}

namespace content {

void build_sandbox(engine::World& world);
void build_menu(engine::World& world);
void build_kitchen(engine::World& world);
void build_store(engine::World& world);

}  // namespace content
