#include "game/kitchen/com_shawema.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/motions.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/shawema_manager.h"
#include "game/kitchen/sprite_effects.h"
#include "game/serving/customer.h"
#include "game/serving/food_info.h"

using engine::Ref;

namespace {

/// A shawarma let go where nobody takes it flies back to its place this long.
constexpr float home_seconds = 0.3f;
/// A burnt shawarma jumps into the bin, this high, over this long, landing up to this far to either
/// side of the bin's opening (or this far below itself when the scene has no bin).
constexpr float bin_jump_height = 3;
constexpr float bin_jump_seconds = 1;
constexpr float bin_spread = 0.5f;
constexpr float bin_drop = 3;
/// At least this many contents make a full shawarma.
constexpr std::size_t full_contents = 2;
/// The looks of `update_mask_sprite`: raw, with the grilled look creeping in, then grilled, with
/// the burnt look creeping in.
constexpr int raw_look = 1;
constexpr int grilled_look = 2;
/// A shawarma is burnt once its grilling progress reaches this many times `Hit_Time`.
constexpr float burnt_at = 2;

Equipt_Bromm* helper_cook() {
    Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    Equipment_Base* helper = nullptr;
    if (equipment) equipment->Get_Equipment(Equipment_Name::Bromm, helper);
    return dynamic_cast<Equipt_Bromm*>(helper);
}

}  // namespace

// A player reaches for a shawarma the moment it shows rolled; one that slipped through the finger
// while it moved onto the grill looked broken.
void com_shawema::start_anim(const std::vector<creat_Item>& item_sheet) {
    on_the_way = true;
    set_can_drag(!is_frezon);
    added_item = item_sheet;
    if (Food_Info* info = food_info.get()) {
        // A pooled shawarma may have been grilled in its last use.
        info->is_hit = false;
        const Shawema_Manager* line = Shawema_Manager::Instance.get();
        info->set_dont_fill(item_sheet, line ? line->max_fill_item : std::vector<creat_Item>{}, line && line->unfill_shawema);
    }
    is_emoty = item_sheet.size() < full_contents;
    if (model) model->sprite = is_emoty ? nor_sprite_emoty : nor_sprite_fill;
    update_mask_sprite(raw_look);
}

void com_shawema::update_mask_sprite(int state) {
    if (state != raw_look && state != grilled_look) return;
    const bool raw = state == raw_look;
    const engine::Sprite& main =
        is_emoty ? (raw ? nor_sprite_emoty : hit_sprite_emoty) : (raw ? nor_sprite_fill : hit_sprite_fill);
    const engine::Sprite& next =
        is_emoty ? (raw ? hit_sprite_emoty : burst_sprite_emoty) : (raw ? hit_sprite_fill : burst_sprite_fill);
    if (engine::SpriteRenderer* sprite = model.get()) {
        sprite->sprite = main;
        sprite->color = raw ? HitColor : BurstColor;
    }
    if (SpriteRevealController* overlay = sprit_controll.get()) {
        if (engine::Material* reveal = overlay->material.get()) reveal->overlay = next;
        overlay->ResetReveal();
    }
}

void com_shawema::inite_comd_shawema() {
    on_the_way = false;
    orignle = game_object().position();
    if (!is_frezon) set_can_drag(true);
    is_drag = false;
    Cur_Hit_Time = 0;
    is_hit = false;
    is_burnt = false;
    hit_state = false;
}

void com_shawema::enter_hit_state(int _cook_id) {
    if (is_hit) return;
    cook_id = _cook_id;
    is_hit = true;
    orignle = game_object().position();
}

void com_shawema::Exit_Hit_state() {
    if (!is_hit) return;
    bus().InvokEvent<int>(event_names::remove_shawema_slot, cook_id);
    // Grilling is kept only once it is done.
    if (!hit_state) {
        Cur_Hit_Time = 0;
        if (sprit_controll) sprit_controll->set_amout(0);
    } else if (!is_burnt) {
        Cur_Hit_Time = Hit_Time;
        if (sprit_controll) sprit_controll->set_amout(0);
    }
    is_hit = false;
}

void com_shawema::update() {
    if (is_frezon || !is_hit || is_burnt || is_drag) return;
    const float T = Hit_Time;
    if (Cur_Hit_Time >= T) {
        if (!hit_state) {
            bus().InvokEvent<bool>(event_names::update_burst_shawema, true);
            update_mask_sprite(grilled_look);
        }
        hit_state = true;
        if (food_info) food_info->is_hit = true;
    }
    if (Cur_Hit_Time >= burnt_at * T) {
        is_burnt = true;
        hit_state = false;
    }
    Cur_Hit_Time += world().time().delta_time() / T;
    const float stage = hit_state ? (Cur_Hit_Time - T) / T : Cur_Hit_Time / T;
    if (sprit_controll) sprit_controll->set_amout(std::clamp(stage, 0.0f, 1.0f));
}

void com_shawema::Drag_Moth(engine::Vec3 follow_point) {
    if (is_frezon) return;
    // Grabbed on its way: it arrives now (the arrival makes it the grill's or the table's), and
    // the drag carries it from there.
    if (on_the_way) world().tweens().kill(game_object(), true);
    if (is_burnt) {
        send_to_bin();
        return;
    }
    if (is_hit) {
        if (!is_drag && hit_state) bus().InvokEvent<bool>(event_names::update_burst_shawema, false);
        if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->show_can_put_shader();
    }
    is_drag = true;
    game_object().set_position(follow_point);
}

