/*
 * Runs a boss fight that alternates between a foot stage and a head stage. In the foot stage
 * `update` cycles through placing customers, the jump and the car until `Complite_zombie` reaches
 * `Max_Zombie`. In the head stage it alternates ice and fire attacks while a patience bar fills
 * and the head's order is served. Two trigger components turn animation messages into calls, so a
 * foot step begins in `update` and ends when its message arrives, with `on_Run_action` set in
 * between. Completing the third order wins; patience running out earlier brings the foot back, and
 * in the third stage it ends the day as lost.
 */
#include "game/customers/zombie_king.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/customers/zombie_manager.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/pickups.h"
#include "game/spawn/spawn_manager.h"

namespace {

// The fight's rhythm: seconds before the next timed step, by the step just left.
constexpr float kFirstStepSeconds = 5;      // after the fight starts, and before the head's first attack
constexpr float kAfterCarSeconds = 10;      // the car step, then placing again
constexpr float kAfterJumpSeconds = 13;     // the jump, then the car
constexpr float kAfterPlacingSeconds = 18;  // a placing batch, then the jump
// Applies between ice and fire in both directions, as `Change_state` sets it whenever the head
// leaves either attack.
constexpr float kBetweenAttacksSeconds = 17;
// Counted from the head's last attack, since `Complite_head_state` does not renew `last_stage_CD`.
constexpr float kBackToFootSeconds = 7;
/// The final exit: no step comes after it.
constexpr float kAfterWinSeconds = 99;
/// The boss ends its day itself, won or lost, and puts itself this many days further away.
constexpr int kBossClockAdd = 5;
/// Bonus pickups of the win sequence.
constexpr int kWinPickups = 4;

// Camera shakes: the car's impact, and the foot's stamp.
constexpr float kCarShakeSeconds = 0.4f, kCarShakeStrength = 0.7f;
constexpr float kStampShakeSeconds = 0.2f, kStampShakeStrength = 0.4f;

// Subscribing and unsubscribing both build their listener here, so `RemoveEvent` names the same
// object and method that `AddEvent` was given.
Listener<> left_listener(zombie_king* king) { return {king, &zombie_king::zombie_left}; }

void fire(const engine::Ref<engine::Animator>& animator, std::string_view trigger) {
    if (engine::Animator* a = animator.get()) a->set_trigger(trigger);
}

// The clamp matters on the frame that crosses the limit: 30.02 s of a 30 s patience would
// otherwise give a fill above 1.
void set_fill(const engine::Ref<engine::ui::Image>& bar, float amount) {
    if (engine::ui::Image* image = bar.get()) image->fill_amount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace

// ---- zombie_king ----

void zombie_king::inite_zombie_king() {
    // The foot's "appear_action" message can come again while the foot is on; without this return
    // it would restart the timing and flip the fight to the head.
    if (is_foot_state) return;
    if (!listening_) {
        bus().AddEvent(event_names::Compilite_zombie_order, left_listener(this));
        listening_ = true;
    }
    // With neither body part on yet, `Change_state` only sets the step: it picks no wait and makes
    // no count check, so `stage_CD` is set by hand next.
    Change_state(zombie_state::spawn_zombie);
    stage_CD = kFirstStepSeconds;
    change_body_part();
    is_inite = true;
    cur_argue_time = 0;
    set_fill(pation_slider, 0);
}

// Counts departures, not placings. Reaching `Max_Zombie` is what ends the foot stage, and the
// count restarts when the head stage ends.
void zombie_king::zombie_left() { ++Complite_zombie; }

// A toggle: from the foot it goes to the head, and from the head, or from neither at the start, to
// the foot. The flags change at once, but the objects are swapped only when the leaving part's
// exit clip reports to `foot_exit_complete` or `head_exit_complete`. Calling it twice in one
// transition would undo the change.
void zombie_king::change_body_part() {
    if (is_foot_state) {
        is_foot_state = false;
        is_head_state = true;
        fire(foot_anim, "exit");
    } else {
        is_foot_state = true;
        is_head_state = false;
        // The head leaves pleased when its order was served, cross when its patience ran out.
        engine::Animator* head = Head_anim.get();
        // At the start of the fight this branch also runs with the head not yet shown, so the mood
        // is set only on a head that is active.
        if (head && head_control && head->game_object().active_in_hierarchy())
            head->set_bool("happy", head_control->is_complite_order);
        fire(Head_anim, "exit");
    }
}

void zombie_king::foot_exit_complete() {
    // The flags already name the incoming part, so an exit message that does not belong to a
    // change to the head is ignored.
    if (!is_head_state) return;
    world().log().debug("exit_foot");
    set_active(foot_part, false);
    set_active(head_part, true);
    // The head heard "exit" while it was away, when the foot came on; an attack it heard then
    // (the first one may come before it has risen) it keeps for when it is up.
    if (engine::Animator* head = Head_anim.get()) head->reset_trigger("exit");
}

void zombie_king::head_exit_complete() {
    const king_head_anim_trigger* head = head_control.get();
    // After the win `is_over` keeps the foot from coming back when the head's exit clip ends.
    if (!is_foot_state || (head && head->is_over)) return;
    set_active(foot_part, true);
    set_active(head_part, false);
    // The wait may run out before the foot is back, and a placing begun then has left
    // `on_Run_action` set; clearing it lets `update` start that step again.
    on_Run_action = false;
}

// Ends the running step and queues `state`. The wait depends on the step being left, so it must be
// chosen before `cur_state` is overwritten.
void zombie_king::Change_state(zombie_state state) {
    on_Run_action = false;
    if (is_foot_state) {
        // When the last customer has left, the requested step is dropped and the head stage begins
        // with ice instead.
        if (Complite_zombie >= Max_Zombie) {
            change_body_part();
            cur_state = zombie_state::shoot_ice;
            stage_CD = kFirstStepSeconds;
            return;
        }
        // Waits count from `last_stage_CD`, the moment the last timed step began, not from now. A
        // jump at 100 s that ends at 104 s is followed by the car at 113 s. Placing does not renew
        // that moment: after a car at 113 s it starts at 123 s, and the jump is due at 131 s, or
        // as soon as the batch is placed if that is later.
        switch (cur_state) {
        case zombie_state::spawn_car: stage_CD = kAfterCarSeconds; break;
        case zombie_state::spawn_jump: stage_CD = kAfterJumpSeconds; break;
        case zombie_state::spawn_zombie: stage_CD = kAfterPlacingSeconds; break;
        default: break;
        }
    } else if (is_head_state && (cur_state == zombie_state::shoot_ice || cur_state == zombie_state::shoot_fire)) {
        stage_CD = kBetweenAttacksSeconds;
    }
    cur_state = state;
}

void zombie_king::update() {
    if (is_head_state) {
        // Patience runs from the moment the flags change to the head, and also during its attacks.
        if (cur_argue_time < argue_time) {
            cur_argue_time += world().time().delta_time();
            set_fill(pation_slider, argue_time > 0 ? cur_argue_time / argue_time : 1);
        } else if (!on_Run_action) {
            // Asked again each frame while the bar is full. `end_head_state` does nothing during
            // an attack, so the stage ends once the attack is over.
            if (king_head_anim_trigger* head = head_control.get()) head->end_head_state();
        }
    }
    if (!is_inite) return;
    const float now = world().time().time();
    if (now < last_stage_CD + stage_CD) return;
    // Tested only once the current wait is over, so a last departure during a wait does not cut it
    // short. `Change_state` makes the same test when a step ends.
    if (is_foot_state && Complite_zombie >= Max_Zombie) {
        change_body_part();
        cur_state = zombie_state::shoot_ice;
        stage_CD = kFirstStepSeconds;
        return;
    }
    // Apart from placing, a step renews the time before it runs, so one turned back by
    // `on_Run_action` is tried again only after another full `stage_CD`.
    switch (cur_state) {
    case zombie_state::spawn_zombie: spwan_zombie_state(); break;
    case zombie_state::spawn_jump:
        last_stage_CD = now;
        Spawn_Jump_state();
        break;
    case zombie_state::spawn_car:
        last_stage_CD = now;
        Put_Car_state();
        break;
    case zombie_state::shoot_ice:
        last_stage_CD = now;
        shoot_ice_state();
        break;
    case zombie_state::shoot_fire:
        last_stage_CD = now;
        shoot_fire_state();
        break;
    case zombie_state::head_state: break;
    }
}

void zombie_king::spwan_zombie_state() {
    if (on_Run_action) return;
    // `Cur_Zombie` is not reset between batches, so `Max_Zombie` is the total for the stage. With
    // `stage_zombe` 3 and `Max_Zombie` 8, the first round places 3, the second 5, and later rounds
    // place none and go on to the jump.
    const bool batch_placed = complite_stage_zombie ? Cur_Zombie == Max_Zombie : Cur_Zombie == stage_zombe;
    Zombie_Manager* spawner = Zombie_Manager::Instance.get();
    // The hand puts a customer only where nobody stands: with every point held it waits, and this
    // step comes back next frame (its time is not renewed) until a customer has left.
    if (!batch_placed && !(spawner && spawner->has_free_point())) return;
    on_Run_action = true;
    world().log().debug("zombie_state");
    if (batch_placed) {
        complite_stage_zombie = true;
        Change_state(zombie_state::spawn_jump);
        return;
    }
    // The spawner cannot be null here: an unfinished batch without one has already returned above.
    Cur_put_zombie_id = spawner->Get_emopty_point();
    if (engine::GameObject* hand = zombie_hand.get()) hand->set_position(spawner->get_counter_point(Cur_put_zombie_id));
    fire(foot_anim, "put_zombie");
}

// Runs on the foot's "put_zombie" message and uses the point chosen when the step began.
// `on_Run_action`, held until "back_idle", keeps the next placing from changing that point first.
void zombie_king::spwan_zombie_trigger() {
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get()) spawner->spawn_zombie_point(Cur_put_zombie_id);
    ++Cur_Zombie;
}

// Lets `update` place the next customer on its next pass, without a wait, as placing does not
// renew the time.
void zombie_king::Back_idle() { on_Run_action = false; }

void zombie_king::Spawn_Jump_state() {
    if (on_Run_action) return;
    on_Run_action = true;
    fire(foot_anim, "put_jump");
    // The jumpers are spawned as the clip is triggered, unlike the car, which waits for the clip's
    // "car_hit_table" message.
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get()) spawner->Spawn_three_jump();
}

