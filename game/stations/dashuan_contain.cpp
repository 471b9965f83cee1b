/*
 * Fits the shared side rack to garlic. The public garlic calls pass straight on to the rack's own
 * operations, while the overrides tell it how many places there are, where each lies, and what
 * landing and frost do to a garlic. Both sides work on the same list, `dasuans`.
 */
#include "game/stations/dashuan_contain.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/kitchen/equipment_manager.h"
#include "game/serving/food_info.h"

namespace {

constexpr Rack_Kind garlic_rack{food_type::大蒜, event_names::Pop_dashuan, event_names::had_dashuan_equip, true};
/// A container the scene does not size holds this many garlics.
constexpr int default_places = 6;
/// The places lie in rows of three, two rows at most; any further place sits on place 0.
constexpr int places_per_row = 3;
constexpr int grid_places = 6;

}  // namespace

Dashuan_Contain::Dashuan_Contain() : Side_Rack(garlic_rack, default_places) {}

void Dashuan_Contain::Pop_dashuan(int id) { take_back(id); }

bool Dashuan_Contain::fill_dashuan() { return fill_place(); }

void Dashuan_Contain::Clear_Dashuan() { clear_places(); }

// A negative `max_count` is taken as 0; cast directly, it would become an enormous size.
std::size_t Dashuan_Contain::place_count() const { return static_cast<std::size_t>(max_count > 0 ? max_count : 0); }

Listener<int> Dashuan_Contain::pop_listener() { return {this, &Dashuan_Contain::Pop_dashuan}; }

engine::Vec3 Dashuan_Contain::place_offset(int index) const {
    if (index < 0 || index >= grid_places) return {};
    // Remainder gives the column and quotient the row: index 4 has 4 % 3 = 1 and 4 / 3 = 1, so it
    // lies one `weith_gap` along x and one `height_gap` along y from place 0.
    return {static_cast<float>(index % places_per_row) * weith_gap, static_cast<float>(index / places_per_row) * height_gap, 0};
}

void Dashuan_Contain::land(Food_Info& garlic) {
    garlic.enbale_Drag();
    // Records the world position at landing, so the garlic must already be at its place when this
    // runs.
    garlic.Orignal = garlic.game_object().position();
}

void Dashuan_Contain::Frezon_action(bool Is_frezon) {
    // The base handles the freeze itself; only the container's own frost object is added here.
    Side_Rack::Frezon_action(Is_frezon);
    set_active(effect_obj, Is_frezon);
}

void Dashuan_Contain::frost_item(Food_Info& garlic, bool frozen) {
    if (frozen)
        garlic.frezon_Item(frozen_look());
    else
        garlic.Unfrezon_Item(normal_look());
}

void Dashuan_Contain::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("dasuans", dasuans)("weith_gap", weith_gap)("height_gap", height_gap)("item_count", item_count)("max_count", max_count)(
        "effect_obj", effect_obj);
}
