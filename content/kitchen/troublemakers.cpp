// The troublemakers' templates, which the spawner copies into its own queues: the coin thief, the
// flying carrier that can drop one in, the basketball thrown at the screen, and the jumper that
// takes a filling slot's pile. Their schedule (from which day each comes) is set on the spawner.
#include <memory>
#include <string>
#include <vector>

#include "content/common/build.h"
#include "content/kitchen/anims.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/curve.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/customers/troublemakers.h"
#include "game/customers/zombie_manager.h"
#include "game/input/input_contol.h"

namespace content::kitchen {

namespace {

namespace order = layout::order;
namespace trouble = layout::trouble;
using anims::Frame;
using anims::frame_track;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::ConditionMode;
using engine::FloatProperty;
using engine::ParameterKind;
using engine::Vec2;
using engine::Vec3;

// Box and foot point go to sprite() as a pair, and the frames of one figure get the same pair, so
// swapping pictures leaves the feet in place. The figure's point is halfway across, 90 of 180, and
// so is the carrier's, 170 of 340. The ball's point is the middle of its box, 32 of 64 both ways,
// so it spins and grows about its own centre.
constexpr Vec2 kFigureBox{180, 224}, kFeet{90, 216};
constexpr Vec2 kCarrierBox{340, 350}, kCarrierFeet{170, 338};
constexpr Vec2 kBallBox{64, 64}, kBallCentre{32, 32};

// The braced lists below have no type that make_shared could deduce; the by-value parameter here
// gives them one, and the move then avoids a second copy of the tracks.
std::shared_ptr<const AnimationClip> clip(AnimationClip c) { return std::make_shared<const AnimationClip>(std::move(c)); }
std::shared_ptr<const AnimatorController> controller(AnimatorController c) {
    return std::make_shared<const AnimatorController>(std::move(c));
}
// Thief and jumper frames both come through here, so a change to the figure box or feet moves both
// troublemakers.
engine::Sprite figure(std::string_view art) { return sprite(art, kFigureBox, kFeet); }

// Gives X and Y the same keys, so the target grows without being stretched. The keys are copied
// into the first track and moved into the second; a braced list is evaluated left to right, so the
// copy is made before the move empties them.
std::vector<engine::FloatTrack> scale_keys(const std::string& path, std::vector<engine::FloatKey> keys) {
    return {{.path = path, .property = FloatProperty::ScaleX, .keys = keys},
            {.path = path, .property = FloatProperty::ScaleY, .keys = std::move(keys)}};
}

/// Bool "walk": the sneaking walk while set, the run away once not; trigger "hit": dizzy for a
/// moment under a tap.
std::shared_ptr<const AnimatorController> thief_controller() {
    // The empty path means the object that holds the animator. The frame times add up to the clip
    // length, 4 x 0.14 = 0.56; change one and the other has to follow, or the loop cuts a frame
    // short or holds one too long.
    auto walk = clip({.name = "thief sneaks",
                      .length = 0.56f,
                      .loop = true,
                      .sprites = {frame_track("", {{figure("customers/thief_walk_1"), 0.14f},
                                                   {figure("customers/thief_walk_2"), 0.14f},
                                                   {figure("customers/thief_walk_3"), 0.14f},
                                                   {figure("customers/thief_walk_4"), 0.14f}})}});
    // Same four-step cycle at a quicker pace: 4 x 0.08 = 0.32.
    auto run = clip({.name = "thief runs",
                     .length = 0.32f,
                     .loop = true,
                     .sprites = {frame_track("", {{figure("customers/thief_run_1"), 0.08f},
                                                  {figure("customers/thief_run_2"), 0.08f},
                                                  {figure("customers/thief_run_3"), 0.08f},
                                                  {figure("customers/thief_run_4"), 0.08f}})}});
    auto hit = clip({.name = "thief hit",
                     .length = 0.15f,
                     .loop = false,
                     .sprites = {frame_track("", {{figure("customers/thief_hit"), 0.15f}})}});
    // "walk" starts at 1, so the condition for running is not met until something clears it. A hit
    // can interrupt either gait, and the way out of it reads "walk" again after the exit time: a
    // thief that was told to run while dizzy goes on to the run, not back to sneaking.
    return controller({
        .parameters = {{"walk", ParameterKind::Bool, 1}, {"hit", ParameterKind::Trigger}},
        .states = {{"walk", walk}, {"run", run}, {"hit", hit}},
        .transitions = {{.from = std::string(engine::kAnyState), .to = "hit", .conditions = {{"hit", ConditionMode::If}}},
                        {.from = "walk", .to = "run", .conditions = {{"walk", ConditionMode::IfNot}}},
                        {.from = "run", .to = "walk", .conditions = {{"walk", ConditionMode::If}}},
                        {.from = "hit", .to = "walk", .conditions = {{"walk", ConditionMode::If}}, .has_exit_time = true},
                        {.from = "hit", .to = "run", .conditions = {{"walk", ConditionMode::IfNot}}, .has_exit_time = true}},
    });
}

// The behaviour, the sounds and the press area sit on the root, while the picture and its animator
// sit on the "Body" child. The mirrored scale on the root therefore turns the picture without any
// clip having to know about it.
void build_thief(Kitchen& k) {
    engine::GameObject& o = k.world.create_template("Thief");
    // It walks to the left along the counter: turned round, it faces the way it goes.
    o.set_local_scale({-1, 1, 1});
    auto& thief = o.add_component<Zombie_Thief>();
    thief.speed = trouble::thief_speed;
    thief.offset = trouble::thief_grab_offset;
    thief.collect_rage = trouble::thief_grab_radius;
    thief.max_health = trouble::thief_taps;
    // One step above the coins' order, so the thief is drawn in front of the coins it goes for.
    auto& body = sprite_child(o, "Body", figure("customers/thief_walk_1"), {}, order::coin + 1);
    thief.modle = engine::Ref<engine::GameObject>(body.game_object());
    // The animator has to be on the body, because the clips' empty paths look for the sprite on
    // the animator's own object.
    thief.an = engine::Ref<engine::Animator>(animator(body.game_object(), thief_controller()));
    thief.audio_play = engine::Ref<Audio_player>(sound_player(o, {"hit", "dead", "exit", "thief"}));
    input_contol& tap = press_area(o, trouble::thief_press_size, trouble::thief_press_centre);
    tap.control_Down.bind<&Zombie_Thief::On_Hit>(thief);
    k.customers.thief_zombie_obj = engine::Ref<engine::GameObject>(o);
}

// This template has just a picture and its flapping: no behaviour component and no press area.
// Whatever copies it has to move it.
void build_carrier(Kitchen& k) {
    engine::GameObject& o = k.world.create_template("FlyingThief");
    auto& look = sprite_on(o, sprite("customers/thief_carrier_1", kCarrierBox, kCarrierFeet), order::flight);
    (void)look;
    // A single looping state needs no parameters or transitions. The frames go 1, 2, 3, 2, so the
    // wings swing back through the middle picture instead of jumping from 3 to 1; 4 x 0.07 = 0.28.
    animator(
        o,
        controller(
            {.states = {{"flap", clip({.name = "carrier flaps",
                                       .length = 0.28f,
                                       .loop = true,
                                       .sprites = {frame_track(
                                           "", {{sprite("customers/thief_carrier_1", kCarrierBox, kCarrierFeet), 0.07f},
                                                {sprite("customers/thief_carrier_2", kCarrierBox, kCarrierFeet), 0.07f},
                                                {sprite("customers/thief_carrier_3", kCarrierBox, kCarrierFeet), 0.07f},
                                                {sprite("customers/thief_carrier_2", kCarrierBox, kCarrierFeet), 0.07f}})}})}}}));
    k.customers.fly_thief_obj = engine::Ref<engine::GameObject>(o);
}

/// Trigger "shoot": the ball spins and grows as it comes at the glass and strikes it (raising
/// "hit_on_screen"), then sits there wobbling; trigger "stop": it is gone.
std::shared_ptr<const AnimatorController> ball_controller() {
    // The flight time sets the clip length, the last keys and the moment of the event together,
    // and build_troublemakers hands the same constant to the manager, so picture and manager agree
    // on when the ball strikes.
    const float near = trouble::ball_near_scale, flight = trouble::ball_flight_seconds;
    // No tracks: the ball keeps the pose it was built with until "shoot" fires.
    auto waiting = clip({.name = "ball in hand", .length = 0.1f, .loop = false});
    auto thrown =
        clip({.name = "ball thrown",
              .length = flight,
              .loop = false,
              .floats =
                  [&] {
                      // The path is the name of the child made in build_basketball; rename one and
                      // the other must change too.
                      auto tracks = scale_keys("Ball", {{0, 0.8f}, {flight, near}});
                      // 540 degrees is one and a half turns over the whole flight.
                      tracks.push_back({.path = "Ball", .property = FloatProperty::RotationZ, .keys = {{0, 0}, {flight, 540}}});
                      return tracks;
                  }(),
              .events = {{flight, "hit_on_screen"}}});
    // Starts at the scale the flight ended on and returns to it, so neither the change of state
    // nor the loop shows a jump. The swell at 0.4 s is 4 percent.
    auto stuck = clip({.name = "ball on the glass",
                       .length = 0.8f,
                       .loop = true,
                       .floats = scale_keys("Ball", {{0, near}, {0.4f, near * 1.04f}, {0.8f, near}})});
    // Has no tracks either, so entering it ends the wobble but does not itself hide the ball.
    auto gone = clip({.name = "ball knocked off", .length = 0.1f, .loop = false});
    // Both triggers work from any state, so "stop" can end the flight as well as the wobble. Going
    // from "thrown" to "stuck" needs no trigger: exit time 1 means the clip has played through
    // once.
    return controller({
        .parameters = {{"shoot", ParameterKind::Trigger}, {"stop", ParameterKind::Trigger}},
        .states = {{"waiting", waiting}, {"thrown", thrown}, {"stuck", stuck}, {"gone", gone}},
        .transitions = {{.from = std::string(engine::kAnyState), .to = "thrown", .conditions = {{"shoot", ConditionMode::If}}},
                        {.from = std::string(engine::kAnyState), .to = "gone", .conditions = {{"stop", ConditionMode::If}}},
                        {.from = "thrown", .to = "stuck", .has_exit_time = true, .exit_time = 1}},
    });
}

void build_basketball(Kitchen& k) {
    engine::GameObject& o = k.world.create_template("Basketball");
    o.set_local_position({0, 0, layout::depth::menu_card - 1});
    auto& ball = o.add_component<Basketball>();
    auto& flying = sprite_child(o, "Ball", sprite("customers/basketball", kBallBox, kBallCentre), {}, order::splash + 1);
    // The press area hangs on the ball's child and not on the root, so it belongs to the object
    // the clips scale. Its sides are the full diameter, twice the radius.
    input_contol& tap = press_area(flying.game_object(), {trouble::ball_press_radius * 2, trouble::ball_press_radius * 2});
    tap.control_Down.bind<&Basketball::hit_ball>(ball);
    ball.an_ball = engine::Ref<engine::GameObject>(flying.game_object());
    // A second ball with the same picture, hidden at first. The clips address only "Ball", so the
    // animator does not write over the movement of this one.
    auto& falling = sprite_child(o, "Falling", sprite("customers/basketball", kBallBox, kBallCentre), {}, order::splash + 1);
    falling.game_object().set_active(false);
    ball.drop_ball = engine::Ref<engine::GameObject>(falling.game_object());
    // Runs from 0 at time 0 to 1 at time 1, slow at both ends, so its user has to scale both time
    // and distance.
    ball.curve = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
    // On the root, one level above the ball, which is why the clip paths say "Ball" and are not
    // empty as in the figures' clips.
    ball.an = engine::Ref<engine::Animator>(animator(o, ball_controller()));
    k.customers.basketball_obj = engine::Ref<engine::GameObject>(o);
}

/// Trigger "full": it crouches, leaps and lands on its slot (raising "On_wait"), then waits
/// rubbing its hands; trigger "take": it hugs the pile (raising "Take_item"); trigger "hit": dizzy.
std::shared_ptr<const AnimatorController> jumper_controller() {
    auto away = clip({.name = "jumper away",
                      .length = 0.1f,
                      .loop = false,
                      .sprites = {frame_track("", {{figure("customers/jumper_crouch"), 0.1f}})}});
    // Crouch, leap and landing take 0.15 + 0.5 + 0.2 = 0.85 s, and the event is raised at that
    // last moment. The clip changes pictures only; it has no track that moves the body.
    auto arrive = clip({.name = "jumper lands",
                        .length = 0.85f,
                        .loop = false,
                        .sprites = {frame_track("", {{figure("customers/jumper_crouch"), 0.15f},
                                                     {figure("customers/jumper_jump"), 0.5f},
                                                     {figure("customers/jumper_land"), 0.2f}})},
                        .events = {{0.85f, "On_wait"}}});
    auto wait = clip(
        {.name = "jumper waits",
         .length = 0.8f,
         .loop = true,
         .sprites = {frame_track("", {{figure("customers/jumper_wait_1"), 0.4f}, {figure("customers/jumper_wait_2"), 0.4f}})}});
    // The event comes at 0.15 s, halfway through, while the hugging picture is already showing.
    auto take = clip({.name = "jumper takes",
                      .length = 0.3f,
                      .loop = false,
                      .sprites = {frame_track("", {{figure("customers/jumper_take"), 0.3f}})},
                      .events = {{0.15f, "Take_item"}}});
    auto hit = clip({.name = "jumper beaten",
                     .length = 0.2f,
                     .loop = false,
                     .sprites = {frame_track("", {{figure("customers/jumper_hit"), 0.2f}})}});
    // Only "arrive" moves on by itself, once it has played through. "take" and "hit" have no timed
    // way out: their last picture stays until another trigger fires.
    return controller({
        .parameters = {{"full", ParameterKind::Trigger}, {"take", ParameterKind::Trigger}, {"hit", ParameterKind::Trigger}},
        .states = {{"away", away}, {"arrive", arrive}, {"wait", wait}, {"take", take}, {"hit", hit}},
        .transitions = {{.from = std::string(engine::kAnyState), .to = "arrive", .conditions = {{"full", ConditionMode::If}}},
                        {.from = std::string(engine::kAnyState), .to = "take", .conditions = {{"take", ConditionMode::If}}},
                        {.from = std::string(engine::kAnyState), .to = "hit", .conditions = {{"hit", ConditionMode::If}}},
                        {.from = "arrive", .to = "wait", .has_exit_time = true, .exit_time = 1}},
    });
}

void build_jumper(Kitchen& k) {
    engine::GameObject& o = k.world.create_template("Jumper");
    auto& jumper = o.add_component<Zombie_Jump>();
    jumper.max_health = trouble::jumper_taps;
    jumper.wait_time = trouble::jumper_wait_seconds;
    auto& body = sprite_child(o, "Body", figure("customers/jumper_crouch"), {}, order::equipment_front + 1);
    jumper.an = engine::Ref<engine::Animator>(animator(body.game_object(), jumper_controller()));
    engine::GameObject& loot = child(o, "Loot", trouble::jumper_loot);
    // The press centre is measured from the jumper's feet, but the area is attached to the loot,
    // which sits higher, so the loot's height is taken off. With a loot height of 1 and a centre
    // at 1.5, the local centre would be 0.5. Only y is corrected: an x offset in the loot position
    // would shift the area sideways.
    input_contol& tap =
        press_area(loot, trouble::jumper_press_size, trouble::jumper_press_centre - Vec2{0, trouble::jumper_loot.y});
    tap.control_Down.bind<&Zombie_Jump::on_hit>(jumper);
    // The same object carries the press area and serves as the parent for what is taken, so moving
    // it moves both.
    jumper.take_parent = engine::Ref<engine::GameObject>(loot);
    jumper.audio_play = engine::Ref<Audio_player>(sound_player(o, {"hit", "dead", "exit"}));
    k.customers.jump_zombie_obj = engine::Ref<engine::GameObject>(o);
}

}  // namespace

// The four builders do not read each other's results; each stores its template in its own field of
// the manager. The settings after them are plain values, so they could be set in any order, but
// all of it has to be done before the manager makes its first copy.
void build_troublemakers(Kitchen& k) {
    build_thief(k);
    build_carrier(k);
    build_basketball(k);
    build_jumper(k);
    Zombie_Manager& z = k.customers;
    z.thief_entrance = trouble::thief_entrance;
    z.basketballs_from_day = trouble::basketballs_from_day;
    z.jumpers_from_day = trouble::jumpers_from_day;
    z.basketball_target_min = trouble::ball_target_min;
    z.basketball_target_max = trouble::ball_target_max;
    z.basketball_flight_seconds = trouble::ball_flight_seconds;
    z.jumper_landing = trouble::jumper_landing;
    z.jumper_leap_height = trouble::jumper_leap_height;
    // The leap time is separate from the frame times written in the "jumper lands" clip; changing
    // one does not change the other, so check them together.
    z.jumper_leap_seconds = trouble::jumper_leap_seconds;
}

}  // namespace content::kitchen
