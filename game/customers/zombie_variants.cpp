#include "game/customers/zombie_variants.h"

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/motions.h"
#include "game/customers/zombie_manager.h"
#include "game/spawn/spawn_manager.h"

using engine::GameObject;
using engine::Vec3;

namespace {

/// The snowman steps back this far (up the screen), slowly, so that there is time to tap it.
constexpr float snow_step_back = 0.8f;
constexpr float snow_step_back_seconds = 1;
/// A tapped snowman dips back down and to full size this quickly.
constexpr float tap_dip_seconds = 0.1f;
/// A draw of 0..99 at or below this leaves a bonus pickup: one tapped snowman in twenty.
constexpr int bonus_draw_limit = 4;
/// The paid snowman freezes and shudders this long and this hard.
constexpr float frozen_shake_seconds = 0.5f;
constexpr float frozen_shake_strength = 0.2f;
/// Then it steps back again, over this long, and walks off.
constexpr float snow_leave_seconds = 0.5f;

}  // namespace

// ---- ordinary customer ----

void Zombie_normal::inite_Zombie(int counter_id) {
    if (!modle_list.empty()) {
        const int drawn = world().random().range(0, static_cast<int>(modle_list.size()));
        for (const auto& look : modle_list)
            if (look) look->game_object().set_active(false);
        if (engine::Animator* look = modle_list[static_cast<std::size_t>(drawn)].get()) {
            look->game_object().set_active(true);
            an = look;
            zombie_sprite = look->game_object().get_component<engine::SpriteRenderer>();
        }
    }
    Zombie_Base::inite_Zombie(counter_id);
}

void Zombie_normal::fields(engine::Fields& f) {
    Zombie_Base::fields(f);
    f("modle_list", modle_list);
}

// ---- newspaper reader ----

void zombie_Reader::Exit_Shop() { leave_counter(0); }

// ---- basketball thrower ----

void Zombie_basketball::awake() {
    GameObject& events = an ? an->game_object() : game_object();
    events.on_message("shoot_basketball", *this, [this](const engine::MessageArg&) { shoot_basketball(); });
}

void Zombie_basketball::shoot_basketball() {
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get())
        spawner->throw_basketball_from(game_object().position() + shoot_point);
}

void Zombie_basketball::Argue_Action() {
    push_Argue = true;
    if (an && !atk_trigger.empty()) an->set_trigger(atk_trigger);
}

void Zombie_basketball::fields(engine::Fields& f) {
    Zombie_Base::fields(f);
    f("shoot_point", shoot_point)("atk_trigger", atk_trigger);
}

// ---- giant ----

void Zombie_Tank::awake() {
    GameObject& events = an ? an->game_object() : game_object();
    events.on_message("spawn_thief", *this, [this](const engine::MessageArg&) { spawn_thief(); });
}

void Zombie_Tank::spawn_thief() {
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get())
        spawner->send_jumper_from(game_object().position() + drop_thief_point);
}

void Zombie_Tank::Argue_Action() {
    Zombie_Base::Argue_Action();
    if (an && !spawn_trigger.empty()) an->set_trigger(spawn_trigger);
}

void Zombie_Tank::fields(engine::Fields& f) {
    Zombie_Base::fields(f);
    f("drop_thief_point", drop_thief_point)("spawn_trigger", spawn_trigger);
}

// ---- snowman ----

void Zombie_Snow::inite_Zombie(int counter_id) {
    Zombie_Base::inite_Zombie(counter_id);
    is_Complite_Order = false;
    set_can_take(false);
    game_object().set_layer("zombie");
}

void Zombie_Snow::complite_order_state() {
    for (const food_Item& line : order_menu)
        if (line.food_name != food_type::NUll) return;
    bus().InvokEvent(event_names::customer_served);
    is_Complite_Order = true;
    Exit_Shop();
}

// Served or angry, the snowman steps back the same way; only a served one may then be tapped,
// and only on the layer the pointer reaches.
void Zombie_Snow::Exit_Shop() {
    if (!begin_leaving()) return;
    Is_Wait = false;
    change_anima("walk");
    hand_back_order();
    bus().InvokEvent(event_names::Compilite_zombie_order);
    show_leaving_mood();
    if (audio_play) audio_play->playe_audio("exit");

    engine::Ref<Zombie_Snow> self(this);
    shrink_away(snow_step_back, snow_step_back_seconds).on_complete([self] {
        Zombie_Snow* snowman = self.get();
        if (!snowman) return;
        snowman->set_can_take(snowman->is_Complite_Order);
        snowman->game_object().set_layer("equip");
        snowman->return_to_spawner(true);
    });
}

// The tap window closes at the tap itself, so that a second tap while the coins drop does
// nothing. The walk off is dropped, not paused: it is never resumed.
void Zombie_Snow::Take_zombie() {
    if (!is_Can_Take) return;
    set_can_take(false);
    if (audio_play) audio_play->playe_audio("hit");

    engine::TweenManager& tweens = world().tweens();
    GameObject& self_object = game_object();
    tweens.kill(self_object);
    tweens.move(self_object, Vec3{0, -snow_step_back, 0}, tap_dip_seconds).relative();
    engine::Ref<Zombie_Snow> self(this);
    tweens.scale(self_object, 1, tap_dip_seconds).on_complete([self] {
        Zombie_Snow* snowman = self.get();
        if (!snowman) return;
        GameObject& object = snowman->game_object();
        if (snowman->world().random().range(0, 100) <= bonus_draw_limit)
            if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) spawner->spawn_diadamnd(object.position());
        object.set_layer("zombie");
        snowman->Pay_Cost(
            [self] {
                if (Zombie_Snow* paid = self.get()) paid->re_exit_shop();
            },
            false);
    });
}

void Zombie_Snow::re_exit_shop() {
    set_can_take(false);
    if (an) an->speed = 0;

    engine::TweenHandle shake;
    if (zombie_sprite)
        shake = shake_in_place(world().tweens(), zombie_sprite->game_object(), frozen_shake_seconds, frozen_shake_strength);
    if (!shake) {
        leave_after_payout();
        return;
    }
    engine::Ref<Zombie_Snow> self(this);
    shake.on_complete([self] {
        if (Zombie_Snow* snowman = self.get()) snowman->leave_after_payout();
    });
}

void Zombie_Snow::leave_after_payout() {
    if (an) an->speed = 1;
    engine::Ref<Zombie_Snow> self(this);
    shrink_away(snow_step_back, snow_leave_seconds).on_complete([self] {
        if (Zombie_Snow* snowman = self.get()) snowman->return_to_spawner(false);
    });
}

void Zombie_Snow::on_disable() {
    if (is_Can_Take) set_can_take(false);
}

void Zombie_Snow::set_can_take(bool can_take) {
    is_Can_Take = can_take;
    if (an && !can_take_anim.empty()) an->set_bool(can_take_anim, can_take);
    if (tap_hint) tap_hint->set_active(can_take);
}

void Zombie_Snow::fields(engine::Fields& f) {
    Zombie_Base::fields(f);
    f("is_Complite_Order", is_Complite_Order)("is_Can_Take", is_Can_Take)("can_take_anim", can_take_anim)("tap_hint", tap_hint);
}
