// `Equipt_Item_Slot`: a filling slot, the stock of one filling shown as a small pile beside it.
// A press fires one filling at the open wrap; plant shooters (`Plan_shoot`) and the cutting
// board's fryer stock it; it asks for more through its `auto_fill` event when it runs low.
//
// The pile items are the spawner's pooled filling projectiles, parented to the slot, one per unit
// of stock. `Equipt_wandou_slot` is the pea slot's own name for the same behaviour.
//
// The scene binds the slot's press (its `input_contol.control_Down`) to `press`, which routes
// it to `equipt_Action` on a working slot and to `Unlock_damage_state` on a burning or frozen one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"
#include "game/kitchen/equipment_base.h"

namespace engine {
class Fields;
class GameObject;
}  // namespace engine

class Plan_shoot;

class Equipt_Item_Slot : public Equipment_Base {
    ENGINE_COMPONENT(Equipt_Item_Slot, Equipment_Base)

    /// The filling held; the kind decides it at set-up except for the corn-tortilla slot.
    creat_Item fill_Object = creat_Item::豌豆;
    /// Items in stock; always the number of pile items and never above `Max_Count`.
    int Itme_Count = 0;
    /// Capacity; set by the scene.
    int Max_Count = 0;
    /// Where the plant stands; scene data.
    engine::Ref<engine::GameObject> plant_point;
    /// The slot's plant: standing in the scene, or made at the first planting and kept all day.
    engine::Ref<Plan_shoot> Plan;
    /// The pile, last added on top (at the back).
    std::vector<engine::Ref<engine::GameObject>> fill_items;
    /// Offset of the pile from the slot, world units; set by the scene.
    engine::Vec3 stack_point;
    /// x: spacing of the pile's columns, y: of its rows, world units; set by the scene.
    engine::Vec2 gap_size;
    /// Extra x shift per row, world units; set by the scene.
    float row_offset = 0;
    /// Keeps its plant shooting by itself (the pea slot at level 3).
    bool is_auto = false;
    /// The slot's picture, punched on an accepted press; scene data.
    engine::Ref<engine::GameObject> slot_image;
    /// The slot's world position at set-up, where it snaps back after a refused press.
    engine::Vec3 orignal_point;

    /// At capacity.
    bool IsMax() const { return Itme_Count >= Max_Count; }

    /// The slot's press, as the scene binds it.
    void press();

    void Inite_equipt(Equipment_Data data) override;
    /// Decides the filling from the kind.
    virtual void inite_Slot();
    /// Fires one filling at the open wrap, or shakes when it cannot.
    using Equipment_Base::equipt_Action;
    void equipt_Action() override;
    /// Stocking: the corn-tortilla slot takes one item, the others plant.
    void fill_Itme() override;
    /// One more item, up to `Max_Count`; nothing while frozen.
    void Add_Item();
    /// One item fewer; an automatic slot that falls to 2 or fewer shoots again.
    void Remove_Item();
    void Push_fill();
    void Pop_fill();
    void spawn_Plan();
    /// The slot has a plant that is playing (planted, its shot not yet delivered).
    bool plan_is_play() const;
    /// The jumping customer carries the pile off under `parent`; nothing while frozen.
    void Clear_Slot(engine::GameObject* parent);
    /// Asks for a refill once 6 or more items are missing.
    void Auto_Fill_Action() override;
    void destroy_Item() override;
    void Frezon_action(bool Is_frezon) override;

    void on_destroy() override;
    void fields(engine::Fields& f) override;

private:
    void shoot_again_when_low();
    void unsubscribe_clear_slot();

    /// The "Clear_Slot" event this slot listens to; empty until set up.
    std::string clear_slot_event_;
};

/// The pea slot; behaves exactly like its base.
class Equipt_wandou_slot final : public Equipt_Item_Slot {
    ENGINE_COMPONENT(Equipt_wandou_slot, Equipt_Item_Slot)
};
