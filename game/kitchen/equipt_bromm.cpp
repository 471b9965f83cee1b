#include "game/kitchen/equipt_bromm.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/motions.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_item_slot.h"

namespace {
// From this level the helper plants by itself; from the next it also refills the side stations.
constexpr int self_planting_level = 2;
constexpr int self_refilling_level = 3;
// Each of the two upgrades brings customers this much faster.
constexpr float spawn_rate_per_upgrade = 0.1f;
// The pea seed flies to its slot this long.
constexpr float pea_seed_flight_seconds = 0.3f;
// The corn and cabbage seeds are not seen: their flight only defers the planting a moment.
constexpr float hidden_seed_flight_seconds = 0.01f;
// The corn comes in from the right of the board, over this long.
constexpr float corn_flight_seconds = 0.5f;
constexpr engine::Vec3 corn_start_offset{5, 0, 0};
// A side station's refill comes one item at a time, this far apart.
constexpr float refill_interval_seconds = 0.2f;
// The helper shakes this long and this hard as it eats a shawarma.
constexpr float eating_shake_seconds = 0.3f;
constexpr float eating_shake_strength = 0.3f;

Listener<> put_anim_listener(Equipt_Bromm* helper) { return {helper, &Equipt_Bromm::put_anim}; }

/// The piece of `kind` when it is placed today and is a `T`.
template <class T>
T* placed(Equipment_Name kind) {
    Equipment_Manager* manager = Equipment_Manager::Instance.get();
    Equipment_Base* piece = nullptr;
    if (!manager || !manager->Get_Equipment(kind, piece)) return nullptr;
    return dynamic_cast<T*>(piece);
}

void speed_up_customers(float rate) {
    if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->Up_Spawn_Cd(rate);
}
}  // namespace

void Equipt_Bromm::awake() { bus().AddEvent(event_names::put_anim, put_anim_listener(this)); }

void Equipt_Bromm::on_destroy() { bus().RemoveEvent(event_names::put_anim, put_anim_listener(this)); }

void Equipt_Bromm::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    if (equipment_lv >= self_planting_level) {
        auto_fill_plan = true;
        speed_up_customers(spawn_rate_per_upgrade);
    }
    if (equipment_lv >= self_refilling_level) {
        auto_fill_Food = true;
        speed_up_customers(spawn_rate_per_upgrade);
    }
}

void Equipt_Bromm::equipt_Action(creat_Item item_name) {
    // From level 2 he plants corn and cabbage by himself and takes no orders for them. Peas and
    // sun-shrooms he never fetches unasked at that level, so their orders still count: refusing
    // them too would leave a kitchen with a raised helper unable to plant peas ever again.
    if (auto_fill_plan && (item_name == creat_Item::玉米 || item_name == creat_Item::卷心菜)) return;
    put_anim();
    switch (item_name) {
    case creat_Item::豌豆: plant_wandou(); break;
    case creat_Item::玉米: plant_yumi(); break;
    case creat_Item::卷心菜: plant_juanxcai(); break;
    case creat_Item::阳光菇: fill_Sumer(); break;
    default: break;
    }
}

void Equipt_Bromm::equipt_Action() {}

void Equipt_Bromm::plant_wandou() { send_seed(Equipment_Name::豌豆槽, wandou.get(), true, pea_seed_flight_seconds); }

void Equipt_Bromm::plant_yumi() { send_seed(Equipment_Name::玉米槽, yumi.get(), false, hidden_seed_flight_seconds); }

void Equipt_Bromm::plant_juanxcai() { send_seed(Equipment_Name::卷心菜槽, juanxcai.get(), false, hidden_seed_flight_seconds); }

void Equipt_Bromm::send_seed(Equipment_Name slot_kind, engine::GameObject* seed, bool seen_flying, float seconds) {
    Equipt_Item_Slot* slot = placed<Equipt_Item_Slot>(slot_kind);
    if (!slot || slot->plan_is_play() || !seed || seed->active_self()) return;
    if (seen_flying) seed->set_active(true);
    seed->set_position(game_object().position());
    const engine::GameObject* point = slot->plant_point.get();
    const engine::Vec3 target = point ? point->position() : slot->game_object().position();
    seeds_flying_.push_back(slot_kind);
    engine::Ref<Equipt_Bromm> self(this);
    world()
        .tweens()
        .move(*seed, target, seconds)
        .on_complete([self, slot_kind, seed = engine::Ref(seed), slot = engine::Ref(slot)] {
            seed->set_active(false);
            if (Equipt_Bromm* helper = self.get()) {
                auto& flying = helper->seeds_flying_;
                if (auto it = std::find(flying.begin(), flying.end(), slot_kind); it != flying.end()) flying.erase(it);
            }
            if (slot) slot->fill_Itme();
        });
}

