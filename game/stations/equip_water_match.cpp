#include "game/stations/equip_water_match.h"

#include <array>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/core/motions.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equipment_manager.h"
#include "game/serving/food_info.h"
#include "game/spawn/spawn_manager.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

/// From this level the machine serves both drinks and sets and pours cups by itself, faster: a
/// pour of `automatic_fill_time` squared seconds.
constexpr int automatic_level = 2;
constexpr float automatic_fill_time = 1.2f;
/// How far each nozzle of the two-drink machine sits from the single nozzle of level 1.
constexpr float nozzle_spread = 0.4f;
/// How much the two-drink machine shortens the interval between customers.
constexpr float automatic_spawn_rate = 0.05f;
/// A new cup flies from the stack to its nozzle this long.
constexpr float cup_flight_seconds = 0.5f;
/// A full hand-poured cup is brought in front of the machine, so that a press there grabs it.
constexpr float full_cup_depth = -0.4f;
/// A press on the machine with an empty cup under it squashes the machine's picture this much,
/// this long (vibrato, elasticity).
constexpr engine::Vec3 press_punch{-0.1f, -0.1f, -0.1f};
constexpr float press_punch_seconds = 0.2f;
constexpr int press_punch_vibrato = 10;
constexpr float press_punch_elasticity = 1;
/// A full cup, or the stack pressed without a cup, shakes this long and this hard.
constexpr float jolt_seconds = 0.3f;
constexpr float jolt_strength = 0.1f;

const char* const cola_pouring = "fill_coca";
const char* const coffee_pouring = "fill_coffe";

Listener<water_type> cup_listener(Equip_Water_match* machine) { return {machine, &Equip_Water_match::Return_coca_Cup}; }

void shift_x(const Ref<GameObject>& object, float dx) {
    if (object) object->set_position(object->position() + Vec3{dx, 0, 0});
}

bool draggable(const Food_Info& cup) { return cup.inpute && cup.inpute->Can_Drag; }

/// A cup frozen with the machine keeps its frost until it leaves, and may come back from the
/// pool still frozen after a fire took it: a cup set under a nozzle starts clear of it.
void thaw_reused(Food_Info& cup) {
    if (!cup.isfrezon) return;
    cup.Unfrezon_Item(normal_look());
    const Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    const Wate_food* part = cup.water_obj.get();
    if (!equipment || !part) return;
    for (const Ref<engine::SpriteRenderer>& look : {part->coca_cup, part->coffe_cup})
        if (look) look->material = equipment->normal_mate;
}

}  // namespace

void Equip_Water_match::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    fill_audio = "water_1";
    if (equipment_lv == automatic_level) {
        fill_audio = "water_2";
        if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->water_mathci_lv_2 = true;
        shift_x(cup_fill_left_point, -nozzle_spread);
        shift_x(coca_anim, -nozzle_spread);
        shift_x(cup_fill_right_point, nozzle_spread);
        shift_x(coffe_anim, nozzle_spread);
        is_auto = true;
        set_active(lv2_image, true);
        if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->Up_Spawn_Cd(automatic_spawn_rate);
        set_active(coffe_cup_stack, true);
        fill_time = automatic_fill_time;
    } else {
        set_active(lv1_image, true);
    }
    if (cup_stack) cup_stack_orignal = cup_stack->position();
    // Set up twice, the machine still hears each cup once.
    bus().RemoveEvent<water_type>(event_names::Return_coca_Cup, cup_listener(this));
    bus().AddEvent<water_type>(event_names::Return_coca_Cup, cup_listener(this));
}

void Equip_Water_match::fill_Itme() {}

void Equip_Water_match::equipt_Action() {}

void Equip_Water_match::Clear_Item() { Clear_Water(); }

void Equip_Water_match::Unlock_damage_state() {
    if (is_fire || is_Frezon) Equipment_Base::Unlock_damage_state();
}

void Equip_Water_match::Fire_Item() { Equipment_Base::Fire_Item(); }

// ---- the player's controls ----

void Equip_Water_match::press() {
    // A damaged machine ignores the pour request and a working one the rescue press, so one press
    // either pours or rescues; in this order a rescued machine does not also start pouring.
    enbale_machi();
    Unlock_damage_state();
}

void Equip_Water_match::Fill_Cup_caco() {
    if (is_Frezon || coca_Cup || is_auto) return;
    set_cup(water_type::caco, true);
}

void Equip_Water_match::enbale_machi() {
    world().log().debug("water");
    if (is_fire || is_Frezon) return;
    is_put = true;
    stack_shack = false;
    if (had_caco_Cup && fill_Caco_Value == 0 && lv1_image)
        world().tweens().punch_scale(*lv1_image, press_punch, press_punch_seconds, press_punch_vibrato, press_punch_elasticity);
}