void zombie_king::Exit_jump_state() { Change_state(zombie_state::spawn_car); }

void zombie_king::Put_Car_state() {
    if (on_Run_action) return;
    on_Run_action = true;
    fire(foot_anim, "put_car");
}

void zombie_king::put_car_trigger() {
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get()) spawner->Zombie_Skill_Car();
    shake_camera(kCarShakeSeconds, kCarShakeStrength);
}

void zombie_king::Exit_Car_state() { Change_state(zombie_state::spawn_zombie); }

void zombie_king::Shack_camare() { shake_camera(kStampShakeSeconds, kStampShakeStrength); }

void zombie_king::shake_camera(float seconds, float strength) {
    engine::Camera* camera = world().render().main_camera();
    if (!camera) return;
    // A shake still running ends where it began, so that shakes never walk the view away.
    engine::GameObject& view = camera->game_object();
    world().tweens().kill(view, true);
    world().tweens().shake_position(view, seconds, {strength, strength, 0});
}

void zombie_king::shoot_ice_state() {
    if (on_Run_action) return;
    on_Run_action = true;
    fire(Head_anim, "frezon");
    // `Change_state` clears `on_Run_action` again at once, so during the attack it is the head's
    // `on_skill_state` that holds off the end of the stage.
    Change_state(zombie_state::shoot_fire);
}