bool Equipt_Bromm::seed_on_its_way(Equipment_Name slot_kind) const {
    return std::find(seeds_flying_.begin(), seeds_flying_.end(), slot_kind) != seeds_flying_.end();
}

void Equipt_Bromm::fill_Yumi() {
    Equip_Cuttable* board = placed<Equip_Cuttable>(Equipment_Name::菜板);
    engine::GameObject* corn = Yumi_ban.get();
    if (!board || board->had_Yumi || board->had_item || !corn) return;
    // Claimed at once, so that no second corn sets out while this one is in the air.
    board->had_Yumi = true;
    put_anim();
    const engine::Vec3 at = board->game_object().position();
    corn->set_active(true);
    corn->set_position(at + corn_start_offset);
    world().tweens().move(*corn, at, corn_flight_seconds).on_complete([corn = engine::Ref(corn), board = engine::Ref(board)] {
        corn->set_active(false);
        if (board) board->fill_Itme();
    });
}

void Equipt_Bromm::fill_Sumer() {
    if (Equipment_Base* grill = placed<Equipment_Base>(Equipment_Name::阳光菇烤架)) {
        grill->fill_Itme();
        put_anim();
    }
}

void Equipt_Bromm::fill_duanshuan() {
    if (Equipment_Base* garlic = placed<Equipment_Base>(Equipment_Name::大蒜)) {
        garlic->fill_Itme();
        put_anim();
    }
}

void Equipt_Bromm::auto_plant_yumi() {
    if (!auto_fill_plan) return;
    put_anim();
    plant_yumi();
}

void Equipt_Bromm::auto_plant_juanxcai() {
    if (!auto_fill_plan) return;
    put_anim();
    plant_juanxcai();
}

void Equipt_Bromm::auto_fill_yumi() { fill_Yumi(); }

void Equipt_Bromm::auto_fill_Sumer(int count) {
    if (auto_fill_Food) start_routine(delay_auto_fill(food_type::阳光菇, count));
}

void Equipt_Bromm::auto_fill_duanshuan(int count) {
    if (auto_fill_Food) start_routine(delay_auto_fill(food_type::大蒜, count));
}

engine::Routine Equipt_Bromm::delay_auto_fill(food_type item, int count) {
    for (int i = 0; i < count; ++i) {
        if (item == food_type::大蒜)
            fill_duanshuan();
        else if (item == food_type::阳光菇)
            fill_Sumer();
        co_await engine::wait_seconds(refill_interval_seconds);
    }
}

void Equipt_Bromm::put_anim() {
    if (engine::Animator* animator = bromm_an.get()) animator->set_trigger("put");
}

void Equipt_Bromm::eat_shawema() {
    shake_in_place(world().tweens(), game_object(), eating_shake_seconds, eating_shake_strength);
    if (engine::Animator* animator = bromm_an.get()) animator->set_trigger("eat");
    if (Audio_player* player = audio_player.get()) player->playe_audio("eat");
}

void Equipt_Bromm::on_trigger_enter(engine::Collider2D& other) { mark_shawema_over(other, true); }

void Equipt_Bromm::on_trigger_exit(engine::Collider2D& other) { mark_shawema_over(other, false); }

// The shawarma's drop collider sits on a child of the shawarma itself.
void Equipt_Bromm::mark_shawema_over(engine::Collider2D& other, bool over) {
    const engine::GameObject& hit = other.game_object();
    if (!hit.compare_tag("shawema_off") || !hit.parent()) return;
    if (com_shawema* shawarma = hit.parent()->get_component<com_shawema>()) shawarma->is_bromm_rage = over;
}

void Equipt_Bromm::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("wandou", wandou)("yumi", yumi)("juanxcai", juanxcai)("Yumi_ban", Yumi_ban)("auto_fill_plan", auto_fill_plan)(
        "auto_fill_Food", auto_fill_Food)("bromm_an", bromm_an);
}
