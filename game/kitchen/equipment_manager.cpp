#include "game/kitchen/equipment_manager.h"

#include <utility>

void Equipment_Manager::inite_equipte_mana(std::vector<Equipment_Data> data_list) {
    Test_list = std::move(data_list);
    spwan_zombie_level = 0;
}

void Equipment_Manager::fields(engine::Fields& f) { f("Test_list", Test_list)("spwan_zombie_level", spwan_zombie_level); }
