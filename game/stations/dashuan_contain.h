// `Dashuan_Contain`: the garlic container, up to `max_count` garlics (side items, food_info.h) in
// a grid of two rows of three, ready for the player to drag to customers.
//
// It keeps its places as every side rack does (side_rack.h): the helper cook refills them, and a
// garlic sold or destroyed comes back through the event "Pop_dashuan" with its place number. A
// garlic is ready as soon as it lands. Frost freezes the garlics too and shows `effect_obj`; a
// refill step already under way still places its garlic while the container is frozen.
//
// Scene data: `max_count`, the gaps, the frost object `effect_obj` (inactive at rest), the
// binding of `auto_fill` to the helper cook's `auto_fill_duanshuan`, and a collider with an
// `input_contol` on the container's own object, whose `control_Down` is bound to `press`.
#pragma once

#include "game/stations/side_rack.h"

class Dashuan_Contain final : public Side_Rack {
    ENGINE_COMPONENT(Dashuan_Contain, Side_Rack)

    Dashuan_Contain();

    /// One entry per place, empty where the place is; `max_count` long from set-up.
    std::vector<engine::Ref<Food_Info>> dasuans;
    /// Distance between the places of a row and between the two rows, world units; set by the
    /// scene.
    float weith_gap = 0;
    float height_gap = 0;
    /// The frost shown while frozen.
    engine::Ref<engine::GameObject> effect_obj;

    void Frezon_action(bool Is_frezon) override;

    /// The event "Pop_dashuan": the garlic at place `id` left; the place is free again.
    void Pop_dashuan(int id);
    /// Sends a garlic to the lowest empty place; false when there is none.
    bool fill_dashuan();
    /// Throws every garlic away, nothing while frozen.
    void Clear_Dashuan();

    engine::Vec3 place_offset(int index) const override;

    void fields(engine::Fields& f) override;

private:
    std::vector<engine::Ref<Food_Info>>& places() override { return dasuans; }
    std::size_t place_count() const override;
    Listener<int> pop_listener() override;
    /// Draggable at once, unless frozen meanwhile, and home where it landed.
    void land(Food_Info& garlic) override;
    void frost_item(Food_Info& garlic, bool frozen) override;
};
