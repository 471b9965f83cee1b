// The boss of a boss day: `zombie_king` runs the fight, `king_foot_anim_trigger` relays the foot
// body's animation events to it, and `king_head_anim_trigger` is the head body: its order, its
// serving and its attacks.
//
// The fight alternates two bodies. The foot body places a wave of customers at the free counter
// points with its hand (`zombie_hand`; while every point is held, it waits), jumps, and throws its
// car through the kitchen (the table and the side stations are cleared). Once every customer of
// the wave has left, the head takes its place: it shows a large order and a patience bar of its
// own, and freezes a piece of equipment or sets the kitchen's items on fire every 17 seconds. Serving the whole order sends
// the head back and starts the next wave; the third order served wins the day: bonus pickups, the
// trophy and then the win panel, two and a half seconds in all (held while the day is paused).
// The boss pays nothing.
//
// Timed steps run at most once per `stage_CD` seconds after `last_stage_CD`; a step's animation
// holds `on_Run_action` until the animation raises the event that clears it. The animations are
// content: they must raise the events named on the two relay components (and the foot's
// `appear_action` starts the fight when the boss comes on).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/core/enums.h"
#include "game/serving/customer.h"
#include "game/serving/order.h"

namespace engine {
class Animator;
class Fields;
namespace ui {
class Image;
}
}  // namespace engine

class Audio_player;
class king_head_anim_trigger;

class zombie_king final : public engine::Component {
    ENGINE_COMPONENT(zombie_king, engine::Component)

    // ---- scene data ----
    /// The foot body's animator: triggers "put_zombie", "put_jump", "put_car", "exit".
    engine::Ref<engine::Animator> foot_anim;
    /// The head body's animator: triggers "frezon", "fire", "exit".
    engine::Ref<engine::Animator> Head_anim;
    engine::Ref<king_head_anim_trigger> head_control;
    engine::Ref<engine::GameObject> foot_part;
    engine::Ref<engine::GameObject> head_part;
    /// Customers placed per wave, and placed before the wave's first jump; set by the scene.
    int Max_Zombie = 0;
    int stage_zombe = 0;
    /// Moved to the counter point where the next customer is put.
    engine::Ref<engine::GameObject> zombie_hand;
    /// Seconds of the head's patience; set by the scene.
    float argue_time = 0;
    /// The head's patience bar fill.
    engine::Ref<engine::ui::Image> pation_slider;

    // ---- state ----
    bool is_inite = false;
    bool is_foot_state = false;
    bool is_head_state = false;
    /// The first placing batch of this wave is done.
    bool complite_stage_zombie = false;
    /// A step's animation is running: the next step waits.
    bool on_Run_action = false;
    /// The next step.
    zombie_state cur_state = zombie_state::spawn_zombie;
    /// Customers placed this wave, and customers that left since the wave began.
    int Cur_Zombie = 0;
    int Complite_zombie = 0;
    /// The counter point the next customer is put at.
    int Cur_put_zombie_id = 0;
    /// Engine time (scaled seconds) at which the last timed step began, and the seconds after it
    /// before the next may begin.
    float last_stage_CD = 0;
    float stage_CD = 0;
    /// Head patience used so far, seconds.
    float cur_argue_time = 0;

    /// Starts the fight (from the foot's `appear_action`), unless the foot phase is already on.
    void inite_zombie_king();
    /// Hands the stage to the other body; the leaving one plays its exit.
    void change_body_part();
    /// Moves on to `state`, spacing the next timed step by what the last one was.
    void Change_state(zombie_state state);
    /// Foot phase: places the next customer of the wave on a free point (or waits for one), or
    /// jumps once a batch is placed.
    void spwan_zombie_state();
    void Spawn_Jump_state();
    void Put_Car_state();
    /// Head phase: an attack, and the other attack comes 17 seconds later.
    void shoot_ice_state();
    void shoot_fire_state();
    /// The head leaves: for good when `is_over` (the third order is done), else back to the foot.
    void Complite_head_state(bool is_over);

    // The foot body's animation events, relayed by `king_foot_anim_trigger`.
    void spwan_zombie_trigger();
    void Back_idle();
    void Exit_jump_state();
    void Exit_Car_state();
    void put_car_trigger();
    void Shack_camare();
    void foot_exit_complete();
    void head_exit_complete();

    /// A customer left (the event "Compilite_zombie_order").
    void zombie_left();

    void update() override;
    void on_destroy() override;
    void fields(engine::Fields& f) override;

private:
    void shake_camera(float seconds, float strength);
    bool listening_ = false;
};

/// Relays the foot body's animation events to the boss.
class king_foot_anim_trigger final : public engine::Component {
    ENGINE_COMPONENT(king_foot_anim_trigger, engine::Component)

    engine::Ref<zombie_king> zombie_parent;

    /// Registers the animation events on its own object.
    void awake() override;
    void fields(engine::Fields& f) override;
};

/// The head body: the order it shows, what it takes, and its attacks' animation events.
class king_head_anim_trigger final : public engine::Component, public Customer, public Order {
    ENGINE_COMPONENT(king_head_anim_trigger, engine::Component)

    engine::Ref<zombie_king> zombie_parent;
    /// Orders made so far.
    int stage_lv = 0;
    /// The order bubble; scene data.
    engine::Ref<engine::GameObject> food_cavans;
    /// Tint of a served line's icon; scene data.
    engine::Color complite_color{0.45f, 0.45f, 0.45f, 0.6f};
    /// The current order is done (true before the first order is made).
    bool is_complite_order = true;
    /// An ice or fire animation is running.
    bool on_skill_state = false;
    /// The fight is won.
    bool is_over = false;
    engine::Ref<Audio_player> audio_play;
    /// Seconds between the win sequence's bonus pickups, and before the trophy; and how long the
    /// trophy stands alone before the win panel opens.
    float pickup_gap = 0.5f;
    float win_panel_gap = 0.5f;

    // The head body's animation events.
    void inite_head();
    void enter_skill_state();
    void ice_trigger();
    void fire_trigger();
    void exit_skill_state();
    void complite_exit_state();

    /// The head's patience ran out: back to the foot, or, on the third order, the day is lost.
    /// Nothing once the fight is won.
    void end_head_state();
    /// Makes the order for `stage_lv`.
    void Order_Food();
    /// Every line served: the head leaves, or the fight is won.
    void complite_order_state();

    bool Get_Item(food_type food, const std::vector<creat_Item>& unfill_item, bool isunfill_shawma, bool ishite) override;
    bool Get_Water(water_type water) override;
    bool is_boss_head() const override { return true; }
    /// On a boss day.
    bool takes_offers() const override;

    void awake() override;
    void fields(engine::Fields& f) override;

private:
    /// Serves the line at `index`.
    void serve(std::size_t index);
    engine::Routine win_sequence();
};
