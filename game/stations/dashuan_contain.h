// `Dashuan_Contain`: the garlic container, up to `max_count` garlics (side items, food_info.h) in
// a grid of two rows of three, ready for the player to drag to customers.
//
// It makes nothing itself: it reports how many garlics it lacks through `auto_fill`, and the
// helper cook answers with `fill_Itme`, which fills the empty places one every 0.1 s, each garlic
// flying 0.5 s from the helper into its place. A garlic sold or destroyed comes back through the
// event "Pop_dashuan" with its place number, which frees the place and asks for a refill.
//
// While it burns or is frozen the container moves from the layer "Default" to "equip", so the
// player's presses reach its own control instead of its garlics. Frost freezes the garlics too.
//
// Scene data: `max_count`, the gaps, the frost object `effect_obj` (inactive at rest), the
// binding of `auto_fill` to the helper cook's `auto_fill_duanshuan`, and a collider with an
// `input_contol` on the container's own object, whose `control_Down` is bound to `press`.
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

class Dashuan_Contain final : public Equipment_Base {
    ENGINE_COMPONENT(Dashuan_Contain, Equipment_Base)

    /// One entry per place, empty where the place is; `max_count` long from set-up.
    std::vector<engine::Ref<Food_Info>> dasuans;
    /// Distance between the places of a row and between the two rows, world units.
    float weith_gap = 0.56f;
    float height_gap = 0.37f;
    /// Garlics held, those still flying in included.
    int item_count = 0;
    /// Number of places.
    int max_count = 6;
    /// The frost shown while frozen.
    engine::Ref<engine::GameObject> effect_obj;

    void Inite_equipt(Equipment_Data data) override;
    /// Fills the empty places one by one; nothing while frozen or full.
    void fill_Itme() override;
    /// Throws every garlic away, then asks for a refill.
    void Clear_Item() override;
    /// Raises `auto_fill` with the number of empty places, unless frozen or full.
    void Auto_Fill_Action() override;
    void Unlock_damage_state() override;
    void Fire_Item() override;
    /// Hands back the garlic at the lowest place (what one fire tick does).
    void destroy_Item() override;
    void Frezon_action(bool Is_frezon) override;

    /// The container's press as the scene binds it; it only reaches the container while it burns
    /// or is frozen, and then goes to the rescue press.
    void press();
    /// The event "Pop_dashuan": the garlic at place `id` left; the place is free again.
    void Pop_dashuan(int id);
    /// `count` refill steps, 0.1 s apart.
    engine::Routine delay_fill(int count);
    /// Sends a garlic to the lowest empty place; false when there is none.
    bool fill_dashuan();
    /// Throws every garlic away, nothing while frozen.
    void Clear_Dashuan();

    /// The offset of place `index` from the container, world units.
    engine::Vec3 place_offset(int index) const;

    void on_destroy() override;
    void fields(engine::Fields& f) override;
};
