/*
 * Runs a rack's stock cycle: a shortage is signalled, a routine answers by filling places, and
 * each departure signals again. An item carries its place index as `food_id`, the number
 * `take_back` needs to free the right place. The places vector and `item_count` describe the same
 * stock, so steps that add or remove an item change both. `Inite_equipt` must come before any
 * filling, because it gives the vector its entries.
 */
#include "game/stations/side_rack.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/kitchen/equipment_manager.h"
#include "game/serving/food_info.h"
#include "game/spawn/spawn_manager.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

/// A refill brings one item, then the next this long after; each flies to its place this long.
constexpr float refill_gap_seconds = 0.1f;
constexpr float flight_seconds = 0.5f;

/// Where new items start: the helper cook, found whether or not it is placed today.
Vec3 helper_position(const GameObject& fallback) {
    Equipment_Base* helper = nullptr;
    if (const Equipment_Manager* equipment = Equipment_Manager::Instance.get())
        equipment->Get_Equipment(Equipment_Name::Bromm, helper);
    // Without a manager or a helper, items start from the rack's own position.
    return helper ? helper->game_object().position() : fallback.position();
}

}  // namespace

Side_Rack::Side_Rack(const Rack_Kind& kind, int places) : max_count(places), kind_(kind) {}

void Side_Rack::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    // Sized here, not in the constructor, where the derived station's overrides can't be called
    // yet.
    places().assign(place_count(), nullptr);
    // Set up twice, the station still hears each item once.
    bus().RemoveEvent<int>(kind_.pop_event, pop_listener());
    bus().AddEvent<int>(kind_.pop_event, pop_listener());
    bus().InvokEvent(kind_.setup_event);
}

void Side_Rack::Auto_Fill_Action() {
    if (is_Frezon) return;
    // With 3 places and 1 item held, this asks for 2.
    if (const int missing = max_count - item_count; missing > 0) auto_fill.invoke(missing);
}

void Side_Rack::fill_Itme() {
    if (is_Frezon || item_count == max_count) return;
    start_routine(delay_fill(max_count - item_count));
}

// The count is fixed at the start, but each step searches afresh, so surplus steps place nothing.
// For 3 items the steps start at about 0, 0.1 and 0.2 s, and the last lands near 0.7 s.
engine::Routine Side_Rack::delay_fill(int count) {
    for (int i = 0; i < count; ++i) {
        fill_place();
        co_await engine::wait_seconds(refill_gap_seconds);
    }
}

bool Side_Rack::fill_place() {
    // Checked at every step, since frost can come while a refill is under way.
    if (is_Frezon && !kind_.fills_while_frozen) return false;
    std::vector<Ref<Food_Info>>& held = places();
    std::size_t place = 0;
    while (place < held.size() && held[place]) ++place;
    if (place == held.size()) return false;
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    Food_Info* item = spawner ? spawner->spawn_Food_info<Food_Info>(kind_.item, &game_object()) : nullptr;
    if (!item) return false;

    const int index = static_cast<int>(place);
    item->food_id = index;
    item->stop_Drag();
    GameObject& object = item->game_object();
    object.set_position(helper_position(game_object()));
    // The item is the station's child, so it cannot outlive it; the station is checked all the same.
    Ref<Side_Rack> self(this);
    Ref<Food_Info> arriving(item);
    world().tweens().move(object, game_object().position() + place_offset(index), flight_seconds).on_complete([self, arriving] {
        Side_Rack* rack = self.get();
        Food_Info* landed = arriving.get();
        if (rack && landed) rack->land(*landed);
    });
    // The place is claimed at take-off: the next step comes after 0.1 s, long before this 0.5 s
    // flight ends, and would otherwise choose the same place.
    held[place] = item;
    ++item_count;
    return true;
}

void Side_Rack::take_back(int id) {
    std::vector<Ref<Food_Info>>& held = places();
    if (id < 0 || static_cast<std::size_t>(id) >= held.size()) return;
    Food_Info* item = held[static_cast<std::size_t>(id)].get();
    // A repeated event stops here, so `item_count` drops only once per item.
    if (!item) return;
    before_return(*item);
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) spawner->return_Food(*item);
    held[static_cast<std::size_t>(id)] = nullptr;
    --item_count;
    // Comes after the count has dropped, so the request includes the place just freed.
    Auto_Fill_Action();
}

void Side_Rack::before_return(Food_Info&) {}

void Side_Rack::Clear_Item() {
    clear_places();
    Auto_Fill_Action();
}

void Side_Rack::clear_places() {
    if (is_Frezon) return;
    for (auto& place : places()) {
        Food_Info* item = place.get();
        if (!item) continue;
        --item_count;
        // One still flying in is thrown from where it is, not from its place.
        world().tweens().kill(item->game_object());
        item->Item_Fly();
        place = nullptr;
    }
}

void Side_Rack::destroy_Item() {
    for (const auto& place : places()) {
        if (Food_Info* item = place.get()) {
            item->stop_Drag();
            // Its own event brings it back through take_back.
            item->Return_food();
            return;
        }
    }
}

// ---- fire and frost ----

void Side_Rack::Fire_Item() {
    Equipment_Base::Fire_Item();
    if (Can_fire) game_object().set_layer("equip");
}

void Side_Rack::Unlock_damage_state() {
    // `is_fire` is read before the base press, which may change it.
    if (is_fire) game_object().set_layer("Default");
    Equipment_Base::Unlock_damage_state();
}

void Side_Rack::Frezon_action(bool Is_frezon) {
    Equipment_Base::Frezon_action(Is_frezon);
    game_object().set_layer(Is_frezon ? "equip" : "Default");
    for (const auto& place : places())
        if (Food_Info* item = place.get()) frost_item(*item, Is_frezon);
}

void Side_Rack::press() {
    if (is_fire || is_Frezon)
        Unlock_damage_state();
    else
        equipt_Action();
}

// The listener is built anew, so removal relies on it matching the one registered at set-up.
void Side_Rack::on_destroy() { bus().RemoveEvent<int>(kind_.pop_event, pop_listener()); }
