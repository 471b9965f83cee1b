/*
 * Turns a list of kinds and levels into working pieces by matching each line against the scene's
 * pieces, and later finds or strikes those same pieces. Placement sets `isActive`, and the lookup
 * and the kitchen-wide strikes test that flag, so they pass over whatever the layout left out. The
 * slot draws work on `equip_slot` instead and do not look at the flag. References are resolved on
 * each pass, and the empty ones are skipped.
 */
#include "game/kitchen/equipment_manager.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/world/world.h"
#include "game/kitchen/equipment_base.h"
#include "game/kitchen/equipt_item_slot.h"

namespace {
// The boss's jump sends one jumper to each of this many filling slots.
constexpr int jumper_slots = 3;

// The stations that slow the customer stream; the cutting board and the sun-shroom grill do not.
bool slows_customers(Equipment_Name name) {
    return name == Equipment_Name::辣椒 || name == Equipment_Name::烤盘 || name == Equipment_Name::大蒜 ||
           name == Equipment_Name::饮料机;
}
}  // namespace

// Runs in two passes over the same list: the first sets up and marks the matching pieces, the
// second asks them to refill. A line whose kind has no piece in the scene has no effect beyond
// being stored in `Test_list`.
void Equipment_Manager::inite_equipte_mana(std::vector<Equipment_Data> data_list) {
    Test_list = data_list;
    // Counted afresh for each layout, whereas `Up_Spawn_CD_Rate` is not reset here and keeps what
    // earlier placements added.
    spwan_zombie_level = 0;

    bool has_garlic = false, has_sun_grill = false, has_drinks = false;
    for (const Equipment_Data& line : data_list) {
        for (const auto& handle : Has_equipment) {
            Equipment_Base* piece = handle.get();
            if (!piece || piece->equip_name != line.Name) continue;
            // Counts matched pieces, not lines: a layout of 烤盘, 大蒜 and 菜板 gives 2 when each has
            // one piece in the scene, as the cutting board does not count.
            if (slows_customers(line.Name)) ++spwan_zombie_level;
            has_garlic |= line.Name == Equipment_Name::大蒜;
            has_sun_grill |= line.Name == Equipment_Name::阳光菇烤架;
            has_drinks |= line.Name == Equipment_Name::饮料机;
            // Activating runs the piece's own set-up before it hears its level.
            piece->game_object().set_active(true);
            piece->Inite_equipt(line);
            // Raised only after the set-up, so a `Get_Equipment` call for this kind made from
            // within its first `Inite_equipt` still answers false.
            piece->isActive = true;
        }
    }

    // Tested after the whole list, so the three kinds may come in any order and with other lines
    // between them.
    if (has_garlic && has_sun_grill && has_drinks) had_zombie_king_equip = true;

    // A refill may ask another piece for help (the helper cook, the cutting board), so every
    // piece must be set up before any asks.
    for (const Equipment_Data& line : data_list)
        for (const auto& handle : Has_equipment)
            if (Equipment_Base* piece = handle.get(); piece && piece->equip_name == line.Name) piece->Set_Auto();
}

// The list is passed by value, so storing it back into `Test_list` does not touch the copy being
// walked.
void Equipment_Manager::test_inite() { inite_equipte_mana(Test_list); }

engine::Ref<engine::Material> frozen_look() {
    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    return equipment ? equipment->frezon_mate : engine::Ref<engine::Material>();
}

engine::Ref<engine::Material> normal_look() {
    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    return equipment ? equipment->normal_mate : engine::Ref<engine::Material>();
}

// Rates add up rather than multiply: a helper set up at level 3 calls this twice with 0.1, which
// adds 0.2.
void Equipment_Manager::Up_Spawn_Cd(float rate) { Up_Spawn_CD_Rate += rate; }

