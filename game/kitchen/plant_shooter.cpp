#include "game/kitchen/plant_shooter.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/spawn/spawn_manager.h"

namespace {
// A shot flies to the slot this long and stocks it with this many items; a solo shot, one item,
// flies longer.
constexpr float shot_flight_seconds = 0.3f;
constexpr int items_per_shot = 2;
constexpr float solo_shot_flight_seconds = 0.5f;
// A plant standing on a slot of this level is the automatic one and wears this look.
constexpr int automatic_level = 3;
constexpr int automatic_look = 2;
}  // namespace

// The renderers start on the normal look rather than switched off: this engine's clips cannot
// switch a renderer back on, so a plant whose look renderers were off would never be seen, nor
// its frost.
void Plan_shoot::awake() {
    const Equipment_Manager* manager = Equipment_Manager::Instance.get();
    for (const auto& handle : effect_image)
        if (engine::SpriteRenderer* renderer = handle.get()) renderer->material = manager ? manager->normal_mate : nullptr;

    // Animation events arrive on the animator's own object.
    engine::GameObject& events = an ? an->game_object() : game_object();
    events.on_message("shoot_item", *this, [this](const engine::MessageArg&) { shoot_item(); });
    events.on_message("solo_shoot", *this, [this](const engine::MessageArg&) { solo_shoot(); });
    events.on_message("Return_Plan", *this, [this](const engine::MessageArg&) { Return_Plan(); });
    events.on_message("solo_shoot_anim", *this, [this](const engine::MessageArg&) { solo_shoot_anim(); });
}

void Plan_shoot::inite_plan(int equip_lv) {
    int look = std::max(equip_lv - 1, 0);
    if (equip_lv == automatic_level) {
        look = automatic_look;
        is_auto = true;
    }
    show_look(look);
    if (an) {
        an->set_integer("lv", look);
        // The automatic plant's shots are fired by its slot: a controller that knows "auto"
        // shows them without raising the shot itself.
        if (an->controller && an->controller->parameter_index("auto") >= 0) an->set_bool("auto", is_auto);
    }
}

// A planted plant's looks are indexed by the level itself, unlike one standing in the scene.
void Plan_shoot::inite_plan(creat_Item _item, engine::Vec3 _target, Equipt_Item_Slot& slot, int equip_lv) {
    parent_slot = slot;
    item = _item;
    target = _target;
    if (an) an->set_integer("lv", equip_lv);
    if (!lv_modle.empty()) show_look(equip_lv);
    game_object().set_active(true);
    isplay = true;
    set_shooting(true);
}

void Plan_shoot::shoot_item() {
    Equipt_Item_Slot* slot = parent_slot.get();
    if (!slot) return;
    if (slot->IsMax()) {
        world().log().debug("fill_complite");
        set_shooting(false);
        Return_Plan();
        return;
    }
    if (audio_play) audio_play->playe_audio("shoot");
    launch(shot_flight_seconds, &Plan_shoot::delivered_shot);
}

void Plan_shoot::solo_shoot_anim() {
    const Equipt_Item_Slot* slot = parent_slot.get();
    if (is_auto || (slot && slot->IsMax())) return;
    if (an) an->set_trigger("solo_shoot");
}

void Plan_shoot::solo_shoot() {
    if (audio_play) audio_play->playe_audio("shoot");
    launch(solo_shot_flight_seconds, &Plan_shoot::delivered_solo_shot);
}

void Plan_shoot::Return_Plan() {
    if (is_auto) return;
    isplay = false;
    game_object().set_active(false);
}

void Plan_shoot::Frezon_plan() {
    const Equipment_Manager* manager = Equipment_Manager::Instance.get();
    if (manager && game_object().active_in_hierarchy())
        for (const auto& handle : effect_image)
            if (engine::SpriteRenderer* renderer = handle.get()) renderer->material = manager->frezon_mate;
    if (an) an->speed = 0;
}

void Plan_shoot::UnFrezon_plan() {
    const Equipment_Manager* manager = Equipment_Manager::Instance.get();
    for (const auto& handle : effect_image)
        if (engine::SpriteRenderer* renderer = handle.get()) renderer->material = manager ? manager->normal_mate : nullptr;
    if (an) an->speed = 1;
}

// The flight is the projectile's own tween, so it lands even if the plant has left meanwhile;
// it then stocks the slot as the slot is at that moment (a full or frozen slot takes nothing).
void Plan_shoot::launch(float flight_seconds, void (Plan_shoot::*on_arrival)()) {
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    const Equipt_Item_Slot* slot = parent_slot.get();
    if (!spawner || !slot) return;
    engine::GameObject* projectile = spawner->spawn_bullet(item, nullptr);
    if (!projectile) return;
    projectile->set_active(true);
    projectile->set_position(game_object().position() + shoot_point);

    engine::Ref<Plan_shoot> self(this);
    engine::Ref<engine::GameObject> flying(projectile);
    world().tweens().move(*projectile, slot->game_object().position(), flight_seconds).on_complete([self, flying, on_arrival] {
        if (Spawn_Manager* pool = Spawn_Manager::Instance.get(); pool && flying) pool->return_Obj(*flying);
        if (Plan_shoot* plant = self.get()) (plant->*on_arrival)();
    });
}

void Plan_shoot::delivered_shot() {
    if (Equipt_Item_Slot* slot = parent_slot.get())
        for (int i = 0; i < items_per_shot; ++i) slot->Add_Item();
    set_shooting(false);
    isplay = false;
}

void Plan_shoot::delivered_solo_shot() {
    if (Equipt_Item_Slot* slot = parent_slot.get()) slot->Add_Item();
}

void Plan_shoot::show_look(int index) {
    for (const auto& look : lv_modle)
        if (engine::GameObject* object = look.get()) object->set_active(false);
    if (index >= 0 && static_cast<std::size_t>(index) < lv_modle.size())
        if (engine::GameObject* object = lv_modle[index].get()) object->set_active(true);
}

void Plan_shoot::set_shooting(bool shooting) {
    if (an) an->set_bool("shoot", shooting);
}

void Plan_shoot::fields(engine::Fields& f) {
    f("an", an)("isplay", isplay)("parent_slot", parent_slot)("item", item)("target", target)("shoot_point", shoot_point)(
        "self_inite", self_inite)("is_auto", is_auto)("lv_modle", lv_modle)("effect_image", effect_image)("audio_play",
                                                                                                          audio_play);
}
