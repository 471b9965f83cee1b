#include "game/stations/dashuan_contain.h"

#include <cstddef>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/kitchen/equipment_manager.h"
#include "game/spawn/spawn_manager.h"
#include "game/stations/food_info.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

constexpr float refill_gap_seconds = 0.1f;
constexpr float flight_seconds = 0.5f;
constexpr int places_per_row = 3;
constexpr int grid_places = 6;

Listener<int> pop_listener(Dashuan_Contain* container) { return {container, &Dashuan_Contain::Pop_dashuan}; }

/// Where new items start: the helper cook, found whether or not it is placed today.
Vec3 helper_position(const GameObject& fallback) {
    Equipment_Base* helper = nullptr;
    if (const Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->Get_Equipment(Equipment_Name::Bromm, helper);
    return helper ? helper->game_object().position() : fallback.position();
}

}  // namespace

void Dashuan_Contain::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    dasuans.assign(static_cast<std::size_t>(max_count > 0 ? max_count : 0), nullptr);
    // Set up twice, the container still hears each garlic once.
    bus().RemoveEvent<int>(event_names::Pop_dashuan, pop_listener(this));
    bus().AddEvent<int>(event_names::Pop_dashuan, pop_listener(this));
    bus().InvokEvent(event_names::had_dashuan_equip);
}

void Dashuan_Contain::Auto_Fill_Action() {
    if (is_Frezon) return;
    if (const int missing = max_count - item_count; missing > 0) auto_fill.invoke(missing);
}

void Dashuan_Contain::fill_Itme() {
    if (is_Frezon || item_count == max_count) return;
    start_routine(delay_fill(max_count - item_count));
}

engine::Routine Dashuan_Contain::delay_fill(int count) {
    for (int i = 0; i < count; ++i) {
        fill_dashuan();
        co_await engine::wait_seconds(refill_gap_seconds);
    }
}

bool Dashuan_Contain::fill_dashuan() {
    std::size_t place = 0;
    while (place < dasuans.size() && dasuans[place]) ++place;
    if (place == dasuans.size()) return false;
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    Food_Info* garlic = spawner ? spawner->spawn_Food_info(food_type::大蒜, &game_object()) : nullptr;
    if (!garlic) return false;

    const int index = static_cast<int>(place);
    garlic->food_id = index;
    garlic->stop_Drag();
    GameObject& object = garlic->game_object();
    object.set_position(helper_position(game_object()));
    Ref<Food_Info> arriving(garlic);
    world().tweens().move(object, game_object().position() + place_offset(index), flight_seconds).on_complete([arriving] {
        if (Food_Info* landed = arriving.get()) {
            landed->enbale_Drag();
            landed->Orignal = landed->game_object().position();
        }
    });
    dasuans[place] = garlic;
    ++item_count;
    return true;
}

Vec3 Dashuan_Contain::place_offset(int index) const {
    if (index < 0 || index >= grid_places) return {};
    return {static_cast<float>(index % places_per_row) * weith_gap, static_cast<float>(index / places_per_row) * height_gap, 0};
}

void Dashuan_Contain::Pop_dashuan(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= dasuans.size()) return;
    Food_Info* garlic = dasuans[static_cast<std::size_t>(id)].get();
    if (!garlic) return;
    // A garlic destroyed on its way in must not land, draggable, from inside the pool.
    world().tweens().kill(garlic->game_object());
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) spawner->return_Food(*garlic);
    dasuans[static_cast<std::size_t>(id)] = nullptr;
    --item_count;
    Auto_Fill_Action();
}

void Dashuan_Contain::Clear_Item() {
    Clear_Dashuan();
    Auto_Fill_Action();
}

void Dashuan_Contain::Clear_Dashuan() {
    if (is_Frezon) return;
    for (auto& place : dasuans) {
        Food_Info* garlic = place.get();
        if (!garlic) continue;
        --item_count;
        // One still flying in is thrown from where it is, not from its place.
        world().tweens().kill(garlic->game_object());
        garlic->Item_Fly();
        place = nullptr;
    }
}

void Dashuan_Contain::destroy_Item() {
    for (const auto& place : dasuans) {
        if (Food_Info* garlic = place.get()) {
            garlic->stop_Drag();
            // Its own event brings it back through Pop_dashuan.
            garlic->Return_food();
            return;
        }
    }
}

// ---- fire and frost ----

void Dashuan_Contain::Fire_Item() {
    Equipment_Base::Fire_Item();
    if (Can_fire) game_object().set_layer("equip");
}

void Dashuan_Contain::Unlock_damage_state() {
    if (is_fire) game_object().set_layer("Default");
    Equipment_Base::Unlock_damage_state();
}

void Dashuan_Contain::Frezon_action(bool Is_frezon) {
    Equipment_Base::Frezon_action(Is_frezon);
    game_object().set_layer(Is_frezon ? "equip" : "Default");
    if (effect_obj) effect_obj->set_active(Is_frezon);
    for (const auto& place : dasuans) {
        if (Food_Info* garlic = place.get()) {
            if (Is_frezon)
                garlic->frezon_Item();
            else
                garlic->Unfrezon_Item();
        }
    }
}

void Dashuan_Contain::press() {
    if (is_fire || is_Frezon)
        Unlock_damage_state();
    else
        equipt_Action();
}

void Dashuan_Contain::on_destroy() { bus().RemoveEvent<int>(event_names::Pop_dashuan, pop_listener(this)); }

void Dashuan_Contain::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("dasuans", dasuans)("weith_gap", weith_gap)("height_gap", height_gap)("item_count", item_count)("max_count", max_count)(
        "effect_obj", effect_obj);
}
