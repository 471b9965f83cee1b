// The boss of a boss day: its two bodies with their animations, the hand that puts customers at
// the counter, the car it throws, and the head's order bubble with its patience bar. The boss
// stays hidden unless the day is a boss day (the spawner activates it); its foot body then rises
// behind the counter's right end and starts the fight.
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
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/row_layout.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/customers/zombie_king.h"
#include "game/customers/zombie_manager.h"

namespace content::kitchen {

namespace {

namespace order = layout::order;
namespace boss = layout::boss;
using anims::Frame;
using anims::frame_track;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::BoolProperty;
using engine::ConditionMode;
using engine::FloatProperty;
using engine::ParameterKind;
using engine::Vec2;
using engine::Vec3;

// Each pair is an art's view box and the pivot inside it, in pixels with y counted downward. The
// standing feet at 808 of 820 sit 12 pixels above the bottom edge, while the wrist at y 0 is the
// top edge, so the hand hangs below its object's position.
constexpr Vec2 kStandingBox{720, 820}, kStandingFeet{360, 808};
constexpr Vec2 kPeekBox{520, 360}, kPeekFoot{260, 344};
constexpr Vec2 kHandBox{140, 160}, kWrist{70, 0};
constexpr Vec2 kCarBox{420, 240}, kCarCentre{210, 130};
constexpr Vec2 kShotBox{320, 200}, kShotCentre{160, 100};

// Wraps a finished clip as shared and const, the form in which the controllers' states hold it.
std::shared_ptr<const AnimationClip> clip(AnimationClip c) { return std::make_shared<const AnimationClip>(std::move(c)); }

// All frames of one body go through the same box and pivot, so swapping pictures inside a clip
// does not shift the body.
engine::Sprite standing(std::string_view art) { return sprite(art, kStandingBox, kStandingFeet); }
engine::Sprite peeking(std::string_view art) { return sprite(art, kPeekBox, kPeekFoot); }

// Keys the active flag of the whole child object, not just its picture. Paths here and in the
// helpers below are relative to the object that carries the animator.
engine::BoolTrack shown(const std::string& path, std::vector<engine::BoolKey> keys) {
    return {.path = path, .property = BoolProperty::Active, .keys = std::move(keys)};
}

/// A move of `path` through (time, local point) keys, on x and y.
std::vector<engine::FloatTrack> moves(const std::string& path, std::vector<std::pair<float, Vec3>> keys) {
    // Only x and y get a track, so the object's own z is left alone. Both tracks receive a key at
    // each listed time and so stay in step.
    engine::FloatTrack x{.path = path, .property = FloatProperty::PositionX},
        y{.path = path, .property = FloatProperty::PositionY};
    for (const auto& [time, at] : keys) {
        x.keys.push_back({time, at.x});
        y.keys.push_back({time, at.y});
    }
    return {x, y};
}

// The values are local heights: 0 is the resting place the layout gives the body, and a negative
// value lies below it. The x position is not touched.
engine::FloatTrack rise(const std::string& path, std::vector<engine::FloatKey> keys) {
    return {.path = path, .property = FloatProperty::PositionY, .keys = std::move(keys)};
}

engine::FloatTrack fade(const std::string& path, std::vector<engine::FloatKey> keys) {
    return {.path = path, .property = FloatProperty::ColorA, .keys = std::move(keys)};
}

// Leaves from any state, so the move can begin while another is still playing. The head's attacks
// do not use this helper, because they may start from idle only.
engine::AnimatorTransition on_trigger(std::string to, std::string trigger) {
    return {.from = std::string(engine::kAnyState), .to = std::move(to), .conditions = {{std::move(trigger), ConditionMode::If}}};
}

// The exit time is a fraction of the clip rather than seconds: 1 means the 0.6 s put and the 0.9 s
// jump both play to their own end.
engine::AnimatorTransition when_done(std::string from, std::string to) {
    return {.from = std::move(from), .to = std::move(to), .has_exit_time = true, .exit_time = 1};
}

/// The foot body: it rises behind the counter and starts the fight, puts customers with its hand,
/// jumps (the view shakes as it lands), throws its car at the table, and sinks away when the head
/// takes over. Each motion ends with the event that lets the fight go on.
std::shared_ptr<const AnimatorController> foot_controller() {
    const float low = boss::hand_low, high = boss::hand_high;
    // The body is fully opaque at 0.6 s but goes on rising until 0.8 s, when the event is raised.
    // Car and hand are switched off at time 0, so neither shows during the entrance.
    auto appear = clip({.name = "boss appears",
                        .length = 0.8f,
                        .loop = false,
                        .sprites = {frame_track("Look", {{standing("boss/boss_idle_1"), 0.8f}})},
                        .floats = {rise("Look", {{0, -boss::sink}, {0.8f, 0}}), fade("Look", {{0, 0}, {0.6f, 1}})},
                        .bools = {shown("Car", {{0, false}}), shown("Hand/Look", {{0, false}})},
                        .events = {{0.8f, "appear_action"}}});
    // The single keys pin the body at its resting height and full opacity, whatever pose the
    // previous move left behind.
    auto idle =
        clip({.name = "boss idle",
              .length = 0.8f,
              .loop = true,
              .sprites = {frame_track("Look", {{standing("boss/boss_idle_1"), 0.4f}, {standing("boss/boss_idle_2"), 0.4f}})},
              .floats = {rise("Look", {{0, 0}}), fade("Look", {{0, 1}})}});
    // The closed hand comes down in 0.25 s. At that moment the picture changes to the open hand
    // and "put_zombie" is raised, so these times must move together. The hand stays low for 0.1 s,
    // then rises and is hidden at 0.6 s, as "back_idle" goes out.
    auto put =
        clip({.name = "boss puts a customer",
              .length = 0.6f,
              .loop = false,
              .sprites = {frame_track("Look", {{standing("boss/boss_put_1"), 0.25f}, {standing("boss/boss_put_2"), 0.35f}}),
                          frame_track("Hand/Look", {{sprite("boss/boss_hand_closed", kHandBox, kWrist), 0.25f},
                                                    {sprite("boss/boss_hand_open", kHandBox, kWrist), 0.35f}})},
              .floats = {rise("Hand/Look", {{0, high}, {0.25f, low}, {0.35f, low}, {0.6f, high}})},
              .bools = {shown("Hand/Look", {{0, true}, {0.6f, false}})},
              .events = {{0.25f, "put_zombie"}, {0.6f, "back_idle"}}});
    // The body crouches for 0.2 s, peaks at 0.4 s and is down again at 0.6 s. That is also when
    // the third picture starts (0.2 + 0.4) and the shake event fires; the last 0.3 s are the
    // recovery on the ground.
    auto jump = clip({.name = "boss jumps",
                      .length = 0.9f,
                      .loop = false,
                      .sprites = {frame_track("Look", {{standing("boss/boss_jump_1"), 0.2f},
                                                       {standing("boss/boss_jump_2"), 0.4f},
                                                       {standing("boss/boss_jump_3"), 0.3f}})},
                      .floats = {rise("Look", {{0, 0}, {0.2f, 0}, {0.4f, boss::jump_rise}, {0.6f, 0}})},
                      .events = {{0.6f, "Shack_camare"}, {0.9f, "exit_jump_state"}}});
    // The throwing art holds the car until 0.7 s; the car itself takes over from its hand.
    const float thrown = 0.7f, hit = 1.0f, gone = 1.5f;
    const char* wheel_frames[] = {"boss/boss_car_1", "boss/boss_car_2", "boss/boss_car_3"};
    std::vector<Frame> wheels;
    // Fifteen pictures of 0.06 s last 0.9 s, five rounds of the three frames. Started at 0.7 s,
    // they reach the clip's end at 1.6 s, so the wheels turn for the whole flight.
    for (int i = 0; i < 15; ++i) wheels.push_back({sprite(wheel_frames[i % 3], kCarBox, kCarCentre), 0.06f});
    engine::SpriteTrack car_frames = frame_track("Car", wheels);
    // frame_track counts from time 0, so the keys are moved to the moment of the throw: the first
    // lands at 0.7 s, the second at 0.76 s.
    for (auto& key : car_frames.keys) key.time += thrown;
    // The flight has two legs: 0.3 s from the hand to the table, then 0.5 s from the table out of
    // the scene.
    std::vector<engine::FloatTrack> car_flight =
        moves("Car", {{thrown, boss::car_held}, {hit, boss::car_impact}, {gone, boss::car_gone}});
    // Both axes get the same keys, which keeps the car's proportions. It reaches its full layout
    // scale at the impact and has no further scale keys after that.
    for (FloatProperty axis : {FloatProperty::ScaleX, FloatProperty::ScaleY})
        car_flight.push_back({.path = "Car", .property = axis, .keys = {{thrown, boss::car_held_scale}, {hit, boss::car_scale}}});
    // The body's three pictures add up to the clip's length: 0.4 + 0.3 + 0.9 = 1.6 s. The car is
    // hidden at 1.5 s, before "exit_Car_state" at 1.55 s, and that event comes just ahead of the
    // clip's end.
    auto car = clip({.name = "boss throws the car",
                     .length = 1.6f,
                     .loop = false,
                     .sprites = {frame_track("Look", {{standing("boss/boss_throw_1"), 0.4f},
                                                      {standing("boss/boss_throw_2"), thrown - 0.4f},
                                                      {standing("boss/boss_idle_1"), 1.6f - thrown}}),
                                 car_frames},
                     .floats = car_flight,
                     .bools = {shown("Car", {{0, false}, {thrown, true}, {gone, false}})},
                     .events = {{hit, "car_hit_table"}, {1.55f, "exit_Car_state"}}});
    // The entrance in reverse: the body sinks by the same distance while it fades out. The event
    // marks the moment it is fully gone.
    auto leave = clip({.name = "boss sinks away",
                       .length = 0.6f,
                       .loop = false,
                       .sprites = {frame_track("Look", {{standing("boss/boss_idle_2"), 0.6f}})},
                       .floats = {rise("Look", {{0, 0}, {0.6f, -boss::sink}}), fade("Look", {{0, 1}, {0.6f, 0}})},
                       .events = {{0.6f, "complite_exit_state"}}});
    // Parameters, states and clip events are separate sets of names: the trigger "put_zombie"
    // starts the state "put", whose clip later raises an event also called "put_zombie". The state
    // "exit" has no timed way back to idle, so the body stays sunk once it has left.
    return std::make_shared<const AnimatorController>(AnimatorController{
        .parameters = {{"put_zombie", ParameterKind::Trigger},
                       {"put_jump", ParameterKind::Trigger},
                       {"put_car", ParameterKind::Trigger},
                       {"exit", ParameterKind::Trigger}},
        .states = {{"appear", appear}, {"idle", idle}, {"put", put}, {"jump", jump}, {"car", car}, {"exit", leave}},
        .transitions = {on_trigger("exit", "exit"), on_trigger("put", "put_zombie"), on_trigger("jump", "put_jump"),
                        on_trigger("car", "put_car"), when_done("appear", "idle"), when_done("put", "idle"),
                        when_done("jump", "idle"), when_done("car", "idle")},
        .default_state = "appear",
    });
}

/// One attack: the head puffs (frost) or breathes (fire), the shot flies into the kitchen and
/// strikes, and the head is idle again.
std::shared_ptr<const AnimationClip> attack(const std::string& name, std::string_view look, const std::string& shot,
                                            std::string_view shot_1, std::string_view shot_2, const std::string& strike) {
    // `shot` must be the name of a child of the head, since it is used as the track path. The shot
    // is visible from 0.2 s to 0.6 s, exactly while it moves, and `strike` is raised as it
    // arrives. The head then shows its idle picture until "exit_skill_state" at 1.0 s.
    return clip({.name = name,
                 .length = 1.0f,
                 .loop = false,
                 .sprites = {frame_track("Look", {{peeking(look), 0.6f}, {peeking("boss/boss_peek_idle_1"), 0.4f}}),
                             frame_track(shot, {{sprite(shot_1, kShotBox, kShotCentre), 0.1f},
                                                {sprite(shot_2, kShotBox, kShotCentre), 0.1f},
                                                {sprite(shot_1, kShotBox, kShotCentre), 0.1f},
                                                {sprite(shot_2, kShotBox, kShotCentre), 0.1f}})},
                 .floats = moves(shot, {{0.2f, boss::shot_from}, {0.6f, boss::shot_to}}),
                 .bools = {shown(shot, {{0, false}, {0.2f, true}, {0.6f, false}})},
                 .events = {{0, "enter_skill_state"}, {0.6f, strike}, {1.0f, "exit_skill_state"}}});
}

/// The head body: it rises over the counter and shows its order, idles, attacks, and sinks away
/// pleased when its order was served or cross when its patience ran out.
std::shared_ptr<const AnimatorController> head_controller() {
    const float sunk = -boss::sink;
    // Both shots are switched off at the start. "inite_head" waits for 0.7 s, when the head has
    // reached its resting height, although it is already opaque at 0.5 s.
    auto enter = clip({.name = "head rises",
                       .length = 0.7f,
                       .loop = false,
                       .sprites = {frame_track("Look", {{peeking("boss/boss_peek_idle_1"), 0.7f}})},
                       .floats = {rise("Look", {{0, sunk}, {0.7f, 0}}), fade("Look", {{0, 0}, {0.5f, 1}})},
                       .bools = {shown("ice_shot", {{0, false}}), shown("fire_shot", {{0, false}})},
                       .events = {{0.7f, "inite_head"}}});
    // As with the foot body, the single keys hold the resting height and full opacity.
    auto idle = clip(
        {.name = "head idle",
         .length = 1.0f,
         .loop = true,
         .sprites = {frame_track("Look", {{peeking("boss/boss_peek_idle_1"), 0.5f}, {peeking("boss/boss_peek_idle_2"), 0.5f}})},
         .floats = {rise("Look", {{0, 0}}), fade("Look", {{0, 1}})}});
    // Both moods share one motion and differ only in the picture. The head holds still for 0.5 s
    // so the mood can be read, then sinks and fades over the remaining 0.6 s.
    auto leave = [sunk](std::string name, std::string_view mood) {
        return clip({.name = std::move(name),
                     .length = 1.1f,
                     .loop = false,
                     .sprites = {frame_track("Look", {{peeking(mood), 1.1f}})},
                     .floats = {rise("Look", {{0, 0}, {0.5f, 0}, {1.1f, sunk}}), fade("Look", {{0, 1}, {0.5f, 1}, {1.1f, 0}})},
                     .events = {{1.1f, "complite_exit_state"}}});
    };
    // Both ways out need the trigger "exit" and are told apart by the bool "happy", so "happy"
    // must be set before "exit" is raised. They start from any state, so the head can leave even
    // in the middle of an attack.
    return std::make_shared<const AnimatorController>(AnimatorController{
        .parameters = {{"frezon", ParameterKind::Trigger},
                       {"fire", ParameterKind::Trigger},
                       {"exit", ParameterKind::Trigger},
                       {"happy", ParameterKind::Bool}},
        .states = {{"enter", enter},
                   {"idle", idle},
                   {"ice", attack("head freezes", "boss/boss_peek_ice", "ice_shot", "boss/ice_shot_1", "boss/ice_shot_2",
                                  "ice_trigger")},
                   {"fire", attack("head burns", "boss/boss_peek_fire", "fire_shot", "boss/fire_shot_1", "boss/fire_shot_2",
                                   "fire_trigger")},
                   {"leave_happy", leave("head leaves pleased", "boss/boss_peek_happy")},
                   {"leave_angry", leave("head leaves cross", "boss/boss_peek_angry")}},
        .transitions = {{.from = std::string(engine::kAnyState),
                         .to = "leave_happy",
                         .conditions = {{"exit", ConditionMode::If}, {"happy", ConditionMode::If}}},
                        {.from = std::string(engine::kAnyState),
                         .to = "leave_angry",
                         .conditions = {{"exit", ConditionMode::If}, {"happy", ConditionMode::IfNot}}},
                        // An attack waits until the head has risen and is idle.
                        {.from = "idle", .to = "ice", .conditions = {{"frezon", ConditionMode::If}}},
                        {.from = "idle", .to = "fire", .conditions = {{"fire", ConditionMode::If}}},
                        when_done("enter", "idle"),
                        when_done("ice", "idle"),
                        when_done("fire", "idle")},
        .default_state = "enter",
    });
}

// The bubble's pictures are for display only; with raycasts off they do not catch taps meant for
// what lies under them.
engine::ui::Image& widget(engine::GameObject& parent, std::string name, Vec2 at, Vec2 size, const engine::Sprite& picture) {
    auto& image = make_image(parent, std::move(name), at, size, picture);
    image.raycast_target = false;
    return image;
}

/// The head's large order bubble beside it, with the icon rows and the patience bar on its top
/// edge (world canvas, in the bubble's view-box pixels from its tail tip).
void head_bubble(engine::GameObject& head, king_head_anim_trigger& order, zombie_king& king) {
    const Vec2 box{480, 230}, tail{2, 186};
    const float scale = boss::head_scale;
    // The tail tip belongs at pixel (400, 150) of the peeking art. Measured from the foot at (260,
    // 344) that is 140 pixels right and 194 up, or about 1.30 and 1.80 units at 108 pixels per
    // unit. The canvas hangs on the head and not on the scaled "Look", so the head's scale has to
    // be multiplied in here.
    const Vec3 tail_at = Vec3{(400 - kPeekFoot.x) / 108 * scale, (kPeekFoot.y - 150) / 108 * scale, 0} + boss::bubble_shift;
    // `order::` still means the layout namespace although a parameter has the same name, because
    // C++ ignores variables when it looks up a name before `::`.
    auto& canvas = make_world_canvas(head, "OrderBubble", tail_at, order::order_bubble);
    engine::GameObject& ui = canvas.game_object();
    // Turns a pixel of the bubble's art, with y downward from the top left, into a local point
    // with y upward from the tail tip: (78, 48) becomes (76, 138).
    auto at = [&](float x, float y) { return Vec3{x - tail.x, tail.y - y, 0}; };

    auto& bubble = widget(ui, "Bubble", {0, 0}, box, sprite("boss/boss_bubble"));
    // The pivot is a fraction with y counted from the bottom: 2/480 is about 0.004 and 1 - 186/230
    // about 0.19. This puts the tail tip on the canvas origin, which the points from `at` rely on.
    bubble.pivot = {tail.x / box.x, 1 - tail.y / box.y};
    engine::GameObject& b = bubble.game_object();
    // The customers' order icons, drawn smaller to fit the head's 56-pixel cells.
    auto cells = [&](const char* name, float x, float y) -> engine::GameObject& {
        engine::GameObject& row = child(b, name, at(x, y));
        row.set_local_scale(boss::icon_share);
        // The row's scale shrinks the spacing too, so it is divided by the same share to come out
        // as 56 bubble pixels. With a share of 0.5, for example, the spacing would be 112.
        row.add_component<engine::ui::RowLayout>().spacing = 56 / boss::icon_share;
        return row;
    };
    order.shawema_pool = engine::Ref<engine::GameObject>(cells("Shawarmas", 78, 48));
    order.dashuan_pool = engine::Ref<engine::GameObject>(cells("Garlic", 78, 116));
    // Shares the garlic's line and starts three cells further right, at x = 78 + 168 = 246, which
    // leaves the garlic room for three icons.
    order.Summugu_pool = engine::Ref<engine::GameObject>(cells("Sunshrooms", 78 + 56 * 3, 116));
    order.water_pool = engine::Ref<engine::GameObject>(cells("Drinks", 78, 184));

    engine::GameObject& patience = child(ui, "Patience", at(254, 4));
    widget(patience, "Back", {0, 0}, {440, 40}, sprite("boss/boss_patience_back"));
    // The pivot set below is the middle of the left edge, so the bar starts at x = -172 and its
    // full width of 380 reaches to 208.
    auto& fill = widget(patience, "Fill", {-172, 0}, {380, 20}, sprite("boss/boss_patience_fill"));
    fill.pivot = {0, 0.5f};
    fill.type = engine::ui::ImageType::Filled;
    // The bar starts empty; the king receives the image just below and can drive its fill.
    fill.fill_amount = 0;
    king.pation_slider = engine::Ref<engine::ui::Image>(fill);

    order.food_cavans = engine::Ref<engine::GameObject>(ui);
    // The bubble starts hidden. The head's component holds the canvas object and so can show it
    // when the order is ready.
    ui.set_active(false);
}

}  // namespace

// Builds both bodies under one root and gives the king references to their parts. Child names must
// match the paths in the clips above ("Look", "Car", "Hand/Look", "ice_shot", "fire_shot"), or the
// tracks find nothing to animate.
void build_boss(Kitchen& k) {
    engine::GameObject& root = child(k.root, "Boss");
    auto& king = root.add_component<zombie_king>();
    king.Max_Zombie = boss::wave_customers;
    king.stage_zombe = boss::first_batch;
    king.argue_time = boss::head_patience;

    // The foot body, behind the counter's right end.
    engine::GameObject& foot = child(root, "FootBody", boss::foot_body);
    // Drawn one step behind the customers. The scale sits on "Look" instead of the foot body, so
    // the hand and the car keep their own size and the clip's heights stay in unscaled units.
    auto& foot_look = sprite_child(foot, "Look", standing("boss/boss_idle_1"), {}, order::customer - 1);
    foot_look.game_object().set_local_scale(boss::foot_scale);
    auto& car = sprite_child(foot, "Car", sprite("boss/boss_car_1", kCarBox, kCarCentre), boss::car_held, order::flight);
    car.flip_x = true;  // the art faces right; the car drives off to the left
    car.game_object().set_local_scale(boss::car_scale);
    // Stays off until the throwing clip switches it on at 0.7 s.
    car.game_object().set_active(false);
    // Two levels on purpose: the clip writes only the height of the inner "Look", which leaves the
    // position of "Hand" itself free for the king, who is given this outer object.
    engine::GameObject& hand = child(foot, "Hand");
    auto& hand_look = sprite_child(hand, "Look", sprite("boss/boss_hand_closed", kHandBox, kWrist), {0, boss::hand_high, 0},
                                   order::counter_front + 1);
    hand_look.game_object().set_active(false);
    king.zombie_hand = engine::Ref<engine::GameObject>(hand);
    // The animator goes on the foot body itself because the clip paths start there.
    king.foot_anim = engine::Ref<engine::Animator>(animator(foot, foot_controller()));
    foot.add_component<king_foot_anim_trigger>().zombie_parent = engine::Ref<zombie_king>(king);
    king.foot_part = engine::Ref<engine::GameObject>(foot);

    // The head body, over the counter left of the middle; hidden until the foot body leaves.
    engine::GameObject& head = child(root, "HeadBody", boss::head_body);
    head.set_layer("zombie");
    // The box belongs to the head's object and not to "Look", so it stays in place while the
    // picture rises and sinks.
    box(head, boss::head_drop_size, boss::head_drop_centre);
    // Starts at the sunk height, the same as the first key of the entrance.
    auto& head_look = sprite_child(head, "Look", peeking("boss/boss_peek_idle_1"), {0, -boss::sink, 0}, order::customer);
    head_look.game_object().set_local_scale(boss::head_scale);
    // One hidden child for each attack, waiting at the point where its flight begins.
    for (auto [shot, art] : {std::pair{"ice_shot", "boss/ice_shot_1"}, std::pair{"fire_shot", "boss/fire_shot_1"}}) {
        auto& flying = sprite_child(head, shot, sprite(art, kShotBox, kShotCentre), boss::shot_from, order::fire);
        flying.game_object().set_active(false);
    }
    auto& order = head.add_component<king_head_anim_trigger>();
    order.zombie_parent = engine::Ref<zombie_king>(king);
    order.audio_play = engine::Ref<Audio_player>(sound_player(head, {"eat", "wine"}));
    // Needs the order component and the king to exist already, since it stores its rows, canvas
    // and patience bar in them.
    head_bubble(head, order, king);
    king.Head_anim = engine::Ref<engine::Animator>(animator(head, head_controller()));
    king.head_control = engine::Ref<king_head_anim_trigger>(order);
    king.head_part = engine::Ref<engine::GameObject>(head);
    // The head has its own inactive flag, so activating the root brings on the foot body alone.
    head.set_active(false);

    root.set_active(false);
    // The customers' manager gets the hidden root, the one object to activate for a boss day.
    k.customers.King_zombie = engine::Ref<engine::GameObject>(root);
}

}  // namespace content::kitchen