// The search stops at the first piece of the kind, placed or not. `data` may therefore be set
// while the result is false, so callers must test the result before using the piece as placed.
bool Equipment_Manager::Get_Equipment(Equipment_Name name, Equipment_Base*& data) const {
    data = nullptr;
    for (const auto& handle : Has_equipment) {
        if (Equipment_Base* piece = handle.get(); piece && piece->equip_name == name) {
            data = piece;
            return piece->isActive;
        }
    }
    return false;
}

// With item counts 0, 4 and 0 the middle slot is certain; with all at 0 each of the three can be
// drawn. Without any slot it returns the zero vector and leaves `name` as the caller had it.
engine::Vec3 Equipment_Manager::random_a_slot_point(Equipment_Name& name) {
    std::vector<Equipt_Item_Slot*> slots, stocked;
    for (const auto& handle : equip_slot) {
        if (Equipt_Item_Slot* slot = handle.get()) {
            slots.push_back(slot);
            if (slot->Itme_Count > 0) stocked.push_back(slot);
        }
    }
    const std::vector<Equipt_Item_Slot*>& pool = stocked.empty() ? slots : stocked;
    if (pool.empty()) return {};
    Equipt_Item_Slot* chosen = pool[world().random().range(0, static_cast<int>(pool.size()))];
    name = chosen->equip_name;
    return chosen->game_object().position();
}

// With fewer than three slots both lists come back shorter, so callers should go by their size.
std::vector<engine::Vec3> Equipment_Manager::random_many_slot_point(std::vector<Equipment_Name>& name) {
    std::vector<Equipt_Item_Slot*> left;
    for (const auto& handle : equip_slot)
        if (Equipt_Item_Slot* slot = handle.get()) left.push_back(slot);
    std::vector<engine::Vec3> points;
    name.clear();
    // Drawn without replacement, so the three jumpers land on three different slots.
    for (int i = 0; i < jumper_slots && !left.empty(); ++i) {
        const int index = world().random().range(0, static_cast<int>(left.size()));
        points.push_back(left[index]->game_object().position());
        name.push_back(left[index]->equip_name);
        // Removing the drawn slot also narrows the next draw: five slots give indices 0 to 4, then
        // 0 to 3, then 0 to 2.
        left.erase(left.begin() + index);
    }
    return points;
}

void Equipment_Manager::fly_Equip_item() {
    for (Equipment_Name side : {Equipment_Name::大蒜, Equipment_Name::阳光菇烤架, Equipment_Name::饮料机}) {
        Equipment_Base* piece = nullptr;
        if (Get_Equipment(side, piece)) piece->Clear_Item();
    }
}

void Equipment_Manager::fly_all_Item() {
    for (const auto& handle : Has_equipment)
        if (Equipment_Base* piece = handle.get(); piece && piece->isActive) piece->Clear_Item();
}

// Candidates are gathered before the draw, so one call freezes a piece whenever at least one
// qualifies.
void Equipment_Manager::Frezon_Random_equip() {
    std::vector<Equipment_Base*> freezable;
    for (const auto& handle : Has_equipment)
        if (Equipment_Base* piece = handle.get(); piece && piece->isActive && piece->Can_Frezon) freezable.push_back(piece);
    if (freezable.empty()) return;
    freezable[world().random().range(0, static_cast<int>(freezable.size()))]->frezon_state();
}

// `Can_fire` is not tested here: the piece decides for itself, and fire thaws even one that cannot
// burn.
void Equipment_Manager::Fire_all_Item() {
    for (const auto& handle : Has_equipment)
        if (Equipment_Base* piece = handle.get(); piece && piece->isActive) piece->Fire_Item();
}

void Equipment_Manager::fields(engine::Fields& f) {
    f("Has_equipment", Has_equipment)("Test_list", Test_list)("equip_slot", equip_slot)("water_mathci_lv_2", water_mathci_lv_2)(
        "normal_mate", normal_mate)("frezon_mate", frezon_mate)("spwan_zombie_level", spwan_zombie_level)(
        "Up_Spawn_CD_Rate", Up_Spawn_CD_Rate)("had_zombie_king_equip", had_zombie_king_equip);
}
