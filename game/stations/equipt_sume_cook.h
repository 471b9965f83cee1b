// `Equipt_Sume_Cook`: the sun-shroom grill, three sun-shrooms (side items, food_info.h) in a row.
// Each grows on the grill for `cook_Time` seconds (8, or 3 at level 2) before it can be dragged
// to a customer.
//
// Like the garlic container it makes nothing itself: it reports how many sun-shrooms it lacks
// through `auto_fill`, and the helper cook answers with `fill_Itme`, which fills the empty places
// one every 0.1 s, each sun-shroom flying 0.5 s from the helper into its place. A sun-shroom sold
// or destroyed comes back through the event "Pop_Sumer" with its place number.
//
// While it burns or is frozen the grill moves from the layer "Default" to "equip", so the
// player's presses reach its own control. Frost only stills the sun-shrooms' animation: they go
// on growing, and a grown one stays draggable.
//
// Scene data: `max_count` (3), `gap`, the two level pictures, the sound player's group "plan",
// the binding of `auto_fill` to the helper cook's `auto_fill_Sumer`, and a collider with an
// `input_contol` on the grill's own object, whose `control_Down` is bound to `press`.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/kitchen/equipment_base.h"

namespace engine {
class Fields;
class GameObject;
}  // namespace engine

class Food_Info;

class Equipt_Sume_Cook final : public Equipment_Base {
    ENGINE_COMPONENT(Equipt_Sume_Cook, Equipment_Base)

    /// One entry per place, empty where the place is; 3 long from set-up.
    std::vector<engine::Ref<Food_Info>> sumer_list;
    /// Distance between the places, world units.
    float gap = 0.65f;
    /// Seconds a sun-shroom grows: 8, or 3 at level 2.
    float cook_Time = 8;
    /// Sun-shrooms held, those still flying in included.
    int item_count = 0;
    /// Places to fill; the row has 3.
    int max_count = 3;
    engine::Ref<engine::GameObject> lv_1_image;
    engine::Ref<engine::GameObject> lv_2_image;

    void Inite_equipt(Equipment_Data data) override;
    /// Fills the empty places one by one; nothing while frozen or full.
    void fill_Itme() override;
    /// Throws every sun-shroom away, then asks for a refill.
    void Clear_Item() override;
    /// Raises `auto_fill` with the number of empty places, unless frozen or full.
    void Auto_Fill_Action() override;
    void Unlock_damage_state() override;
    void Fire_Item() override;
    /// Hands back the sun-shroom at the lowest place (what one fire tick does).
    void destroy_Item() override;
    void Frezon_action(bool Is_frezon) override;

    /// The grill's press as the scene binds it; it only reaches the grill while it burns or is
    /// frozen, and then goes to the rescue press.
    void press();
    /// The event "Pop_Sumer": the sun-shroom at place `id` left; the place is free again.
    void Pop_Sumer(int id);
    /// `count` refill steps, 0.1 s apart.
    engine::Routine delay_fill(int count);
    /// Sends a sun-shroom to the lowest empty place; false when there is none or while frozen.
    bool fill_Sumer();
    /// Throws every sun-shroom away, nothing while frozen.
    void Clear_All_sumer();

    /// The offset of place `index` from the grill, world units.
    engine::Vec3 place_offset(int index) const;

    void on_destroy() override;
    void fields(engine::Fields& f) override;
};
