#include "game/kitchen/equipment_cook_slot.h"

#include <cstddef>

#include "engine/core/fields.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/shawema_manager.h"

using engine::Ref;

namespace {

/// A shawarma moves onto its cook slot, and turns to lie across it, over this long.
constexpr float to_slot_seconds = 0.5f;
/// A shawarma lies across its lane, turned this far about the view axis.
constexpr float on_slot_angle = 113;
/// While it works the grill lets presses through to the shawarmas on it; burning or frozen, it
/// takes them itself.
constexpr std::string_view working_layer = "cook";
constexpr std::string_view damaged_layer = "equip";

/// The completed shawarma whose "shawema_off" collider this is (it sits on a child of it).
com_shawema* shawema_of(const engine::Collider2D& collider) {
    const engine::GameObject& object = collider.game_object();
    if (!object.compare_tag("shawema_off") || !object.parent()) return nullptr;
    return object.parent()->get_component<com_shawema>();
}

}  // namespace

void Equipment_cook_slot::awake() {
    Equipment_Base::awake();
    bus().AddEvent<int>(event_names::remove_shawema_slot, {this, &Equipment_cook_slot::remove_shawema_slot});
    bus().AddEvent<bool>(event_names::update_burst_shawema, {this, &Equipment_cook_slot::update_burst_shawema});
}

void Equipment_cook_slot::on_destroy() {
    bus().RemoveEvent<int>(event_names::remove_shawema_slot, {this, &Equipment_cook_slot::remove_shawema_slot});
    bus().RemoveEvent<bool>(event_names::update_burst_shawema, {this, &Equipment_cook_slot::update_burst_shawema});
}

void Equipment_cook_slot::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    Burst_shawema.clear();
    cook_shawemas.fill(nullptr);
    is_inite = true;
}

bool Equipment_cook_slot::check_add_to_slot() const {
    for (const auto& slot : cook_shawemas)
        if (!slot) return true;
    return false;
}

bool Equipment_cook_slot::add_shawema_slot(com_shawema& shawema) {
    std::size_t slot = 0;
    while (slot < cook_shawemas.size() && cook_shawemas[slot]) ++slot;
    if (slot == cook_shawemas.size()) return false;
    cook_shawemas[slot] = &shawema;

    engine::GameObject& object = shawema.game_object();
    engine::TweenManager& tweens = world().tweens();
    if (slot < shawema_shader.size() && shawema_shader[slot])
        tweens.move(object, shawema_shader[slot]->position(), to_slot_seconds);
    Ref<com_shawema> arriving(shawema);
    const int cook_id = static_cast<int>(slot);
    tweens.rotate(object, {0, 0, on_slot_angle}, to_slot_seconds).on_complete([arriving, cook_id] {
        if (com_shawema* arrived = arriving.get()) {
            arrived->inite_comd_shawema();
            arrived->enter_hit_state(cook_id);
        }
    });
    return true;
}

void Equipment_cook_slot::remove_shawema_slot(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= cook_shawemas.size()) return;
    Ref<com_shawema>& slot = cook_shawemas[static_cast<std::size_t>(id)];
    if (com_shawema* leaving = slot.get()) leaving->game_object().set_local_euler_angles({});
    slot = nullptr;
}

void Equipment_cook_slot::update_burst_shawema(bool isadd) {
    if (isadd) {
        Burst_shawema.push_back(1);
        return;
    }
    if (Burst_shawema.empty()) return;
    Burst_shawema.pop_front();
    if (Burst_shawema.empty() && audio_player) audio_player->stop_cur_sxf();
}

void Equipment_cook_slot::fill_Itme() {}

void Equipment_cook_slot::update() {
    Equipment_Base::update();
    if (is_inite && !Burst_shawema.empty() && audio_player) audio_player->playe_audio_solo("burst");
}

void Equipment_cook_slot::Unlock_damage_state() {
    if (is_fire) game_object().set_layer(working_layer);
    Equipment_Base::Unlock_damage_state();
}

void Equipment_cook_slot::Fire_Item() {
    Equipment_Base::Fire_Item();
    if (Can_fire) game_object().set_layer(damaged_layer);
}

void Equipment_cook_slot::destroy_Item() {
    for (std::size_t i = 0; i < cook_shawemas.size(); ++i) {
        com_shawema* burnt = cook_shawemas[i].get();
        if (!burnt) continue;
        const bool was_dragged = burnt->is_drag;
        // A grilled or burnt shawarma lying here counts towards the sizzle; the fire takes it,
        // so it stops counting (else the sizzle would loop for the rest of the day).
        if (!was_dragged && (burnt->hit_state || burnt->is_burnt))
            bus().InvokEvent<bool>(event_names::update_burst_shawema, false);
        // Emptied as the slot's own event does, so that the shawarma comes back straight, and
        // before it goes back: its pool starts it anew.
        remove_shawema_slot(static_cast<int>(i));
        burnt->Return_Pool();
        if (was_dragged)
            if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->hid_all_shader();
        return;
    }
}

void Equipment_cook_slot::Frezon_action(bool Is_frezon) {
    Equipment_Base::Frezon_action(Is_frezon);
    game_object().set_layer(Is_frezon ? damaged_layer : working_layer);
    for (const auto& slot : cook_shawemas) {
        com_shawema* lying = slot.get();
        if (!lying) continue;
        if (Is_frezon)
            lying->Frezon_shawema();
        else
            lying->Unfrezon_shawema();
    }
}

void Equipment_cook_slot::hide_slot_highlights() {
    for (const auto& highlight : shawema_shader)
        if (highlight) highlight->set_active(false);
}

void Equipment_cook_slot::on_trigger_enter(engine::Collider2D&) { world().log().debug("enter"); }

void Equipment_cook_slot::on_trigger_stay(engine::Collider2D& other) {
    if (com_shawema* over = shawema_of(other); over && over->is_hit) over->is_Cook_rage = true;
}

void Equipment_cook_slot::on_trigger_exit(engine::Collider2D& other) {
    world().log().debug("exit");
    if (!other.game_object().compare_tag("shawema_off")) return;
    if (com_shawema* over = shawema_of(other); over && over->is_hit) over->is_Cook_rage = false;
    hide_slot_highlights();
}

void Equipment_cook_slot::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("cook_shawemas", cook_shawemas)("shawema_shader", shawema_shader)("Burst_shawema", Burst_shawema)("is_inite", is_inite);
}
