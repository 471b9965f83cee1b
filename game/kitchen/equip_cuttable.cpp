#include "game/kitchen/equip_cuttable.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/core/handles.h"
#include "game/core/motions.h"
#include "game/kitchen/equipment_manager.h"
#include "game/spawn/spawn_manager.h"

namespace {
// From this level the board cuts by itself, which brings customers this much faster.
constexpr int self_cutting_level = 2;
constexpr float spawn_rate_self_cutting = 0.1f;
// One corn makes a batch of this many pieces, and a batch stocks the slot with as many items.
constexpr int batch_size = 9;
// Each piece flies this long, the next one leaving this long after it.
constexpr float piece_flight_seconds = 0.5f;
constexpr float piece_interval_seconds = 0.1f;
// The corn-tortilla slot's request is only worth a batch from this many missing items.
constexpr int missing_items_for_a_batch = 5;
// A press the board cannot take shakes it this long and this hard.
constexpr float refusal_shake_seconds = 0.3f;
constexpr float refusal_shake_strength = 0.1f;

}  // namespace

void Equip_Cuttable::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    orignal_point = game_object().position();
    set_active(slider_part, false);
    set_active(yumi_image, false);
    set_active(complite_part, false);
    set_active(ShuTiao, false);
    if (equipment_lv >= self_cutting_level) {
        set_active(Flowe_image, true);
        if (engine::Animator* animator = an.get()) animator->set_bool("auto", true);
        is_auto = true;
        if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->Up_Spawn_Cd(spawn_rate_self_cutting);
    }
}

void Equip_Cuttable::press() {
    if (is_fire || is_Frezon)
        Unlock_damage_state();
    else
        equipt_Action();
}

void Equip_Cuttable::equipt_Action() {
    if (is_Cut || is_auto) return;
    if (had_Yumi)
        set_cutting(true);
    else
        refuse();
}

void Equip_Cuttable::Stop_Cut() {
    if (!is_auto) set_cutting(false);
}

void Equip_Cuttable::fill_Itme() {
    set_active(yumi_image, true);
    if (is_auto) set_cutting(true);
}

void Equip_Cuttable::update() {
    Equipment_Base::update();
    if (!is_Cut) return;
    cut_Value += world().time().delta_time() / Cut_time;
    if (engine::ui::Image* bar = Cut_Slider.get()) bar->fill_amount = std::clamp(cut_Value, 0.0f, 1.0f);
    set_active(slider_part, true);
    if (cut_Value >= 1) Complite_Cut();
}

// A held press keeps "cut" set until its release, so the knife goes on moving under the finger.
void Equip_Cuttable::Complite_Cut() {
    is_Cut = false;
    if (engine::Animator* animator = an.get(); animator && is_auto) animator->set_bool("cut", false);
    set_active(yumi_image, false);
    set_active(complite_part, true);
    cut_Value = 0;
    set_active(slider_part, false);
    had_Yumi = false;
    had_item = true;
    if (slot_emopty) {
        start_routine(shoot_yumi_fill1());
        had_item = false;
    }
}

engine::Routine Equip_Cuttable::shoot_yumi_fill1() {
    slot_emopty = false;
    for (int i = 0; i < batch_size; ++i) {
        if (const engine::GameObject* fryer = ZhaGuo.get()) fly_piece(game_object().position(), fryer->position(), {});
        co_await engine::wait_seconds(piece_interval_seconds);
    }
    set_active(complite_part, false);
    slot_emopty = true;
    set_active(ShuTiao, true);
}

void Equip_Cuttable::ShootTudou() {
    const engine::GameObject* batch = ShuTiao.get();
    if (slot_emopty && batch && batch->active_self() && !had_Yumi)
        start_routine(shoot_yumi_fill());
    else
        refuse();
}

engine::Routine Equip_Cuttable::shoot_yumi_fill() {
    set_active(ShuTiao, false);
    Equipment_Base* slot = nullptr;
    Equipment_Manager* manager = Equipment_Manager::Instance.get();
    if (manager && manager->Get_Equipment(Equipment_Name::玉米饼槽, slot)) slot_emopty = false;
    const engine::Ref<Equipment_Base> target(slot);
    for (int i = 0; i < batch_size; ++i) {
        const engine::GameObject* fryer = ZhaGuo.get();
        if (target && fryer)
            fly_piece(fryer->position(), target->game_object().position(), [target] {
                if (target) target->fill_Itme();
            });
        co_await engine::wait_seconds(piece_interval_seconds);
    }
    set_active(complite_part, false);
    Auto_Fill_Action();
}

void Equip_Cuttable::Check_slot_stat(int count) {
    if (count < missing_items_for_a_batch) return;
    if (had_item) {
        had_item = false;
        start_routine(shoot_yumi_fill1());
    } else {
        slot_emopty = true;
    }
}

void Equip_Cuttable::Auto_Fill_Action() {
    if (!had_Yumi && !had_item) auto_fill.invoke(1);
}

void Equip_Cuttable::set_cutting(bool cutting) {
    is_Cut = cutting;
    if (engine::Animator* animator = an.get()) animator->set_bool("cut", cutting);
}

void Equip_Cuttable::refuse() {
    // The shake that a refusal interrupts is stopped for good: paused, it would never be freed,
    // and a player who keeps pressing would pile them up.
    world().tweens().kill(game_object());
    game_object().set_position(orignal_point);
    shake_in_place(world().tweens(), game_object(), refusal_shake_seconds, refusal_shake_strength);
}

void Equip_Cuttable::fly_piece(engine::Vec3 from, engine::Vec3 to, std::function<void()> on_arrival) {
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    engine::GameObject* piece = spawner ? spawner->spawn_bullet(creat_Item::玉米饼, nullptr) : nullptr;
    if (!piece) return;
    piece->set_position(from);
    auto land = [piece = engine::Ref(piece), on_arrival = std::move(on_arrival)] {
        if (on_arrival) on_arrival();
        if (Spawn_Manager* pool = Spawn_Manager::Instance.get(); pool && piece) pool->return_Obj(*piece);
    };
    world().tweens().move(*piece, to, piece_flight_seconds).on_complete(std::move(land));
}

void Equip_Cuttable::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("an", an)("Cut_time", Cut_time)("cut_Value", cut_Value)("slider_part", slider_part)("Cut_Slider", Cut_Slider)(
        "is_Cut", is_Cut)("had_Yumi", had_Yumi)("had_item", had_item)("yumi_image", yumi_image)("Flowe_image", Flowe_image)(
        "complite_part", complite_part)("is_auto", is_auto)("slot_emopty", slot_emopty)("orignal_point", orignal_point)(
        "ZhaGuo", ZhaGuo)("ShuTiao", ShuTiao);
}
