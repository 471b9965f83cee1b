// `Equipt_Sume_Cook`: the sun-shroom grill, three sun-shrooms (side items, food_info.h) in a row.
// Each grows on the grill for `cook_Time` seconds (8, or 3 at level 2) before it can be dragged
// to a customer.
//
// It keeps its places as every side rack does (side_rack.h): the helper cook refills them, and a
// sun-shroom sold or destroyed comes back through the event "Pop_Sumer" with its place number.
// Frost only stills the sun-shrooms' animation: they go on growing, and a grown one stays
// draggable. No refill step places a sun-shroom while the grill is frozen.
//
// Scene data: `max_count` (3), `gap`, the two level pictures, the sound player's group "plan",
// the binding of `auto_fill` to the helper cook's `auto_fill_Sumer`, and a collider with an
// `input_contol` on the grill's own object, whose `control_Down` is bound to `press`.
#pragma once

#include "game/stations/side_rack.h"

class Equipt_Sume_Cook final : public Side_Rack {
    ENGINE_COMPONENT(Equipt_Sume_Cook, Side_Rack)

    Equipt_Sume_Cook();

    /// One entry per place, empty where the place is; 3 long from set-up.
    std::vector<engine::Ref<Food_Info>> sumer_list;
    /// Distance between the places, world units; set by the scene.
    float gap = 0;
    /// Seconds a sun-shroom grows: 8, or 3 at level 2.
    float cook_Time = 8;
    engine::Ref<engine::GameObject> lv_1_image;
    engine::Ref<engine::GameObject> lv_2_image;

    /// The rack's set-up, then the cook time and the picture of the level.
    void Inite_equipt(Equipment_Data data) override;

    /// The event "Pop_Sumer": the sun-shroom at place `id` left; the place is free again.
    void Pop_Sumer(int id);
    /// Sends a sun-shroom to the lowest empty place; false when there is none or while frozen.
    bool fill_Sumer();
    /// Throws every sun-shroom away, nothing while frozen.
    void Clear_All_sumer();

    engine::Vec3 place_offset(int index) const override;

    void fields(engine::Fields& f) override;

private:
    std::vector<engine::Ref<Food_Info>>& places() override { return sumer_list; }
    std::size_t place_count() const override;
    Listener<int> pop_listener() override;
    /// Starts growing, with a sound, and is home where it landed.
    void land(Food_Info& sunshroom) override;
    void frost_item(Food_Info& sunshroom, bool frozen) override;
    /// Its growth starts afresh at its next use.
    void before_return(Food_Info& sunshroom) override;
};
