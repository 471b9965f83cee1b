// `Equipt_Bromm`: the helper cook, who does the kitchen's fetching.
//
// On orders from the planting menu it plants seeds on the pea, corn and cabbage slots, brings
// corn to the cutting board and refills the garlic container and the sun-shroom grill. From
// level 2 it plants corn and cabbage by itself when those slots run low, and hand planting stops;
// at level 3 it also refills garlic and sun-shrooms by itself. A completed shawarma dropped on it
// is eaten: that is how the player gets rid of one nobody wants.
//
// Scene data: the seed objects and the corn for the board (inactive at rest; each one flies from
// the helper to its target), the animator, and the bindings of the slots', the board's and the
// side stations' `auto_fill` events to the `auto_*` operations. The helper's trigger collider
// hears completed shawarmas (their child collider tagged "shawema_off") passing over it.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/core/enums.h"
#include "game/kitchen/equipment_base.h"

namespace engine {
class Animator;
class Collider2D;
class Fields;
class GameObject;
}  // namespace engine

class Equipt_Bromm final : public Equipment_Base {
    ENGINE_COMPONENT(Equipt_Bromm, Equipment_Base)

    /// The pea, corn and cabbage seeds that fly to their slots; only the pea seed is seen flying.
    engine::Ref<engine::GameObject> wandou;
    engine::Ref<engine::GameObject> yumi;
    engine::Ref<engine::GameObject> juanxcai;
    /// The corn carried to the cutting board.
    engine::Ref<engine::GameObject> Yumi_ban;
    /// Plants by itself (level 2 and up); orders from the menu are ignored.
    bool auto_fill_plan = false;
    /// Refills garlic and sun-shrooms by itself (level 3).
    bool auto_fill_Food = false;
    /// Triggers "put" (the putting-down gesture) and "eat".
    engine::Ref<engine::Animator> bromm_an;

    void Inite_equipt(Equipment_Data data) override;
    /// An order from the planting menu; ignored while the helper plants by itself.
    void equipt_Action(creat_Item item_name) override;
    /// Does nothing: the helper only takes orders for a filling.
    void equipt_Action() override;

    /// Each plants its slot when the slot is placed, its plant is not playing and the seed is not
    /// already on its way; the slot plants when the seed reaches its plant point.
    void plant_wandou();
    void plant_yumi();
    void plant_juanxcai();
    /// A seed is flying to the slot of kind `slot_kind` (seen or not): the slot is as good as
    /// planted.
    bool seed_on_its_way(Equipment_Name slot_kind) const;
    /// Sends a corn to a placed cutting board that holds neither a corn nor cut pieces.
    void fill_Yumi();
    /// Refill the placed sun-shroom grill or garlic container.
    void fill_Sumer();
    void fill_duanshuan();

    /// The corn and cabbage slots' `auto_fill`: plant, but only while planting by itself.
    void auto_plant_yumi();
    void auto_plant_juanxcai();
    /// The cutting board's `auto_fill`: a corn for the board, at any level.
    void auto_fill_yumi();
    /// The sun-shroom grill's and garlic container's `auto_fill` with the number of items
    /// missing: one refill every 0.2 s, only at level 3.
    void auto_fill_Sumer(int count);
    void auto_fill_duanshuan(int count);
    /// `count` refills of `item` (garlic or sun-shroom), 0.2 s apart.
    engine::Routine delay_auto_fill(food_type item, int count);

    /// Fires the trigger "put"; also reached through the event "put_anim".
    void put_anim();
    /// A shawarma dropped on the helper: a shake, the trigger "eat" and the cue "eat".
    void eat_shawema();

    /// Listens to "put_anim" from creation until destroyed.
    void awake() override;
    void on_destroy() override;
    /// Marks a completed shawarma passing over the helper, so that its release feeds the helper.
    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;
    void fields(engine::Fields& f) override;

private:
    /// Flies `seed` from the helper to the plant point of the slot `slot_kind` in `seconds`,
    /// then plants the slot.
    void send_seed(Equipment_Name slot_kind, engine::GameObject* seed, bool seen_flying, float seconds);
    void mark_shawema_over(engine::Collider2D& other, bool over);

    /// The slots a seed is flying to, one entry per seed.
    std::vector<Equipment_Name> seeds_flying_;
};