void com_shawema::send_to_bin() {
    if (auido_play) auido_play->playe_audio("drop");
    is_drag = false;
    set_can_drag(false);
    bus().InvokEvent<bool>(event_names::update_burst_shawema, false);
    const float spread = world().random().range(-bin_spread, bin_spread);
    const engine::Vec3 here = game_object().position();
    const engine::Vec3 landing = bin ? engine::Vec3{bin->position().x + spread, bin->position().y, 0}
                                     : engine::Vec3{here.x + spread, here.y - bin_drop, 0};
    Ref<com_shawema> binned(this);
    world().tweens().jump(game_object(), landing, bin_jump_height, 1, bin_jump_seconds).on_complete([binned] {
        if (com_shawema* done = binned.get()) done->Return_Pool();
    });
    bus().InvokEvent<int>(event_names::remove_shawema_slot, cook_id);
}

// A shawarma let go where nothing takes it says no before it goes back: only one put back where it
// lay (a tap, or a drag that came back) or back onto the grill settles there without a word.
void com_shawema::Up_Trigger() {
    if (!is_drag) return;
    is_drag = false;
    Shawema_Manager* line = Shawema_Manager::Instance.get();
    const Offer offer = offer_to_customers_under_it();
    if (offer == Offer::taken) {
        if (line) line->Return_Shawema_sell(*this);
        return;
    }
    if (is_bromm_rage) {
        if (line) line->Return_Shawema_sell(*this);
        is_bromm_rage = false;
        if (Equipt_Bromm* helper = helper_cook()) helper->eat_shawema();
        return;
    }
    const bool put_back = offer == Offer::nobody && (game_object().position().xy() - orignle.xy()).length() < put_back_reach;
    if (!is_hit) {
        if (put_back)
            return_Table_point();
        else
            refuse_and_return();
        return;
    }
    if (line) line->hid_all_shader();
    if (is_Cook_rage || put_back) {
        return_Cook_Slot();
        return;
    }
    // Refused by a customer, or held out over the counter where none stood, it goes back to its
    // cook slot, still grilling, and leaves the table free; let go anywhere else in the kitchen it
    // waits on the table, if a place is free.
    const bool held_out = offer == Offer::refused || game_object().position().y >= counter_edge;
    if (held_out || !line || !line->Push_Hit_Shawema(*this)) {
        refuse_and_return();
        return;
    }
    Exit_Hit_state();
}

Offer com_shawema::offer_to_customers_under_it() {
    Food_Info* info = food_info.get();
    if (!info) return Offer::nobody;
    return offer_to_customers(world(), game_object().position(),
                              [info](Customer& customer) { return info->sell_shawema(customer); });
}

void com_shawema::refuse_and_return() {
    set_can_drag(false);
    if (auido_play) auido_play->playe_audio(refused_sound);
    Ref<com_shawema> self(this);
    shake_no(world().tweens(), game_object()).on_complete([self] {
        if (com_shawema* refused = self.get()) refused->fly_home();
    });
}

void com_shawema::return_Table_point() { fly_home(); }

void com_shawema::return_Cook_Slot() { fly_home(); }

void com_shawema::fly_home() {
    set_can_drag(false);
    Ref<com_shawema> self(this);
    world().tweens().move(game_object(), orignle, home_seconds).on_complete([self] {
        if (com_shawema* home = self.get(); home && !home->is_frezon) home->set_can_drag(true);
    });
}

void com_shawema::Frezon_shawema() {
    set_can_drag(false);
    if (is_drag) return_Cook_Slot();
    if (food_info) food_info->frezon_Item(frozen_look());
    is_frezon = true;
}

void com_shawema::Unfrezon_shawema() {
    is_frezon = false;
    set_can_drag(true);
}

void com_shawema::Item_fly() {
    set_can_drag(false);
    // Thrown off on its way somewhere: the throw takes over, and no arrival makes it draggable.
    world().tweens().kill(game_object());
    Ref<com_shawema> thrown(this);
    throw_off(world(), game_object()).on_complete([thrown] {
        if (com_shawema* done = thrown.get()) done->Return_Pool();
    });
}

void com_shawema::Return_Pool() {
    if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->Retun_comd_Shawema(*this);
}

void com_shawema::start_drag() {
    if (!is_frezon) set_can_drag(true);
}

void com_shawema::stop_drag() { set_can_drag(false); }

void com_shawema::set_can_drag(bool can_drag) {
    input_contol* handle = inpute.get();
    if (!handle) return;
    if (can_drag)
        handle->start_drag();
    else
        handle->stop_drag();
}

void com_shawema::fields(engine::Fields& f) {
    f("added_item", added_item)("model", model)("is_drag", is_drag)("is_Cook_rage", is_Cook_rage)("is_bromm_rage", is_bromm_rage)(
        "is_emoty", is_emoty)("orignle", orignle)("on_the_way", on_the_way)("cook_id", cook_id)("inpute", inpute)(
        "Hit_Time", Hit_Time)("Cur_Hit_Time", Cur_Hit_Time)("is_hit", is_hit)("is_burnt", is_burnt)("hit_state", hit_state)(
        "is_frezon", is_frezon)("nor_sprite_emoty", nor_sprite_emoty)("hit_sprite_emoty", hit_sprite_emoty)(
        "burst_sprite_emoty", burst_sprite_emoty)("nor_sprite_fill", nor_sprite_fill)("hit_sprite_fill", hit_sprite_fill)(
        "burst_sprite_fill", burst_sprite_fill)("sprit_controll", sprit_controll)("food_info", food_info)(
        "auido_play", auido_play)("BurstColor", BurstColor)("HitColor", HitColor)("bin", bin)("counter_edge", counter_edge);
}
