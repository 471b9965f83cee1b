/*
 * Runs three nuisances, each a small set of flags that taps, frame updates and animation messages
 * move forward until the object is handed back to `Zombie_Manager`. The thief is driven by
 * `update` and taps, the ball by messages and taps, the jumper by all three. Objects are reused
 * with the flags their last run left, so the init method has to come first in a new run. The way
 * out normally ends in a tween whose completion hands the object back. Tween callbacks hold an
 * `engine::Ref` and test it first, so one that outlives its object does nothing.
 */
#include "game/customers/troublemakers.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/customers/zombie_manager.h"
#include "game/spawn/coin.h"
#include "game/spawn/spawn_manager.h"

namespace {

// Shakes: the tapped thief's body, the view when the ball strikes, the tapped ball, the tapped
// jumper, and the beaten jumper's spin as it flies off.
constexpr float kThiefHitSeconds = 0.3f, kThiefHitStrength = 0.2f;
constexpr float kBallImpactSeconds = 0.3f, kBallImpactStrength = 0.5f;
constexpr float kBallTapSeconds = 0.1f, kBallTapStrength = 0.3f;
constexpr float kJumperHitSeconds = 0.2f, kJumperHitStrength = 0.4f;
constexpr float kJumperSpinSeconds = 0.4f, kJumperSpinStrength = 0.3f;
// The knocked-away ball shrinks to this and falls this far, in this many seconds.
constexpr float kBallFallScale = 0.6f, kBallFallDistance = 10, kBallFallSeconds = 1;

// An unset animator is skipped, so the callers' logic runs on without one.
void fire(const engine::Ref<engine::Animator>& animator, std::string_view trigger) {
    if (engine::Animator* a = animator.get()) a->set_trigger(trigger);
}

void play(const engine::Ref<Audio_player>& player, std::string_view cue) {
    if (Audio_player* p = player.get()) p->playe_audio(cue);
}

void play_at_volume(const engine::Ref<Audio_player>& player, std::string_view cue) {
    if (Audio_player* p = player.get()) p->playe_audio_flow_volum(cue);
}

}  // namespace

// ---- Zombie_Thief ----

void Zombie_Thief::inite_thief() {
    // Tap shakes move the body inside the thief, so a reused one is put back on its origin.
    if (engine::GameObject* body = modle.get()) body->set_local_position({0, 0, 0});
    Collect_Count = 0;
    is_dead = false;
    Cur_health = max_health;
    // `update` measures the escape from here, so the thief must be in place before this call.
    spawn_point = game_object().position();
    if (engine::Animator* a = an.get()) a->set_bool("walk", true);
    is_inite = true;
}

// Resets nothing: health, loot, `spawn_point` and `is_dead` come from `inite_thief`, and while
// `is_dead` is still set `update` does nothing.
void Zombie_Thief::start_walk() {
    if (engine::Animator* a = an.get()) a->set_bool("walk", true);
    is_inite = true;
    play(audio_play, "thief");
}

void Zombie_Thief::update() {
    if (!is_inite || is_dead) return;
    engine::GameObject& self = game_object();
    // Along its own x axis: the template turns it to face the way it walks.
    const engine::Affine2 frame = self.local_to_world();
    // The x axis in world space, brought to length 1 so that a scaled thief walks no faster. A
    // zero-length axis stays zero: the thief stands still and nothing is divided by zero.
    engine::Vec2 along{frame.a, frame.b};
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length > 0) along = {along.x / length, along.y / length};
    const float step = speed * world().time().delta_time();
    self.set_position(self.position() + engine::Vec3{along.x * step, along.y * step, 0});

    const engine::Vec3 at = self.position();
    // The offset is added along the world's axes, so it does not turn with the thief.
    const engine::Vec2 centre{at.x + offset.x, at.y + offset.y};
    for (engine::Collider2D* collider :
         world().physics().overlap_circle_all(centre, collect_rage, world().layers().mask({"coin"}))) {
        Coin* coin = collider->game_object().get_component<Coin>();
        // Coins that cannot be taken at the moment are left lying and count for nothing.
        if (!coin || !coin->can_Get) continue;
        // The worth is read before `Return_Coin` gives the coin up.
        Collect_Count += coin->worth();
        coin->Return_Coin();
    }

    // Straight-line distance from the start, depth ignored: with the limit at 19, being 12 across
    // and 15 up gives about 19.2 and counts as escaped.
    const float dx = at.x - spawn_point.x, dy = at.y - spawn_point.y;
    if (std::sqrt(dx * dx + dy * dy) > escape_distance) {
        // Sets `is_dead`, so later frames stop at the top of `update` and the escape happens once.
        // The loot is not paid out on this path.
        on_Return();
        play(audio_play, "exit");
    }
}

