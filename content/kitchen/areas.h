// The kitchen's builders, one per area, and what they hand each other. kitchen.cpp runs them in
// order and then wires what crosses areas (the refill events, the manager's lists).
#pragma once

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Material;
class World;
}  // namespace engine

class Dashuan_Contain;
class Equip_Cuttable;
class Equip_Lajiao_shas;
class Equip_Water_match;
class Equipment_Manager;
class Equipment_cook_slot;
class Equipt_Bromm;
class Equipt_Item_Slot;
class Equipt_Sume_Cook;
class First_Day_Guide;
class Game_Manager;
class Plan_Menu;
class Shawema_Manager;
class Spawn_Manager;
class Tacoo_Equipt;
class Zombie_Manager;

namespace content::kitchen {

/// The kitchen as it is being built: the managers it fills in and the pieces each area adds.
struct Kitchen {
    engine::World& world;
    Spawn_Manager& spawner;
    Equipment_Manager& equipment;
    Shawema_Manager& line;
    Zombie_Manager& customers;
    /// Parent of every piece of the kitchen ("Kitchen/圆饼").
    engine::GameObject& root;

    engine::GameObject* bin = nullptr;
    engine::GameObject* counter = nullptr;
    Equipt_Item_Slot* pea_slot = nullptr;
    Equipt_Item_Slot* cabbage_slot = nullptr;
    Equipt_Item_Slot* corn_slot = nullptr;
    Equipt_Item_Slot* tortilla_slot = nullptr;
    Equipt_Bromm* helper = nullptr;
    Plan_Menu* menu = nullptr;
    Equip_Cuttable* board = nullptr;
    Tacoo_Equipt* maker = nullptr;
    Equip_Lajiao_shas* shaker = nullptr;
    Equipment_cook_slot* grill = nullptr;
    Dashuan_Contain* garlic_container = nullptr;
    Equipt_Sume_Cook* sunshroom_grill = nullptr;
    Equip_Water_match* drink_machine = nullptr;
    First_Day_Guide* guide = nullptr;
};

// equipment.cpp: the materials, the bin, the flatbread maker, the chili shaker.
void build_materials(Kitchen& k);
void build_bin(Kitchen& k);
void build_flatbread_maker(Kitchen& k);
void build_chili_shaker(Kitchen& k);

// sides.cpp: the side stations on the right: the garlic container, the sun-shroom grill and the
// drink machine.
void build_garlic_container(Kitchen& k);
void build_sunshroom_grill(Kitchen& k);
void build_drink_machine(Kitchen& k);

// line.cpp: the assembly spot, the serving table and its places, the grill.
void build_assembly_and_table(Kitchen& k);
void build_grill(Kitchen& k);

// slots.cpp: the four filling slots with their piles and the pea slot's standing plant.
void build_slots(Kitchen& k);

// helper.cpp: the helper cook, its planting menu, the cutting board and the fryer.
void build_helper_and_menu(Kitchen& k);
void build_cutting_board(Kitchen& k);

// templates.cpp: projectiles, the fire effect, the camera splash, order icons, side items, the
// open wrap and the completed shawarma.
void build_templates(Kitchen& k);

// customers.cpp: the counter and its sweep, the counter points, the customer templates, coins and
// the gem.
void build_counter_and_customers(Kitchen& k);

// boss.cpp: the boss of a boss day, hidden until the spawner brings it on.
void build_boss(Kitchen& k);
// guide.cpp: the first-day guide over the whole kitchen; built after every piece it points at.
void build_guide(Kitchen& k);
// hints.cpp: the first-time hints, which keep quiet while the guide talks; built after the guide.
void build_hints(Kitchen& k);
// troublemakers.cpp: the thief, the flying carrier, the basketball and the jumper the spawner sends.
void build_troublemakers(Kitchen& k);

}  // namespace content::kitchen
