#include "game/kitchen/equipt_item_slot.h"

#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/motions.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/plant_shooter.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/spawn_manager.h"

namespace {
// The pile lies in rows of this many; each later column and row lies a little nearer, by these
// depths, so that it draws in front.
constexpr int pile_columns = 3;
constexpr float column_depth_step = 0.01f;
constexpr float row_depth_step = 0.1f;
// Below this many missing items the slot does not ask for a refill.
constexpr int refill_threshold = 6;
// An automatic slot shoots again once it holds this many items or fewer.
constexpr int automatic_low_mark = 2;
// The pea slot shoots by itself from this level.
constexpr int automatic_level = 3;
// How much each level of a slot shortens the interval between customers.
constexpr float spawn_rate_per_level = 0.05f;
// A press that fires a filling punches the slot's picture this much, this long (one swing, fully
// elastic); a press the slot cannot take shakes it this long and this hard.
constexpr engine::Vec3 press_punch{0.1f, 0.1f, 0.1f};
constexpr float press_punch_seconds = 0.2f;
constexpr int press_punch_vibrato = 1;
constexpr float press_punch_elasticity = 1;
constexpr float refusal_shake_seconds = 0.7f;
constexpr float refusal_shake_strength = 0.2f;

Listener<engine::GameObject*> clear_slot_listener(Equipt_Item_Slot* slot) { return {slot, &Equipt_Item_Slot::Clear_Slot}; }
}  // namespace

void Equipt_Item_Slot::press() {
    if (is_fire || is_Frezon)
        Unlock_damage_state();
    else
        equipt_Action();
}

void Equipt_Item_Slot::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    orignal_point = game_object().position();
    inite_Slot();
    Itme_Count = 0;
    fill_items.clear();

    if (Plan_shoot* plant = Plan.get(); plant && plant->self_inite) plant->inite_plan(equipment_lv);
    if (Equipment_Manager* equipment = Equipment_Manager::Instance.get())
        equipment->Up_Spawn_Cd(equipment_lv * spawn_rate_per_level);

    // Set up twice, the slot still hears its event once.
    unsubscribe_clear_slot();
    clear_slot_event_ = event_names::Clear_Slot(equip_name);
    bus().AddEvent<engine::GameObject*>(clear_slot_event_, clear_slot_listener(this));

    if (equipment_lv == automatic_level && equip_name == Equipment_Name::豌豆槽) {
        is_auto = true;
        shoot_again_when_low();
    }
}

void Equipt_Item_Slot::inite_Slot() {
    switch (equip_name) {
    case Equipment_Name::豌豆槽: fill_Object = creat_Item::豌豆; break;
    case Equipment_Name::卷心菜槽: fill_Object = creat_Item::卷心菜; break;
    case Equipment_Name::玉米槽: fill_Object = creat_Item::玉米; break;
    default: break;  // the corn-tortilla slot keeps its scene value
    }
}

void Equipt_Item_Slot::equipt_Action() {
    Shawema_Manager* line = Shawema_Manager::Instance.get();
    if (Itme_Count >= 1 && !is_Frezon && line && line->add_Fill_Item(fill_Object, game_object().position())) {
        Remove_Item();
        if (audio_player) audio_player->playe_audio("click");
        if (engine::GameObject* picture = slot_image.get())
            world().tweens().punch_scale(*picture, press_punch, press_punch_seconds, press_punch_vibrato, press_punch_elasticity);
        return;
    }
    // The shake that a refusal interrupts is stopped for good: paused, it would never be freed,
    // and a player who keeps pressing would pile them up.
    world().tweens().kill(game_object());
    game_object().set_position(orignal_point);
    shake_in_place(world().tweens(), game_object(), refusal_shake_seconds, refusal_shake_strength);
}

void Equipt_Item_Slot::fill_Itme() {
    if (is_Frezon) return;
    if (equip_name == Equipment_Name::玉米饼槽)
        Add_Item();
    else
        spawn_Plan();
}

void Equipt_Item_Slot::Add_Item() {
    if (is_Frezon || Itme_Count >= Max_Count) return;
    ++Itme_Count;
    Push_fill();
}

void Equipt_Item_Slot::Remove_Item() {
    if (Itme_Count <= 0) return;
    --Itme_Count;
    Pop_fill();
    shoot_again_when_low();
    Auto_Fill_Action();
}