void Equip_Water_match::Stop_put_water() {
    world().log().debug("up");
    if (is_auto || is_Frezon) return;
    stack_shack = false;
    cup_caco_shack = false;
    if (Food_Info* cup = coca_Cup.get(); cup && cup->water_obj) cup->water_obj->fill_wate = false;
    if (an) an->set_bool(cola_pouring, false);
}

// ---- cups ----

void Equip_Water_match::set_cup(water_type type, bool by_hand) {
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    Food_Info* cup = spawner ? spawner->spawn_Food_info<Food_Info>(food_type::饮料, nullptr) : nullptr;
    if (!cup) return;
    const bool cola = type == water_type::caco;
    const Ref<GameObject>& nozzle = cola ? cup_fill_left_point : cup_fill_right_point;
    const Vec3 place = nozzle ? nozzle->position() : game_object().position();

    thaw_reused(*cup);
    cup->stop_Drag();
    if (Wate_food* part = cup->water_obj.get()) part->Inite_Cup(type);
    cup->water = type;
    cup->Orignal = place;
    cup->game_object().set_position(cup_stack ? cup_stack->position() : place);
    if (Wate_food* part = cup->water_obj.get()) {
        part->fill_time = fill_time;
        part->audio_name = fill_audio;
    }

    Ref<Equip_Water_match> self(this);
    Ref<Food_Info> flying(cup);
    world().tweens().move(cup->game_object(), place, cup_flight_seconds).on_complete([self, flying, cola, by_hand] {
        Equip_Water_match* machine = self.get();
        Food_Info* arrived = flying.get();
        if (!machine || !arrived || (cola ? machine->coca_Cup : machine->coffe_Cup) != arrived) return;
        if (Wate_food* part = arrived->water_obj.get()) {
            part->is_fill = false;
            if (by_hand) part->fill_wate = false;
        }
        (cola ? machine->had_caco_Cup : machine->had_coffe_Cup) = true;
    });
    if (cola) {
        coca_Cup = cup;
        fill_Caco_Value = 0;
    } else {
        coffe_Cup = cup;
        fill_coffe_Value = 0;
    }
}

void Equip_Water_match::Return_coca_Cup(water_type type) {
    const bool cola = type == water_type::caco;
    (cola ? had_caco_Cup : had_coffe_Cup) = false;
    (cola ? cup_caco_shack : cup_coffe_shack) = false;
    Ref<Food_Info>& cup = cola ? coca_Cup : coffe_Cup;
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    if (Food_Info* leaving = cup.get(); leaving && spawner) spawner->return_Food(*leaving);
    cup = nullptr;
}

void Equip_Water_match::Clear_Water() {
    if (is_Frezon) return;
    is_put = false;
    if (had_caco_Cup) {
        had_caco_Cup = false;
        if (Food_Info* cup = coca_Cup.get()) cup->Item_Fly();
        if (an) an->set_bool(cola_pouring, false);
        coca_Cup = nullptr;
    }
    if (had_coffe_Cup) {
        had_coffe_Cup = false;
        if (Food_Info* cup = coffe_Cup.get()) cup->Item_Fly();
        if (an) an->set_bool(coffee_pouring, false);
        coffe_Cup = nullptr;
    }
}

void Equip_Water_match::destroy_Item() {
    is_put = false;
    // The cup's own event hands it back to the pool and frees its nozzle.
    if (had_caco_Cup) {
        had_caco_Cup = false;
        if (Food_Info* cup = coca_Cup.get()) cup->Return_food();
        if (an) an->set_bool(cola_pouring, false);
    } else if (had_coffe_Cup) {
        had_coffe_Cup = false;
        if (Food_Info* cup = coffe_Cup.get()) cup->Return_food();
        if (an) an->set_bool(coffee_pouring, false);
    }
}

void Equip_Water_match::Frezon_action(bool Is_frezon) {
    Equipment_Base::Frezon_action(Is_frezon);
    const std::array<Food_Info*, 2> arrived{had_caco_Cup ? coca_Cup.get() : nullptr, had_coffe_Cup ? coffe_Cup.get() : nullptr};
    if (Is_frezon) {
        if (an) an->speed = 0;
        stack_shack = false;
        cup_caco_shack = false;
        for (Food_Info* cup : arrived)
            if (cup) cup->frezon_Item(frozen_look());
        return;
    }
    // The cups thaw with the machine: a full one can be handed over again, one still filling
    // goes on filling and stays put until it is full.
    for (Food_Info* cup : arrived) {
        if (!cup) continue;
        Wate_food* part = cup->water_obj.get();
        if (part) part->is_frezon = false;
        thaw_reused(*cup);
        const bool full = part && part->fill_time > 0 && part->cur_time >= part->fill_time;
        if (!full) cup->stop_Drag();
    }
    if (an) an->speed = 1;
}

