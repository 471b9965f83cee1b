// `Plan_shoot`: the plant that stands on a filling slot and shoots filling projectiles into its
// pile, two items a shot.
//
// A planted plant shoots once and then idles until the next planting; one that finds its slot
// full leaves it (unless it is automatic, like the level-3 pea plant, which never leaves). The
// shooting cycle is driven by the plant's animator: content's clips raise the animation events
// "shoot_item", "solo_shoot", "Return_Plan" and "solo_shoot_anim", which reach the operations of
// the same names. The slot also calls `shoot_item` itself for its automatic shots.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
class Fields;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Audio_player;
class Equipt_Item_Slot;

class Plan_shoot final : public engine::Component {
    ENGINE_COMPONENT(Plan_shoot, engine::Component)

    /// Parameters: bool "shoot" (the shot cycle), trigger "solo_shoot", integer "lv" (the look).
    engine::Ref<engine::Animator> an;
    /// Planted and its shot not yet delivered.
    bool isplay = false;
    /// The slot it shoots into; scene data for a plant standing there, set at planting otherwise.
    engine::Ref<Equipt_Item_Slot> parent_slot;
    /// The filling it shoots; scene data for a plant standing there, set at planting otherwise.
    creat_Item item = creat_Item::豌豆;
    /// The slot's world position when planted.
    engine::Vec3 target;
    /// Where projectiles leave, as an offset from the plant's world position; scene data.
    engine::Vec3 shoot_point;
    /// Stands in the scene and takes its look from its slot's level at day start; scene data.
    bool self_inite = false;
    /// Shoots for its slot by itself and never leaves it.
    bool is_auto = false;
    /// One look per level, each a child object (its renderers animated by `an`); scene data.
    std::vector<engine::Ref<engine::GameObject>> lv_modle;
    /// The renderers that take the frozen look; scene data.
    std::vector<engine::Ref<engine::SpriteRenderer>> effect_image;
    engine::Ref<Audio_player> audio_play;

    /// Day start of a plant standing in the scene: shows the look of `equip_lv` (index level − 1;
    /// the level-3 look makes the plant automatic).
    void inite_plan(int equip_lv);
    /// A planting: remembers the slot, shows the look indexed by the level itself, and starts
    /// the shot cycle.
    void inite_plan(creat_Item _item, engine::Vec3 _target, Equipt_Item_Slot& slot, int equip_lv);
    /// One shot of two items into the slot, 0.3 s in flight; leaves a full slot instead.
    void shoot_item();
    /// Asks the animator for a single shot, unless automatic or the slot is full.
    void solo_shoot_anim();
    /// A single shot of one item, 0.5 s in flight.
    void solo_shoot();
    /// Leaves the slot until the next planting; an automatic plant stays.
    void Return_Plan();
    /// Frost look on the renderers (while the plant is out) and the animation stopped mid-shot.
    void Frezon_plan();
    void UnFrezon_plan();

    void awake() override;
    void fields(engine::Fields& f) override;

private:
    /// A projectile of `item` from the shoot point to the slot; `on_arrival` runs if the plant
    /// is still there when it lands.
    void launch(float flight_seconds, void (Plan_shoot::*on_arrival)());
    void delivered_shot();
    void delivered_solo_shot();
    void show_look(int index);
    void set_shooting(bool shooting);
};
