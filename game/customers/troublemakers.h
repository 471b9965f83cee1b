// The troublemakers: not customers (they order nothing and hold no counter point), each sent by
// the spawner from its own reuse queue, running by itself and handing itself back when done. The
// player gets rid of each by tapping it (the templates bind their input controls' presses to the
// tap handlers below).
//
//   - `Zombie_Thief` walks along the counter and grabs the coins lying there. Beaten in time it
//     drops its loot; otherwise it escapes with it once it is 19 units from where it came in.
//   - `Basketball` is a ball thrown at the screen: on impact the view shakes and a splash stays on
//     the glass; a tap knocks the ball away.
//   - `Zombie_Jump` lands on a filling slot, waits, and carries the slot's pile off unless beaten
//     first; with the pile taken it holds it up for a moment and leaps away with it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/tween/curve.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
class Fields;
}  // namespace engine

class Audio_player;

class Zombie_Thief final : public engine::Component {
    ENGINE_COMPONENT(Zombie_Thief, engine::Component)

    // ---- template data ----
    /// World units a second along its own x axis (the template faces it the way it walks); set by
    /// the scene.
    float speed = 0;
    /// The grabbing circle's centre from the thief, and its radius; set by the scene.
    engine::Vec2 offset;
    float collect_rage = 0;
    /// Bool "walk".
    engine::Ref<engine::Animator> an;
    /// Taps it takes; set by the scene.
    int max_health = 0;
    /// The visible body, shaken when tapped.
    engine::Ref<engine::GameObject> modle;
    engine::Ref<Audio_player> audio_play;
    /// How far it walks before it gets away with what it took.
    float escape_distance = 19;
    /// It leaves with a hop this far down, this high, in this many seconds.
    float leave_drop = 3;
    float leave_jump_power = 3;
    float leave_seconds = 1;

    // ---- state ----
    /// Where this run started.
    engine::Vec3 spawn_point;
    /// Worth of the coins taken this run.
    int Collect_Count = 0;
    bool is_inite = false;
    bool is_dead = false;
    int Cur_health = 0;

    /// Starts a run from where the spawner put it.
    void inite_thief();
    /// The same, with its entrance cue.
    void start_walk();
    /// A tap.
    void On_Hit();
    /// Beaten: drops its loot (which flies to the takings) and leaves.
    void pay_cost();
    /// Leaves with a hop down, then goes back to the spawner.
    void on_Return();

    void update() override;
    void fields(engine::Fields& f) override;
};

class Basketball final : public engine::Component {
    ENGINE_COMPONENT(Basketball, engine::Component)

    // ---- template data ----
    /// Triggers "shoot" (the throw, which raises "hit_on_screen" as it strikes) and "stop".
    engine::Ref<engine::Animator> an;
    /// The ball in flight, and the one that falls away when tapped.
    engine::Ref<engine::GameObject> an_ball;
    engine::Ref<engine::GameObject> drop_ball;
    /// Easing of the falling ball's shrink.
    engine::AnimationCurve curve;

    bool is_hit = false;

    void inite_basketball();
    /// The throw strikes the screen: the view shakes and a splash shows where it hit.
    void hit_on_screen();
    /// A tap: the ball falls away.
    void hit_ball();
    void return_Basketball();

    /// Registers the throw's animation event on the animator's object.
    void awake() override;
    void fields(engine::Fields& f) override;
};

class Zombie_Jump final : public engine::Component {
    ENGINE_COMPONENT(Zombie_Jump, engine::Component)

    // ---- template data ----
    /// Triggers "full" (the landing, raising "On_wait"), "take" (raising "Take_item"), "hit".
    engine::Ref<engine::Animator> an;
    /// Taps it takes, and the seconds it waits on the slot before it takes the pile; set by the
    /// scene.
    int max_health = 0;
    float wait_time = 0;
    /// Holds what it takes; on the layer "equip" (tappable) until it takes or dies.
    engine::Ref<engine::GameObject> take_parent;
    engine::Ref<Audio_player> audio_play;
    /// Seconds it shows the pile it took before it leaps away with it.
    float show_loot_seconds = 1.2f;
    /// It leaves by rising this far in this many seconds.
    float leave_rise = 9;
    float leave_seconds = 1;

    // ---- state ----
    int cur_health = 0;
    bool isdead = false;
    bool iswait = false;
    bool istake = false;
    /// Seconds left before it takes.
    float Cur_time = 0;
    Equipment_Name solt_name = Equipment_Name::豌豆槽;

    /// Lands on the slot `slot`.
    void inite_jump_zombie(Equipment_Name slot);
    /// The landing is over: the wait begins.
    void On_wait();
    /// Takes the slot's pile.
    void Take_item();
    /// A tap.
    void on_hit();
    /// Beaten: it throws back what it holds and flies off.
    void on_dead();
    void Return_jump_zombie();

    void awake() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    engine::Routine leave_with_loot();
    /// Puts the pile's holder on `layer` ("equip" while it can be tapped, else "zombie").
    void set_holder_layer(std::string_view layer);
    /// Gives every item it holds back to the pools.
    void drop_items();
};
