#include "game/stations/equipt_sume_cook.h"

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/audio/audio_player.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/serving/food_info.h"

namespace {

constexpr Rack_Kind sunshroom_rack{food_type::阳光菇, event_names::Pop_Sumer, event_names::had_sumer_equip, false};
/// The grill's places, in one row.
constexpr std::size_t row_places = 3;
/// A sun-shroom grows this long on the grill before it may be moved: faster at level 2.
constexpr float level_1_cook_seconds = 8;
constexpr float level_2_cook_seconds = 3;
/// The middle place sits this far right of the grill's own point.
constexpr float row_shift = 0.1f;

}  // namespace

Equipt_Sume_Cook::Equipt_Sume_Cook() : Side_Rack(sunshroom_rack, static_cast<int>(row_places)) {}

void Equipt_Sume_Cook::Inite_equipt(Equipment_Data data) {
    Side_Rack::Inite_equipt(data);
    cook_Time = level_1_cook_seconds;
    if (equipment_lv == 1) {
        set_active(lv_1_image, true);
        set_active(lv_2_image, false);
    } else if (equipment_lv == 2) {
        cook_Time = level_2_cook_seconds;
        set_active(lv_1_image, false);
        set_active(lv_2_image, true);
    }
}

void Equipt_Sume_Cook::Pop_Sumer(int id) { take_back(id); }

bool Equipt_Sume_Cook::fill_Sumer() { return fill_place(); }

void Equipt_Sume_Cook::Clear_All_sumer() { clear_places(); }

std::size_t Equipt_Sume_Cook::place_count() const { return row_places; }

Listener<int> Equipt_Sume_Cook::pop_listener() { return {this, &Equipt_Sume_Cook::Pop_Sumer}; }

engine::Vec3 Equipt_Sume_Cook::place_offset(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= row_places) return {};
    return {row_shift + static_cast<float>(index - 1) * gap, 0, 0};
}

void Equipt_Sume_Cook::land(Food_Info& sunshroom) {
    // A reused sun-shroom keeps the action it was first given, though the handles of that first
    // use have gone with it to the pool: the action finds the item from the part that runs it.
    if (Sumer_food* part = sunshroom.Sumer_obj.get())
        part->inite_sumer(cook_Time, [part] {
            if (Food_Info* grown = part->game_object().get_component_in_parent<Food_Info>()) grown->enbale_Drag();
        });
    if (audio_player) audio_player->playe_random_audio("plan");
    sunshroom.Orignal = sunshroom.game_object().position();
}

void Equipt_Sume_Cook::frost_item(Food_Info& sunshroom, bool frozen) {
    if (const Sumer_food* part = sunshroom.Sumer_obj.get(); part && part->an) part->an->speed = frozen ? 0 : 1;
}

void Equipt_Sume_Cook::before_return(Food_Info& sunshroom) {
    if (Sumer_food* part = sunshroom.Sumer_obj.get()) part->on_Return();
}

void Equipt_Sume_Cook::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("sumer_list", sumer_list)("gap", gap)("cook_Time", cook_Time)("item_count", item_count)("max_count", max_count)(
        "lv_1_image", lv_1_image)("lv_2_image", lv_2_image);
}
