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
/// The one panel of a copy that finds the save folder held by another.
void build_folder_in_use(engine::World& world);

}  // namespace content
