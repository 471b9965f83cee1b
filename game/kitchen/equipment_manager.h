// `Equipment_Manager`: the kitchen's pieces of equipment, placed each morning from the day's
// layout, and `Equipment_Data`, one line of such a layout.
//
// The day manager builds the layout from the player's store items and hands it over at day
// start; the customer spawner then reads the layout and the station count from here.
#pragma once

#include <vector>

#include "engine/core/fields.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"

/// One line of a kitchen layout: which piece, at which level.
struct Equipment_Data {
    Equipment_Name Name = Equipment_Name::Bromm;
    /// 1 is the basic level.
    int Equit_Lv = 0;

    Equipment_Data() = default;
    Equipment_Data(Equipment_Name _name, int lv) : Name(_name), Equit_Lv(lv) {}
    bool operator==(const Equipment_Data&) const = default;

    void fields(engine::Fields& f) { f("Name", Name)("Equit_Lv", Equit_Lv); }
};

class Equipment_Manager final : public SigleManger_Mono<Equipment_Manager> {
    ENGINE_COMPONENT(Equipment_Manager, SigleManger_Mono<Equipment_Manager>)

    /// The layout placed last; a test scene presets the one it plays. During the day it is the
    /// day's layout, from which the customer spawner learns which side stations exist.
    std::vector<Equipment_Data> Test_list;
    /// Placed stations that slow the customer stream (each lengthens the spawn interval).
    int spwan_zombie_level = 0;

    /// Places the day's layout, in list order.
    void inite_equipte_mana(std::vector<Equipment_Data> data_list);

    void fields(engine::Fields& f) override;
};