// Item n (from 1) sits in row (n - 1) / 3 and column (n - 1) % 3 + 1: three to a row, left to
// right, bottom row first, each row shifted by `row_offset` and each later item a little nearer.
void Equipt_Item_Slot::Push_fill() {
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    engine::GameObject* pile_item = spawner ? spawner->spawn_bullet(fill_Object, &game_object()) : nullptr;
    if (!pile_item) return;
    const int row = (Itme_Count - 1) / pile_columns;
    const int column = (Itme_Count - 1) % pile_columns + 1;
    const engine::Vec3 slot = game_object().position();
    pile_item->set_position({slot.x + stack_point.x + column * gap_size.x + row * row_offset,
                             slot.y + stack_point.y + row * gap_size.y,
                             slot.z + stack_point.z - column_depth_step * column - row_depth_step * row});
    fill_items.emplace_back(pile_item);
}

void Equipt_Item_Slot::Pop_fill() {
    if (fill_items.empty()) return;
    engine::Ref<engine::GameObject> top = std::move(fill_items.back());
    fill_items.pop_back();
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get(); spawner && top) spawner->return_Obj(*top);
}

void Equipt_Item_Slot::spawn_Plan() {
    if (!Plan) {
        const std::string path = "Plan/" + std::string(enum_name(fill_Object));
        const engine::GameObject* plant_template = world().resources().load(world(), path);
        if (!plant_template) {
            world().log().warning("no plant template at " + path);
            return;
        }
        Plan = world().instantiate(*plant_template, plant_point.get()).get_component<Plan_shoot>();
    }
    Plan_shoot* plant = Plan.get();
    if (!plant || plant->isplay) return;
    if (audio_player) audio_player->playe_audio("plan");
    plant->game_object().set_parent(plant_point ? plant_point.get() : &game_object(), false);
    plant->game_object().set_local_position({});
    plant->inite_plan(fill_Object, game_object().position(), *this, equipment_lv);
}

bool Equipt_Item_Slot::plan_is_play() const {
    const Plan_shoot* plant = Plan.get();
    return plant && plant->isplay;
}

// The items leave with the customer: they go under `parent` and are not returned to the pool.
void Equipt_Item_Slot::Clear_Slot(engine::GameObject* parent) {
    if (is_Frezon) return;
    while (!fill_items.empty()) {
        engine::Ref<engine::GameObject> pile_item = std::move(fill_items.back());
        fill_items.pop_back();
        if (pile_item) pile_item->set_parent(parent);
        --Itme_Count;
    }
    shoot_again_when_low();
    Auto_Fill_Action();
}

void Equipt_Item_Slot::Auto_Fill_Action() {
    if (is_Frezon) return;
    const int missing = Max_Count - Itme_Count;
    if (missing >= refill_threshold) auto_fill.invoke(missing);
}

void Equipt_Item_Slot::destroy_Item() { Remove_Item(); }

void Equipt_Item_Slot::Frezon_action(bool Is_frezon) {
    Equipment_Base::Frezon_action(Is_frezon);
    Plan_shoot* plant = Plan.get();
    if (Is_frezon) {
        if (plant) plant->Frezon_plan();
    } else {
        if (plant) plant->UnFrezon_plan();
        Auto_Fill_Action();
    }
}

void Equipt_Item_Slot::on_destroy() { unsubscribe_clear_slot(); }

void Equipt_Item_Slot::shoot_again_when_low() {
    if (!is_auto || Itme_Count > automatic_low_mark) return;
    Plan_shoot* plant = Plan.get();
    if (!plant) return;
    if (plant->an) plant->an->set_bool("shoot", true);
    plant->shoot_item();
}

void Equipt_Item_Slot::unsubscribe_clear_slot() {
    if (clear_slot_event_.empty()) return;
    bus().RemoveEvent<engine::GameObject*>(clear_slot_event_, clear_slot_listener(this));
    clear_slot_event_.clear();
}

void Equipt_Item_Slot::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("fill_Object", fill_Object)("Itme_Count", Itme_Count)("Max_Count", Max_Count)("plant_point", plant_point)("Plan", Plan)(
        "fill_items", fill_items)("stack_point", stack_point)("gap_size", gap_size)("row_offset", row_offset)("is_auto", is_auto)(
        "slot_image", slot_image)("orignal_point", orignal_point);
}
