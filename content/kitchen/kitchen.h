// The kitchen of the scene "game_play": every piece of equipment (inactive until the day places
// it), the shawarma line, the serving table, the helper cook with its planting menu, the counter
// and the customers, and the templates the spawn manager hands out. The names a scenario presses
// are listed in content/kitchen/NAMES.md.
#pragma once

#include "game/core/enums.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class Equipment_Manager;
class Shawema_Manager;
class Spawn_Manager;
class Zombie_Manager;

namespace content::kitchen {

/// Builds the kitchen into the scene being built and gives the managers their scene data.
void build(engine::World& world, Spawn_Manager& spawner, Equipment_Manager& equipment, Shawema_Manager& line,
           Zombie_Manager& customers);

/// The template of a planted plant shooting `filling` (pea, corn or cabbage): the resource
/// "Plan/" + the filling's name, kept for the whole run.
engine::GameObject& plant_template(engine::World& world, creat_Item filling);

}  // namespace content::kitchen