void Zombie_Thief::On_Hit() {
    if (!is_inite || is_dead) return;
    --Cur_health;
    play_at_volume(audio_play, "hit");
    // Dizzy for a moment, as the body shakes (trigger "hit", when the template has it).
    if (engine::Animator* a = an.get()) a->set_trigger("hit");
    if (engine::GameObject* body = modle.get()) world().tweens().shake_position(*body, kThiefHitSeconds, kThiefHitStrength);
    // With `max_health` 3 the third tap brings the count to 0 and ends the run; `is_dead` then
    // shuts out further taps.
    if (Cur_health <= 0) pay_cost();
}

void Zombie_Thief::pay_cost() {
    if (Collect_Count > 0) {
        if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) {
            engine::Ref<Zombie_Thief> self(this);
            // With loot, leaving is left to the callback given to the coin payout; without loot or
            // a spawner the thief leaves at once.
            spawner->calcution_Coin_Count(
                Collect_Count, game_object().position(),
                [self] {
                    if (self) self->on_Return();
                },
                true);
        } else {
            on_Return();
        }
    } else {
        on_Return();
    }
    // Set here as well as in `on_Return`, since that may still be pending: until then this flag
    // alone stops the walking, the grabbing and further taps.
    is_dead = true;
    play(audio_play, "dead");
}

void Zombie_Thief::on_Return() {
    is_inite = false;
    is_dead = true;
    if (engine::Animator* a = an.get()) a->set_bool("walk", false);
    engine::GameObject& self = game_object();
    engine::Ref<engine::GameObject> leaving(self);
    // A single hop ending `leave_drop` below the present place: from y 2 with a drop of 3 it lands
    // at y -1.
    world()
        .tweens()
        .jump(self, self.position() + engine::Vec3{0, -leave_drop, 0}, leave_jump_power, 1, leave_seconds)
        .on_complete([leaving] {
            if (!leaving) return;
            if (Zombie_Manager* spawner = Zombie_Manager::Instance.get()) spawner->return_thief(*leaving);
        });
}

void Zombie_Thief::fields(engine::Fields& f) {
    f("speed", speed)("offset", offset)("spawn_point", spawn_point)("collect_rage", collect_rage)("an", an)(
        "Collect_Count", Collect_Count)("is_inite", is_inite)("is_dead", is_dead)("max_health", max_health)(
        "Cur_health", Cur_health)("modle", modle)("audio_play", audio_play)("escape_distance", escape_distance)(
        "leave_drop", leave_drop)("leave_jump_power", leave_jump_power)("leave_seconds", leave_seconds);
}

// ---- Basketball ----

void Basketball::awake() {
    // The messages are raised on the animator's object, which may be a child; without an animator
    // the ball listens on itself.
    engine::GameObject& animated = an ? an->game_object() : game_object();
    animated.on_message("hit_on_screen", *this, [this](const engine::MessageArg&) { hit_on_screen(); });
}

void Basketball::inite_basketball() {
    fire(an, "shoot");
    is_hit = false;
    set_active(drop_ball, false);
    set_active(an_ball, true);
}

void Basketball::hit_on_screen() {
    // A ball tapped in time never strikes, even if its throw still raises the message.
    if (is_hit) return;
    if (engine::Camera* camera = world().render().main_camera()) {
        engine::GameObject& view = camera->game_object();
        // Finishing the running tween first puts the view back at rest; otherwise a new shake
        // would start from a shaken place and the view could drift.
        world().tweens().kill(view, true);
        world().tweens().shake_position(view, kBallImpactSeconds, {kBallImpactStrength, kBallImpactStrength, 0});
    }
    const engine::Vec3 at = an_ball ? an_ball->position() : game_object().position();
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) spawner->spawn_camare_vxf(at);
}

void Basketball::hit_ball() {
    if (is_hit) return;
    // Set before anything else, so a second tap cannot start a second fall and the strike is
    // called off.
    is_hit = true;
    fire(an, "stop");
    engine::GameObject* flying = an_ball.get();
    engine::GameObject* falling = drop_ball.get();
    if (flying) flying->set_active(false);
    // Without a falling ball there is no tween to wait for, so the object goes back at once.
    if (!falling) return return_Basketball();
    // The falling ball takes over the flying one's pose so that the swap does not show. Position
    // and angles are copied in world terms but scale locally, so sizes match only under equally
    // scaled parents.
    if (flying) {
        falling->set_position(flying->position());
        falling->set_euler_angles(flying->euler_angles());
        falling->set_local_scale(flying->local_scale());
    }
    falling->set_active(true);
    engine::Ref<Basketball> self(this);
    engine::Ref<engine::GameObject> ball(falling);
    // The fall starts when the shake ends, so the ball goes back about 1.1 seconds after the tap:
    // 0.1 of shaking and 1 of falling.
    world().tweens().shake_position(*falling, kBallTapSeconds, kBallTapStrength, 10, 90, true).on_complete([self, ball] {
        if (!self || !ball) return;
        engine::TweenManager& tweens = self->world().tweens();
        tweens.scale(*ball, kBallFallScale, kBallFallSeconds).ease(self->curve);
        tweens.move(*ball, {0, -kBallFallDistance, 0}, kBallFallSeconds).relative().on_complete([self] {
            if (self) self->return_Basketball();
        });
    });
}

