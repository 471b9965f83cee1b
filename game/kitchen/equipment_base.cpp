/*
 * Keeps the fire and ice states the equipment shares, with empty hooks for what derived pieces do
 * themselves. Fire_Item starts a fire, after which update calls destroy_Item at each burst
 * interval until put_out_fire ends it; frezon_state freezes, and Unlock_damage_state counts
 * presses until the thaw. Fire and ice displace each other. An override of update has to call this
 * one, or its fire never costs an item.
 */
#include "game/kitchen/equipment_base.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/core/motions.h"
#include "game/spawn/spawn_manager.h"

namespace {
// A fire's first item goes this long plus one burst interval after it starts.
constexpr float fire_grace_seconds = 1;
// Presses it takes to break a frozen piece free, each one shaking it this long and this hard.
constexpr int presses_to_break_ice = 8;
constexpr float ice_shake_seconds = 0.2f;
constexpr float ice_shake_strength = 0.2f;
}  // namespace

void Equipment_Base::Inite_equipt(Equipment_Data data) {
    equip_name = data.Name;
    equipment_lv = data.Equit_Lv;
}

void Equipment_Base::Set_Auto() { Auto_Fill_Action(); }

void Equipment_Base::equipt_Action() {}

void Equipment_Base::equipt_Action(creat_Item) {}

void Equipment_Base::fill_Itme() {}

void Equipment_Base::Clear_Item() {}

void Equipment_Base::Auto_Fill_Action() {}

void Equipment_Base::update() {
    if (!is_fire) return;
    const auto now = static_cast<float>(world().time().time());
    // With Burst_time 3, a fire lit at 10 s stores 11, so the first call comes just after 14 s and
    // later ones a little over 3 s apart.
    if (now > last_burst_time + Burst_time) {
        last_burst_time = now;
        destroy_Item();
    }
}

void Equipment_Base::Unlock_damage_state() {
    if (is_fire) put_out_fire();
    if (is_Frezon) {
        // A press during the last shake settles it first, so that quick presses do not walk the
        // piece away from where it stands.
        const engine::TweenId shake_id("ice_shake:" + std::to_string(sequence()));
        world().tweens().kill(shake_id, true);
        shake_in_place(world().tweens(), game_object(), ice_shake_seconds, ice_shake_strength).id(shake_id);
        if (++frezon_hit_count >= presses_to_break_ice) {
            is_Frezon = false;
            Frezon_action(false);
        }
    }
}

void Equipment_Base::Fire_Item() {
    if (Can_fire) {
        if (is_Frezon) {
            is_Frezon = false;
            Frezon_action(false);
        }
        // A piece already burning keeps its effect and its burst clock: lighting it again neither
        // renews the grace nor adds a second flame.
        if (is_fire) return;
        if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) {
            cur_fire_vxf = spawner->spawn_fire_Vxf(&game_object());
            if (engine::GameObject* fire = cur_fire_vxf.get()) fire->set_local_position({});
        }
        is_fire = true;
        last_burst_time = static_cast<float>(world().time().time()) + fire_grace_seconds;
    }
    // Only a piece that cannot burn is still frozen here: fire thaws it all the same.
    if (Can_Frezon && is_Frezon) {
        is_Frezon = false;
        Frezon_action(false);
        frezon_hit_count = 0;
    }
}

void Equipment_Base::destroy_Item() {}

void Equipment_Base::Frezon_action(bool Is_frezon) {
    Equipment_Manager* manager = Equipment_Manager::Instance.get();
    // Reset ahead of the manager check, so a thaw clears the presses even when there is no manager
    // to supply materials.
    if (!Is_frezon) frezon_hit_count = 0;
    if (!manager) return;
    const engine::Ref<engine::Material>& look = Is_frezon ? manager->frezon_mate : manager->normal_mate;
    for (const auto& sprite : effect_sprite)
        if (engine::SpriteRenderer* renderer = sprite.get(); renderer && renderer->game_object().active_in_hierarchy())
            renderer->material = look;
}

void Equipment_Base::frezon_state() {
    // Cold puts a fire out even on a piece that cannot freeze.
    if (Can_fire && is_fire) put_out_fire();
    if (!Can_Frezon) return;
    if (!is_Frezon) {
        is_Frezon = true;
        Frezon_action(true);
    } else {
        // Freezing a frozen piece hardens it again: after five presses it takes eight more, not
        // three.
        frezon_hit_count = 0;
    }
}

void Equipment_Base::put_out_fire() {
    is_fire = false;
    engine::GameObject* fire = cur_fire_vxf.get();
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    if (fire && spawner) spawner->return_Obj(*fire);
    cur_fire_vxf = nullptr;
}

void Equipment_Base::fields(engine::Fields& f) {
    f("equip_name", equip_name)("equipment_lv", equipment_lv)("isActive", isActive)("auto_fill", auto_fill)("is_fire", is_fire)(
        "is_Frezon", is_Frezon)("Can_fire", Can_fire)("Can_Frezon", Can_Frezon)("Burst_time", Burst_time)(
        "last_burst_time", last_burst_time)("frezon_hit_count", frezon_hit_count)("effect_sprite", effect_sprite)(
        "cur_fire_vxf", cur_fire_vxf)("audio_player", audio_player);
}