void zombie_king::shoot_fire_state() {
    if (on_Run_action) return;
    on_Run_action = true;
    fire(Head_anim, "fire");
    Change_state(zombie_state::shoot_ice);
}

// Ends the head stage. On a win the head only plays its exit and the flags stay on the head, so no
// foot stage follows. Otherwise the counts and the patience start afresh and the foot returns.
// Call it only while the head is on, because `change_body_part` toggles.
void zombie_king::Complite_head_state(bool is_over) {
    if (is_over) {
        stage_CD = kAfterWinSeconds;
        fire(Head_anim, "exit");
        return;
    }
    cur_argue_time = 0;
    set_fill(pation_slider, 0);
    Cur_Zombie = 0;
    Complite_zombie = 0;
    complite_stage_zombie = false;
    on_Run_action = false;
    change_body_part();
    cur_state = zombie_state::spawn_zombie;
    stage_CD = kBackToFootSeconds;
}

void zombie_king::on_destroy() {
    // The bus would otherwise keep a listener pointing at a destroyed object. `listening_` is set
    // only once the fight has begun.
    if (listening_) bus().RemoveEvent(event_names::Compilite_zombie_order, left_listener(this));
}

void zombie_king::fields(engine::Fields& f) {
    f("foot_anim", foot_anim)("Head_anim", Head_anim)("head_control", head_control)("is_inite", is_inite)(
        "is_foot_state", is_foot_state)("is_head_state", is_head_state)("foot_part", foot_part)("head_part", head_part)(
        "complite_stage_zombie", complite_stage_zombie)("on_Run_action", on_Run_action)("cur_state", cur_state)(
        "Max_Zombie", Max_Zombie)("stage_zombe", stage_zombe)("Cur_Zombie", Cur_Zombie)("Complite_zombie", Complite_zombie)(
        "zombie_hand", zombie_hand)("Cur_put_zombie_id", Cur_put_zombie_id)("last_stage_CD", last_stage_CD)("stage_CD", stage_CD)(
        "argue_time", argue_time)("cur_argue_time", cur_argue_time)("pation_slider", pation_slider);
}

