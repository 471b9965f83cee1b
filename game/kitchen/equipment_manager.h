// `Equipment_Manager`: the kitchen's pieces of equipment, placed each morning from the day's
// layout, and `Equipment_Data`, one line of such a layout.
//
// The day manager builds the layout from the player's store items and hands it over at day
// start; the customer spawner then reads the layout and the station count from here. During the
// day it is the one place through which the kinds find each other and through which the boss
// and the special customers strike the whole kitchen.
#pragma once

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"

namespace engine {
class Material;
}

class Equipment_Base;
class Equipt_Item_Slot;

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

/// An editor table of layout lines; the game never reads it.
struct Equipment_Table {
    std::vector<Equipment_Data> equipment_Table;

    void fields(engine::Fields& f) { f("equipment_Table", equipment_Table); }
};

/// The equipment's frozen and normal looks (`frezon_mate`, `normal_mate`), for what its pieces
/// hold; none without an equipment manager.
engine::Ref<engine::Material> frozen_look();
engine::Ref<engine::Material> normal_look();

class Equipment_Manager final : public SigleManger_Mono<Equipment_Manager> {
    ENGINE_COMPONENT(Equipment_Manager, SigleManger_Mono<Equipment_Manager>)

    /// Every piece of the scene, one per kind from `Bromm` to `饮料机`; scene data.
    std::vector<engine::Ref<Equipment_Base>> Has_equipment;
    /// The layout placed last; a test scene presets the one it plays. During the day it is the
    /// day's layout, from which the customer spawner learns which side stations exist.
    std::vector<Equipment_Data> Test_list;
    /// The filling slots, at least three; scene data.
    std::vector<engine::Ref<Equipt_Item_Slot>> equip_slot;
    /// The drink machine is placed at level 2, so customers may order both drinks.
    bool water_mathci_lv_2 = false;
    /// The normal and the frozen look of equipment renderers; scene data.
    engine::Ref<engine::Material> normal_mate;
    engine::Ref<engine::Material> frezon_mate;
    /// Placed stations that slow the customer stream (each lengthens the spawn interval).
    int spwan_zombie_level = 0;
    /// Fraction by which the placed equipment shortens the customers' spawn interval (a kitchen
    /// that works by itself serves more); only ever raised.
    float Up_Spawn_CD_Rate = 0;
    /// The equipment that unlocks boss days is placed: the garlic container, the sun-shroom grill
    /// and the drink machine.
    bool had_zombie_king_equip = false;

    /// Places the day's layout, in list order, then lets every placed piece top itself up.
    void inite_equipte_mana(std::vector<Equipment_Data> data_list);
    /// Places `Test_list`.
    void test_inite();
    /// Shortens the customers' spawn interval by a further fraction `rate`.
    void Up_Spawn_Cd(float rate);
    /// `data` is the first piece of that kind (or null); true only when it is placed.
    bool Get_Equipment(Equipment_Name name, Equipment_Base*& data) const;
    /// World position of a random filling slot, preferring slots that hold items.
    engine::Vec3 random_a_slot_point(Equipment_Name& name);
    /// World positions of three distinct random filling slots; `name[i]` is the kind at position i.
    std::vector<engine::Vec3> random_many_slot_point(std::vector<Equipment_Name>& name);
    /// Empties the placed side stations (garlic, sun-shroom grill, drink machine).
    void fly_Equip_item();
    /// Empties every placed piece.
    void fly_all_Item();
    /// Freezes one placed piece that can freeze, chosen at random.
    void Frezon_Random_equip();
    /// Sets every placed piece on fire, in list order.
    void Fire_all_Item();

    void fields(engine::Fields& f) override;
};
