#include "content/kitchen/kitchen.h"

#include "content/kitchen/areas.h"
#include "engine/world/world.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equip_lajiao_shas.h"
#include "game/kitchen/equipment_cook_slot.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/tacoo_equipt.h"
#include "game/stations/dashuan_contain.h"
#include "game/stations/equip_water_match.h"
#include "game/stations/equipt_sume_cook.h"

namespace content::kitchen {

namespace {

/// What crosses areas: the manager's lists and who answers each piece's call for a refill.
void wire(Kitchen& k) {
    // One entry per kind, in kind order.
    k.equipment.Has_equipment = {engine::Ref<Equipment_Base>(k.helper),
                                 k.pea_slot,
                                 k.cabbage_slot,
                                 k.corn_slot,
                                 k.tortilla_slot,
                                 k.maker,
                                 k.shaker,
                                 k.board,
                                 k.grill,
                                 k.garlic_container,
                                 k.sunshroom_grill,
                                 k.drink_machine};
    k.equipment.equip_slot = {k.pea_slot, k.cabbage_slot, k.corn_slot, k.tortilla_slot};

    // The helper plants corn and cabbage when those slots run low (only once it plants by
    // itself) and brings the board its next corn; the board's fryer answers the tortilla slot.
    k.corn_slot->auto_fill.bind<&Equipt_Bromm::auto_plant_yumi>(*k.helper);
    k.cabbage_slot->auto_fill.bind<&Equipt_Bromm::auto_plant_juanxcai>(*k.helper);
    k.board->auto_fill.bind<&Equipt_Bromm::auto_fill_yumi>(*k.helper);
    k.tortilla_slot->auto_fill.bind<&Equip_Cuttable::Check_slot_stat>(*k.board);
    // The side stations ask the helper too; it answers by itself only at level 3.
    k.garlic_container->auto_fill.bind<&Equipt_Bromm::auto_fill_duanshuan>(*k.helper);
    k.sunshroom_grill->auto_fill.bind<&Equipt_Bromm::auto_fill_Sumer>(*k.helper);
}

}  // namespace

void build(engine::World& world, Spawn_Manager& spawner, Equipment_Manager& equipment, Shawema_Manager& line,
           Zombie_Manager& customers) {
    Kitchen k{world, spawner, equipment, line, customers, world.create_object("Kitchen")};
    build_materials(k);
    build_assembly_and_table(k);
    build_bin(k);
    build_templates(k);
    build_slots(k);
    build_helper_and_menu(k);
    build_cutting_board(k);
    build_flatbread_maker(k);
    build_chili_shaker(k);
    build_grill(k);
    build_garlic_container(k);
    build_sunshroom_grill(k);
    build_drink_machine(k);
    build_counter_and_customers(k);
    build_boss(k);
    build_troublemakers(k);
    wire(k);
    build_guide(k);
    build_hints(k);
}

}  // namespace content::kitchen