// ---- pouring ----

void Equip_Water_match::update() {
    Equipment_Base::update();
    if (is_Frezon) return;
    if (!is_auto) {
        Put_water();
        return;
    }
    Auto_Fill_Cup_caco();
    Auto_Fill_Cup_coffe();
    Auto_Put_Water();
}

void Equip_Water_match::Put_water() {
    if (!is_put) return;
    Food_Info* cup = coca_Cup.get();
    if (!had_caco_Cup || !cup) {
        // A press without a cup under the nozzle only shakes the stack.
        if (!stack_shack && cup_stack) {
            stack_shack = true;
            world().tweens().kill(*cup_stack);
            cup_stack->set_position(cup_stack_orignal);
            shake(*cup_stack);
        }
        is_put = false;
        return;
    }
    if (fill_time > fill_Caco_Value) {
        if (an) an->set_bool(cola_pouring, true);
        fill_Caco_Value += world().time().delta_time() / fill_time;
        if (cup->water_obj) cup->water_obj->fill_wate = true;
        if (fill_Caco_Value >= fill_time) {
            if (an) an->set_bool(cola_pouring, false);
            if (audio_player) audio_player->playe_audio("fill");
            cup->enbale_Drag();
        }
        return;
    }
    if (!cup_caco_shack && draggable(*cup)) {
        cup_caco_shack = true;
        // A paused tween would never run again; killing it says so.
        world().tweens().kill(cup->game_object());
        const Vec3 nozzle = cup_fill_left_point ? cup_fill_left_point->position() : cup->Orignal;
        cup->game_object().set_position({nozzle.x, nozzle.y, full_cup_depth});
        shake(cup->game_object());
    }
    is_put = false;
    if (audio_player) audio_player->stop_cur_sxf();
}

void Equip_Water_match::Auto_Fill_Cup_caco() {
    if (!coca_Cup) set_cup(water_type::caco, false);
}

void Equip_Water_match::Auto_Fill_Cup_coffe() {
    if (!coffe_Cup) set_cup(water_type::coffe, false);
}

void Equip_Water_match::Auto_Put_Water() {
    if (had_caco_Cup) pour_automatically(water_type::caco);
    if (had_coffe_Cup) pour_automatically(water_type::coffe);
}

void Equip_Water_match::pour_automatically(water_type type) {
    const bool cola = type == water_type::caco;
    Food_Info* cup = (cola ? coca_Cup : coffe_Cup).get();
    float& progress = cola ? fill_Caco_Value : fill_coffe_Value;
    bool& shaken = cola ? cup_caco_shack : cup_coffe_shack;
    const char* pouring = cola ? cola_pouring : coffee_pouring;

    if (!cup) {
        stack_shack = false;
        shaken = false;
        if (an) an->set_bool(pouring, false);
        return;
    }
    if (progress < fill_time) {
        if (an) an->set_bool(pouring, true);
        progress += world().time().delta_time() / fill_time;
        if (cup->water_obj) cup->water_obj->fill_wate = true;
        if (progress >= fill_time) {
            if (an) an->set_bool(pouring, false);
            if (audio_player) audio_player->playe_audio("fill");
            cup->enbale_Drag();
        }
        return;
    }
    if (!shaken) {
        shaken = true;
        if (cup->water_obj) cup->water_obj->fill_wate = false;
        shake(cup->game_object());
    }
}

void Equip_Water_match::shake(GameObject& object) { shake_in_place(world().tweens(), object, jolt_seconds, jolt_strength); }

void Equip_Water_match::on_destroy() { bus().RemoveEvent<water_type>(event_names::Return_coca_Cup, cup_listener(this)); }

void Equip_Water_match::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("an", an)("coca_Cup", coca_Cup)("coffe_Cup", coffe_Cup)("had_caco_Cup", had_caco_Cup)("had_coffe_Cup", had_coffe_Cup)(
        "cup_stack", cup_stack)("cup_stack_orignal", cup_stack_orignal)("cup_fill_left_point", cup_fill_left_point)(
        "cup_fill_right_point", cup_fill_right_point)("coca_anim", coca_anim)("coffe_anim", coffe_anim)("lv1_image", lv1_image)(
        "lv2_image", lv2_image)("coffe_cup_stack", coffe_cup_stack)("fill_time", fill_time)("fill_Caco_Value", fill_Caco_Value)(
        "fill_coffe_Value", fill_coffe_Value)("stack_shack", stack_shack)("cup_caco_shack", cup_caco_shack)(
        "cup_coffe_shack", cup_coffe_shack)("is_auto", is_auto)("is_put", is_put)("fill_audio", fill_audio);
}