// ---- king_foot_anim_trigger ----

void king_foot_anim_trigger::awake() {
    // Ties a message name to a step of the king. The king is looked up when the message arrives,
    // so an unset or destroyed one is passed over.
    auto relay = [this](std::string_view event, void (zombie_king::*step)()) {
        game_object().on_message(std::string(event), *this, [this, step](const engine::MessageArg&) {
            if (zombie_king* king = zombie_parent.get()) (king->*step)();
        });
    };
    game_object().on_message("appear_action", *this, [this](const engine::MessageArg&) {
        zombie_king* king = zombie_parent.get();
        // `inite_zombie_king` itself turns back only in the foot stage; run during the head stage
        // it would switch the fight back to the foot.
        if (king && !king->is_head_state) king->inite_zombie_king();
    });
    relay("put_zombie", &zombie_king::spwan_zombie_trigger);
    relay("back_idle", &zombie_king::Back_idle);
    relay("exit_jump_state", &zombie_king::Exit_jump_state);
    relay("car_hit_table", &zombie_king::put_car_trigger);
    relay("exit_Car_state", &zombie_king::Exit_Car_state);
    relay("Shack_camare", &zombie_king::Shack_camare);
    relay("complite_exit_state", &zombie_king::foot_exit_complete);
}

void king_foot_anim_trigger::fields(engine::Fields& f) { f("zombie_parent", zombie_parent); }

// ---- king_head_anim_trigger ----