void Basketball::return_Basketball() {
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get()) spawner->return_basetball(game_object());
}

void Basketball::fields(engine::Fields& f) { f("an", an)("is_hit", is_hit)("an_ball", an_ball)("drop_ball", drop_ball); }

// ---- Zombie_Jump ----

void Zombie_Jump::awake() {
    engine::GameObject& animated = an ? an->game_object() : game_object();
    animated.on_message("On_wait", *this, [this](const engine::MessageArg&) { On_wait(); });
    animated.on_message("Take_item", *this, [this](const engine::MessageArg&) { Take_item(); });
}

// Loads the countdown without starting it: `Cur_time` stands still until the landing raises
// "On_wait". The slot is kept for `Take_item` to clear.
void Zombie_Jump::inite_jump_zombie(Equipment_Name slot) {
    fire(an, "full");
    isdead = iswait = istake = false;
    cur_health = max_health;
    Cur_time = wait_time;
    solt_name = slot;
    set_holder_layer("equip");
}

void Zombie_Jump::On_wait() { iswait = true; }

void Zombie_Jump::update() {
    if (!iswait || isdead) return;
    Cur_time -= world().time().delta_time();
    if (Cur_time <= 0) {
        // Cleared so that "take" fires once. The pile is not taken yet: that waits for the
        // animation's "Take_item", and until then taps still count.
        iswait = false;
        fire(an, "take");
    }
}

void Zombie_Jump::Take_item() {
    // The take animation may raise its message after the jumper was beaten; the pile then stays on
    // the slot.
    if (isdead) return;
    istake = true;
    set_holder_layer("zombie");
    // Names the slot to clear and passes the holder, whose children `drop_items` later gives back.
    bus().InvokEvent<engine::GameObject*>(event_names::Clear_Slot(solt_name), take_parent.get());
    start_routine(leave_with_loot());
}

// With the pile in hand it shows it off, then leaps away; the pile goes back to the pools.
engine::Routine Zombie_Jump::leave_with_loot() {
    co_await engine::wait_seconds(show_loot_seconds);
    fire(an, "hit");
    engine::Ref<Zombie_Jump> self(this);
    world().tweens().move(game_object(), {0, leave_rise, 0}, leave_seconds).relative().on_complete([self] {
        // The pile goes back before the jumper does, so that it is not returned to its queue with
        // items still in hand.
        if (!self) return;
        self->drop_items();
        self->Return_jump_zombie();
    });
}

void Zombie_Jump::on_hit() {
    // Once it has the pile it can no longer be beaten. `iswait` is not checked, so taps during the
    // landing count too.
    if (isdead || istake) return;
    world().log().debug("hit");
    --cur_health;
    if (Audio_player* p = audio_play.get()) p->playe_audio_flow_volum("hit");
    world().tweens().shake_position(game_object(), kJumperHitSeconds, kJumperHitStrength);
    if (cur_health <= 0) {
        // Set ahead of `on_dead` so that the countdown and a late "Take_item" are both shut out
        // while it flies off.
        isdead = true;
        on_dead();
    }
}

void Zombie_Jump::on_dead() {
    if (istake) return;
    set_holder_layer("zombie");
    world().tweens().shake_rotation(game_object(), kJumperSpinSeconds, kJumperSpinStrength);
    // Done before the flight here, whereas a jumper leaving with its loot keeps it until the rise
    // is over.
    drop_items();
    engine::Ref<Zombie_Jump> self(this);
    world().tweens().move(game_object(), {0, leave_rise, 0}, leave_seconds).relative().on_complete([self] {
        if (!self) return;
        fire(self->an, "hit");
        self->Return_jump_zombie();
    });
}

void Zombie_Jump::drop_items() {
    engine::GameObject* holder = take_parent.get();
    Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    if (!holder || !spawner) return;
    // A copy of the list, because giving an item back may take it out of the holder's children
    // during the loop.
    std::vector<engine::GameObject*> held(holder->children().begin(), holder->children().end());
    for (engine::GameObject* item : held) {
        world().log().debug("child");
        spawner->return_Obj(*item);
    }
}

void Zombie_Jump::set_holder_layer(std::string_view layer) {
    if (engine::GameObject* holder = take_parent.get()) holder->set_layer(layer);
}

// Both ways out, beaten or with the pile, end here once the rise is over.
void Zombie_Jump::Return_jump_zombie() {
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get()) spawner->return_jump_zombie(game_object());
}

void Zombie_Jump::fields(engine::Fields& f) {
    f("an", an)("max_health", max_health)("cur_health", cur_health)("isdead", isdead)("iswait", iswait)("istake", istake)(
        "wait_time", wait_time)("Cur_time", Cur_time)("solt_name", solt_name)("take_parent", take_parent)(
        "audio_play", audio_play)("show_loot_seconds", show_loot_seconds)("leave_rise", leave_rise)("leave_seconds",
                                                                                                    leave_seconds);
}
