#include "game/stations/equipt_sume_cook.h"

#include <cstddef>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/kitchen/equipment_manager.h"
#include "game/spawn/spawn_manager.h"
#include "game/stations/food_info.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

constexpr std::size_t row_places = 3;
constexpr float level_1_cook_seconds = 8;
constexpr float level_2_cook_seconds = 3;
constexpr float refill_gap_seconds = 0.1f;
constexpr float flight_seconds = 0.5f;
/// The middle place sits this far right of the grill's own point.
constexpr float row_shift = 0.1f;

Listener<int> pop_listener(Equipt_Sume_Cook* grill) { return {grill, &Equipt_Sume_Cook::Pop_Sumer}; }

/// Where new items start: the helper cook, found whether or not it is placed today.
Vec3 helper_position(const GameObject& fallback) {
    Equipment_Base* helper = nullptr;
    if (const Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->Get_Equipment(Equipment_Name::Bromm, helper);
    return helper ? helper->game_object().position() : fallback.position();
}

void set_animation_speed(const Food_Info& item, float speed) {
    if (const Sumer_food* part = item.Sumer_obj.get(); part && part->an) part->an->speed = speed;
}

}  // namespace

void Equipt_Sume_Cook::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    sumer_list.assign(row_places, nullptr);
    // Set up twice, the grill still hears each sun-shroom once.
    bus().RemoveEvent<int>(event_names::Pop_Sumer, pop_listener(this));
    bus().AddEvent<int>(event_names::Pop_Sumer, pop_listener(this));
    bus().InvokEvent(event_names::had_sumer_equip);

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

void Equipt_Sume_Cook::Auto_Fill_Action() {
    if (is_Frezon) return;
    if (const int missing = max_count - item_count; missing > 0) auto_fill.invoke(missing);
}

void Equipt_Sume_Cook::fill_Itme() {
    if (is_Frezon || item_count == max_count) return;
    start_routine(delay_fill(max_count - item_count));
}

engine::Routine Equipt_Sume_Cook::delay_fill(int count) {
    for (int i = 0; i < count; ++i) {
        fill_Sumer();
        co_await engine::wait_seconds(refill_gap_seconds);
    }
}

bool Equipt_Sume_Cook::fill_Sumer() {
    if (is_Frezon) return false;
    std::size_t place = 0;
    while (place < sumer_list.size() && sumer_list[place]) ++place;
    if (place == sumer_list.size()) return false;
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    Food_Info* sunshroom = spawner ? spawner->spawn_Food_info(food_type::阳光菇, &game_object()) : nullptr;
    if (!sunshroom) return false;

    const int index = static_cast<int>(place);
    sunshroom->food_id = index;
    sunshroom->stop_Drag();
    GameObject& object = sunshroom->game_object();
    object.set_position(helper_position(game_object()));
    Ref<Equipt_Sume_Cook> self(this);
    Ref<Food_Info> arriving(sunshroom);
    world().tweens().move(object, game_object().position() + place_offset(index), flight_seconds).on_complete([self, arriving] {
        Food_Info* landed = arriving.get();
        if (!landed) return;
        const Equipt_Sume_Cook* grill = self.get();
        if (Sumer_food* part = landed->Sumer_obj.get())
            part->inite_sumer(grill ? grill->cook_Time : level_1_cook_seconds, [arriving] {
                if (Food_Info* grown = arriving.get()) grown->enbale_Drag();
            });
        if (grill && grill->audio_player) grill->audio_player->playe_random_audio("plan");
        landed->Orignal = landed->game_object().position();
    });
    sumer_list[place] = sunshroom;
    ++item_count;
    return true;
}

Vec3 Equipt_Sume_Cook::place_offset(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= row_places) return {};
    return {row_shift + static_cast<float>(index - 1) * gap, 0, 0};
}

void Equipt_Sume_Cook::Pop_Sumer(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= sumer_list.size()) return;
    Food_Info* sunshroom = sumer_list[static_cast<std::size_t>(id)].get();
    if (!sunshroom) return;
    // One destroyed on its way in must not land and start growing from inside the pool.
    world().tweens().kill(sunshroom->game_object());
    if (Sumer_food* part = sunshroom->Sumer_obj.get()) part->on_Return();
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) spawner->return_Food(*sunshroom);
    sumer_list[static_cast<std::size_t>(id)] = nullptr;
    --item_count;
    Auto_Fill_Action();
}

void Equipt_Sume_Cook::Clear_Item() {
    Clear_All_sumer();
    Auto_Fill_Action();
}

void Equipt_Sume_Cook::Clear_All_sumer() {
    if (is_Frezon) return;
    for (auto& place : sumer_list) {
        Food_Info* sunshroom = place.get();
        if (!sunshroom) continue;
        --item_count;
        // One still flying in is thrown from where it is, not from its place.
        world().tweens().kill(sunshroom->game_object());
        sunshroom->Item_Fly();
        place = nullptr;
    }
}

void Equipt_Sume_Cook::destroy_Item() {
    for (const auto& place : sumer_list) {
        if (Food_Info* sunshroom = place.get()) {
            sunshroom->stop_Drag();
            // Its own event brings it back through Pop_Sumer.
            sunshroom->Return_food();
            return;
        }
    }
}

// ---- fire and frost ----

void Equipt_Sume_Cook::Fire_Item() {
    Equipment_Base::Fire_Item();
    if (Can_fire) game_object().set_layer("equip");
}

void Equipt_Sume_Cook::Unlock_damage_state() {
    if (is_fire) game_object().set_layer("Default");
    Equipment_Base::Unlock_damage_state();
}

void Equipt_Sume_Cook::Frezon_action(bool Is_frezon) {
    Equipment_Base::Frezon_action(Is_frezon);
    game_object().set_layer(Is_frezon ? "equip" : "Default");
    for (const auto& place : sumer_list)
        if (const Food_Info* sunshroom = place.get()) set_animation_speed(*sunshroom, Is_frezon ? 0 : 1);
}

void Equipt_Sume_Cook::press() {
    if (is_fire || is_Frezon)
        Unlock_damage_state();
    else
        equipt_Action();
}

void Equipt_Sume_Cook::on_destroy() { bus().RemoveEvent<int>(event_names::Pop_Sumer, pop_listener(this)); }

void Equipt_Sume_Cook::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("sumer_list", sumer_list)("gap", gap)("cook_Time", cook_Time)("item_count", item_count)("max_count", max_count)(
        "lv_1_image", lv_1_image)("lv_2_image", lv_2_image);
}