void king_head_anim_trigger::awake() {
    auto on = [this](std::string_view event, void (king_head_anim_trigger::*step)()) {
        game_object().on_message(std::string(event), *this, [this, step](const engine::MessageArg&) { (this->*step)(); });
    };
    on("inite_head", &king_head_anim_trigger::inite_head);
    on("enter_skill_state", &king_head_anim_trigger::enter_skill_state);
    on("ice_trigger", &king_head_anim_trigger::ice_trigger);
    on("fire_trigger", &king_head_anim_trigger::fire_trigger);
    on("exit_skill_state", &king_head_anim_trigger::exit_skill_state);
    on("complite_exit_state", &king_head_anim_trigger::complite_exit_state);
}

// Runs on the head's "inite_head" message. A new order is made, and the stage raised, only when
// the last one was completed; a head that left out of patience comes back with the order it had.
void king_head_anim_trigger::inite_head() {
    const zombie_king* king = zombie_parent.get();
    if (!king || king->is_foot_state || is_over) return;
    if (const Zombie_Manager* spawner = Zombie_Manager::Instance.get()) Random_list = spawner->need_list;
    if (is_complite_order) {
        order_menu.clear();
        is_complite_order = false;
        ++stage_lv;
        Order_Food();
    }
    set_active(food_cavans, true);
    // A flag left over from an interrupted attack would keep patience from ending the stage and
    // hold back a completed order.
    on_skill_state = false;
}

void king_head_anim_trigger::Order_Food() {
    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    const bool refusals = line && line->unfill_shawema;
    // Over stages 1, 2 and 3 this gives 3, 3 and 4 shawarmas when refusals are on, and 2, 3 and 3
    // when they are off.
    const int shawarmas = refusals ? (stage_lv == 3 ? 4 : 3) : (stage_lv == 1 ? 2 : 3);
    const Zombie_Manager* spawner = Zombie_Manager::Instance.get();
    const Todays_Menu today = spawner ? spawner->todays_menu() : Todays_Menu{};
    engine::Random& random = world().random();
    add_lines(random, food_type::沙威玛, shawarmas, today);
    const int units = stage_lv == 1 ? 2 : 3;
    // Three side kinds are drawn, each asked for 2 times in the first stage and 3 times later.
    for (int i = 0; i < 3; ++i) add_lines(random, Random_Food(random, today), units, today);
}

bool king_head_anim_trigger::takes_offers() const {
    const Zombie_Manager* spawner = Zombie_Manager::Instance.get();
    return spawner && spawner->is_zombie_king;
}

bool king_head_anim_trigger::Get_Water(water_type water) {
    const std::optional<std::size_t> line = line_for_drink(water);
    if (!line) return false;
    serve(*line);
    return true;
}

bool king_head_anim_trigger::Get_Item(food_type food, const std::vector<creat_Item>&, bool, bool) {
    // The head takes any wrap for a shawarma line, whatever it holds or lacks.
    const std::optional<std::size_t> line = line_for(food);
    if (!line) return false;
    serve(*line);
    return true;
}

// The line must be closed before the open ones are counted, so that serving the last one completes
// the order in the same call.
void king_head_anim_trigger::serve(std::size_t index) {
    if (Audio_player* sound = audio_play.get()) sound->playe_audio("eat");
    close_line(index, complite_color);
    if (open_lines() == 0) complite_order_state();
}

void king_head_anim_trigger::complite_order_state() {
    hand_back_lines();
    // Set before the king is told, because `change_body_part` reads it to choose the head's
    // "happy" mood.
    is_complite_order = true;
    set_active(food_cavans, false);
    zombie_king* king = zombie_parent.get();
    if (stage_lv > 2) {
        // Must come before `Complite_head_state`: it blocks the foot's return, and patience can no
        // longer end the stage.
        is_over = true;
        bus().InvokEvent(event_names::boss_beaten);
        if (king) king->Complite_head_state(true);
        if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->pause_bgm();
        if (Audio_player* sound = audio_play.get()) sound->playe_audio("wine");
        start_routine(win_sequence());
        return;
    }
    // An order completed during an attack waits for `exit_skill_state` to end the stage; a win
    // above does not wait.
    if (!on_skill_state && king) king->Complite_head_state(false);
}

// The win panel follows the trophy at once. It stops the day's time, so the bonus pickups still
// on their way pay into the takings as it opens, rather than hang in the air unpaid. Every wait
// is on the day's time: a pause holds the sequence where it is, and the panel never opens over
// the pause panel or the quit question.
engine::Routine king_head_anim_trigger::win_sequence() {
    // Held as references because a pickup may be gone before the panel opens; each is checked
    // again before it is paid.
    std::vector<engine::Ref<diadomd>> pickups;
    for (int i = 0; i < kWinPickups; ++i) {
        if (Spawn_Manager* spawner = Spawn_Manager::Instance.get())
            if (engine::GameObject* pickup = spawner->spawn_diadamnd(game_object().position()))
                if (diadomd* gem = pickup->get_component<diadomd>()) pickups.emplace_back(*gem);
        // The wait also follows the last pickup. With `pickup_gap` 0.5 and `win_panel_gap` 1,
        // pickups come at 0, 0.5, 1 and 1.5 s, the trophy at 2 s and the panel at 3 s.
        co_await engine::wait_seconds(pickup_gap);
    }
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get()) spawner->show_wine_cup();
    co_await engine::wait_seconds(win_panel_gap);
    while (world().time().time_scale() == 0) co_await engine::next_frame();
    for (const engine::Ref<diadomd>& gem : pickups)
        if (gem) gem->pay_now();
    bus().InvokEvent<bool, int>(event_names::boss_day_over, true, kBossClockAdd);
}

void king_head_anim_trigger::enter_skill_state() { on_skill_state = true; }

void king_head_anim_trigger::ice_trigger() {
    if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->Frezon_Random_equip();
}

void king_head_anim_trigger::fire_trigger() {
    if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->Fire_all_Item();
}

void king_head_anim_trigger::exit_skill_state() {
    on_skill_state = false;
    zombie_king* king = zombie_parent.get();
    if (!king) return;
    king->on_Run_action = false;
    // Settles an order completed during the attack. A won fight is left out, since passing false
    // here would bring the foot back.
    if (is_complite_order && !is_over) king->Complite_head_state(false);
}

void king_head_anim_trigger::complite_exit_state() {
    if (zombie_king* king = zombie_parent.get()) king->head_exit_complete();
}

void king_head_anim_trigger::end_head_state() {
    // A won fight ends the day with its win sequence, whatever the head's patience does meanwhile.
    if (on_skill_state || is_over) return;
    zombie_king* king = zombie_parent.get();
    if (!king) return;
    // Running out of patience in the first two stages costs no more than another foot stage; only
    // in the third does it end the day.
    if (stage_lv < 3) {
        king->Complite_head_state(false);
        return;
    }
    // Stops `update` from calling this again on the next frame, so the day's end is announced
    // once, and keeps a further attack from starting.
    king->on_Run_action = true;
    // `is_complite_order` is false here, as completing the third order sets `is_over` and returns
    // above; the day is reported as lost.
    bus().InvokEvent<bool, int>(event_names::boss_day_over, is_complite_order, kBossClockAdd);
}

void king_head_anim_trigger::fields(engine::Fields& f) {
    f("zombie_parent", zombie_parent)("stage_lv", stage_lv)("Random_list", Random_list)("order_menu", order_menu)(
        "shawema_pool", shawema_pool)("dashuan_pool", dashuan_pool)("Summugu_pool", Summugu_pool)("water_pool", water_pool)(
        "food_cavans", food_cavans)("complite_color", complite_color)("is_complite_order", is_complite_order)(
        "on_skill_state", on_skill_state)("is_over", is_over)("audio_play", audio_play)("pickup_gap", pickup_gap)("win_panel_gap",
                                                                                                                  win_panel_gap);
}
