/*
 * Builds the animations of the kitchen's plants, helper, stations, coins, effects and customers as
 * plain data: clips of keyed tracks, states that hold those clips, and transitions driven by named
 * parameters. Frame lists become sprite tracks through `frame_track`, clips and controllers are
 * then frozen behind shared const pointers, and nothing here plays them. Each public function that
 * returns a controller builds it on its first call and keeps it in a function static, so later
 * callers share it; `plant` and `customer` keep one for each name. Track paths, parameters, states
 * and events are joined by string alone, so a renamed one must change everywhere it is used.
 */
#include "content/kitchen/anims.h"

#include <map>

#include "content/common/build.h"

namespace content::kitchen::anims {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::BoolProperty;
using engine::ConditionMode;
using engine::FloatProperty;
using engine::ParameterKind;
using engine::Vec2;

namespace {

// Takes the clip by value and moves it into shared const storage, so its tracks and events must be
// complete before this call; nothing can be added through the pointer it returns.
std::shared_ptr<const AnimationClip> clip(AnimationClip c) { return std::make_shared<const AnimationClip>(std::move(c)); }

// The same freeze for a controller: `customer` therefore adds its optional state, parameter and
// transitions to a plain `AnimatorController` first and calls this last.
Controller controller(AnimatorController c) { return std::make_shared<const AnimatorController>(std::move(c)); }

/// A scale pulse of `path` on both axes through the given (time, scale) keys.
std::vector<engine::FloatTrack> scale_keys(const std::string& path, std::vector<engine::FloatKey> keys) {
    // The first track copies the keys and the second moves them. Braced lists are evaluated left
    // to right, so the copy is taken before the vector is emptied; swapping the `std::move` to the
    // first track would leave the second without keys.
    return {{.path = path, .property = FloatProperty::ScaleX, .keys = keys},
            {.path = path, .property = FloatProperty::ScaleY, .keys = std::move(keys)}};
}

// A visibility track for the object at `path`. Most uses need only a key at time 0, which sets the
// state on entering the clip; a later key switches it part of the way through, as when the menu
// panel vanishes at the end of its closing clip.
engine::BoolTrack shown(const std::string& path, std::vector<engine::BoolKey> keys) {
    return {.path = path, .property = BoolProperty::Active, .keys = std::move(keys)};
}

/// Frames named `art` + each suffix, all with one pivot.
std::vector<Frame> named_frames(const std::string& art, std::initializer_list<const char*> suffixes, float seconds, Vec2 view_box,
                                Vec2 pivot_px) {
    // Each suffix is appended to `art` to name a picture, and all frames last the same time:
    // "_idle_1" and "_idle_2" at 0.5 s make a track with keys at 0 and 0.5 and a duration of 1 s.
    std::vector<Frame> out;
    for (const char* suffix : suffixes) out.push_back({sprite(art + suffix, view_box, pivot_px), seconds});
    return out;
}

/// A loop of whole frames on the animator's own renderer, with no parameters.
Controller frame_loop(std::string name, std::vector<Frame> frames) {
    // `frames` is read twice, for the length and for the track, so it is not moved. Taking the
    // length from the frames makes the loop restart just as the last frame has had its full time.
    auto loop = clip({.name = std::move(name), .length = duration(frames), .loop = true, .sprites = {frame_track("", frames)}});
    return controller({.states = {{"loop", loop}}});
}

}  // namespace

// A key's time is the sum of the frames before it: frames of 0.12, 0.1 and 0.14 s give keys at 0,
// 0.12 and 0.22. The last frame's own seconds add no key, so that frame lasts as long as the
// clip's length allows, and the length has to be set to match. An empty list gives a track without
// keys.
engine::SpriteTrack frame_track(std::string path, const std::vector<Frame>& frames) {
    engine::SpriteTrack track{.path = std::move(path)};
    float at = 0;
    for (const Frame& f : frames) {
        track.keys.push_back({at, f.sprite});
        at += f.seconds;
    }
    return track;
}

// Adds the seconds in the same order as `frame_track`, so the total is where the next key would
// have fallen. An empty list gives 0.
float duration(const std::vector<Frame>& frames) {
    float total = 0;
    for (const Frame& f : frames) total += f.seconds;
    return total;
}

// ---- plants ----

Controller plant(const std::string& kind, const std::vector<PlantLook>& looks) {
    // One controller per kind, made on first use: every copy of that plant shares it.
    static std::map<std::string, Controller> made;
    // The lookup goes by `kind` alone. `looks` matters only on the first call for a kind; a later
    // call with other looks still gets the controller made from the first ones.
    if (auto it = made.find(kind); it != made.end()) return it->second;

    // One picture box and one pivot for all the frames of a plant, so that swapping pictures does
    // not shift it on its spot.
    constexpr Vec2 box{152, 161}, foot{67, 154};
    // The three phases of a shot. The sprite, scale, position and event times below are all
    // derived from these, so changing one value here moves them together.
    constexpr float wind_up = 0.12f, fire = 0.1f, recoil = 0.14f;
    AnimationClip idle{.name = kind + " idle", .length = 1.0f, .loop = true};
    // 0.12 + 0.1 + 0.14 + 0.1 = 0.46 s. The last 0.1 s matches the closing idle picture in the
    // frame list below, so the plant is already back in its resting look when the clip may be
    // left.
    AnimationClip shot{.name = kind + " shoot", .length = wind_up + fire + recoil + 0.1f, .loop = false};
    for (const PlantLook& look : looks) {
        // A look without art gets no tracks at all, so these clips leave the object at its path
        // alone. The states, transitions and events are made regardless.
        if (look.art.empty()) continue;
        const std::string art = "plants/" + look.art;
        // Two frames of 0.5 s fill the 1 s loop, and the second picture comes in as the breathing
        // below reaches its peak of 1.04.
        idle.sprites.push_back(frame_track(look.path, named_frames(art, {"_idle_1", "_idle_2"}, 0.5f, box, foot)));
        // Keys fall at 0, 0.12, 0.22 and 0.36: wind-up, fire, recoil, then the first idle picture
        // again.
        shot.sprites.push_back(frame_track(look.path, {{sprite(art + "_shoot_1", box, foot), wind_up},
                                                       {sprite(art + "_shoot_2", box, foot), fire},
                                                       {sprite(art + "_shoot_3", box, foot), recoil},
                                                       {sprite(art + "_idle_1", box, foot), 0.1f}}));
        // Breathing while idle; a squash on the wind-up, a stretch as it fires, a kick back.
        idle.floats.push_back({.path = look.path, .property = FloatProperty::ScaleY, .keys = {{0, 1}, {0.5f, 1.04f}, {1, 1}}});
        // Height drops to 0.88 at 0.12, springs to 1.1 by 0.16 and settles at 1 by 0.36. The curve
        // starts and ends at 1 so that it meets the idle clip without a jump.
        shot.floats.push_back({.path = look.path,
                               .property = FloatProperty::ScaleY,
                               .keys = {{0, 1}, {wind_up, 0.88f}, {wind_up + 0.04f, 1.1f}, {wind_up + fire + recoil, 1}}});
        // Width runs opposite to height, wider (1.08) in the squash and narrower (0.94) in the
        // stretch, which keeps the plant's bulk looking about the same. It has to end at 1, since
        // the idle clip has no width track to restore it.
        shot.floats.push_back({.path = look.path,
                               .property = FloatProperty::ScaleX,
                               .keys = {{0, 1}, {wind_up, 1.08f}, {wind_up + 0.04f, 0.94f}, {wind_up + fire + recoil, 1}}});
        // The plant stays put until 0.14, slides to -0.07 by 0.22 and is home at 0.36. The idle
        // clip keys no position, so the return to 0 must happen within this clip.
        shot.floats.push_back({.path = look.path,
                               .property = FloatProperty::PositionX,
                               .keys = {{0, 0}, {wind_up + 0.02f, 0}, {wind_up + fire, -0.07f}, {wind_up + fire + recoil, 0}}});
    }
    // The solo and automatic clips are copied while `shot` still has no events. Copying after the
    // event is set would make the automatic plant send "shoot_item" as well, on top of the shot
    // its slot fires.
    AnimationClip solo = shot;
    solo.name = kind + " solo shoot";
    // The automatic plant (bool "auto") only shows its shots: its slot fires them.
    AnimationClip shown = shot;
    // From its declaration to the end of this function the local `shown` hides the helper of the
    // same name, so a visibility track cannot be made with that helper down here.
    shown.name = kind + " automatic shoot";
    // The projectile leaves with the `shoot_2` frame.
    shot.events = {{wind_up + 0.01f, "shoot_item"}};
    // The same moment as the ordinary shot, 0.12 + 0.01 = 0.13 s, just after the fire picture
    // appears, but under its own event name so that whoever receives it can tell the two kinds of
    // shot apart.
    solo.events = {{wind_up + 0.01f, "solo_shoot"}};

    // From idle, "shoot" leads to one of two states depending on "auto"; the two conditions on
    // "auto" are opposites, so they never both hold. The way back needs the clip to have run out
    // and "shoot" to be cleared, so a caller that leaves it set keeps the plant in its shot.
    // "solo" is started by a trigger, with nothing to clear, and returns when its clip ends.
    Controller made_one = controller({
        .parameters = {{"shoot", ParameterKind::Bool},
                       {"solo_shoot", ParameterKind::Trigger},
                       {"lv", ParameterKind::Int},
                       {"auto", ParameterKind::Bool}},
        .states = {{"idle", clip(std::move(idle))},
                   {"shoot", clip(std::move(shot))},
                   {"solo", clip(std::move(solo))},
                   {"auto_shoot", clip(std::move(shown))}},
        .transitions =
            {{.from = "idle", .to = "auto_shoot", .conditions = {{"shoot", ConditionMode::If}, {"auto", ConditionMode::If}}},
             {.from = "idle", .to = "shoot", .conditions = {{"shoot", ConditionMode::If}, {"auto", ConditionMode::IfNot}}},
             {.from = "idle", .to = "solo", .conditions = {{"solo_shoot", ConditionMode::If}}},
             // A shot holds its last frame until the projectile has landed.
             {.from = "shoot", .to = "idle", .conditions = {{"shoot", ConditionMode::IfNot}}, .has_exit_time = true},
             {.from = "auto_shoot", .to = "idle", .conditions = {{"shoot", ConditionMode::IfNot}}, .has_exit_time = true},
             {.from = "solo", .to = "idle", .has_exit_time = true}},
    });
    // The map keeps a reference of its own, so the controller outlives the plants that use it and
    // the next plant of this kind finds it ready.
    made.emplace(kind, made_one);
    return made_one;
}

// ---- the helper cook and its menu ----

Controller helper_cook() {
    // The lambda runs once, on the first call, so the sprites are asked for when the helper is
    // first needed and not at program start. The other functions below without arguments follow
    // the same pattern.
    static const Controller made = [] {
        constexpr Vec2 box{170, 260}, feet{85, 252};
        // The first picture is held for 1.2 s and the second shows only for the last 0.2 s of the
        // 1.4 s loop. The breathing peaks halfway, at 0.7 s, and is back at 1 for the restart.
        auto idle =
            clip({.name = "helper idle",
                  .length = 1.4f,
                  .loop = true,
                  .sprites = {frame_track("Body", {{sprite("kitchen/helper_cook_idle_1", box, feet), 1.2f},
                                                   {sprite("kitchen/helper_cook_idle_2", box, feet), 0.2f}})},
                  .floats = {{.path = "Body", .property = FloatProperty::ScaleY, .keys = {{0, 1}, {0.7f, 1.02f}, {1.4f, 1}}}}});
        // Three frames of 0.1 s fill the 0.3 s exactly, so the last picture gets its full time
        // before the exit to idle.
        auto put = clip({.name = "helper put",
                         .length = 0.3f,
                         .loop = false,
                         .sprites = {frame_track("Body", {{sprite("kitchen/helper_cook_put_1", box, feet), 0.1f},
                                                          {sprite("kitchen/helper_cook_put_2", box, feet), 0.1f},
                                                          {sprite("kitchen/helper_cook_put_3", box, feet), 0.1f}})}});
        // Two bites: the pictures alternate every 0.15 s, and both swells to 1.06, at 0.15 and
        // 0.45, fall where the second picture comes in.
        auto eat = clip({.name = "helper eat",
                         .length = 0.6f,
                         .loop = false,
                         .sprites = {frame_track("Body", {{sprite("kitchen/helper_cook_eat_1", box, feet), 0.15f},
                                                          {sprite("kitchen/helper_cook_eat_2", box, feet), 0.15f},
                                                          {sprite("kitchen/helper_cook_eat_1", box, feet), 0.15f},
                                                          {sprite("kitchen/helper_cook_eat_2", box, feet), 0.15f}})},
                         .floats = scale_keys("Body", {{0, 1}, {0.15f, 1.06f}, {0.3f, 1}, {0.45f, 1.06f}, {0.6f, 1}})});
        // Both actions start from any state, so a put can cut an eat short and the other way
        // round. Each returns to idle by itself at the end of its clip, so the caller only sets
        // the trigger.
        return controller({
            .parameters = {{"put", ParameterKind::Trigger}, {"eat", ParameterKind::Trigger}},
            .states = {{"idle", idle}, {"put", put}, {"eat", eat}},
            .transitions = {{.from = std::string(engine::kAnyState), .to = "eat", .conditions = {{"eat", ConditionMode::If}}},
                            {.from = std::string(engine::kAnyState), .to = "put", .conditions = {{"put", ConditionMode::If}}},
                            {.from = "put", .to = "idle", .has_exit_time = true},
                            {.from = "eat", .to = "idle", .has_exit_time = true}},
        });
    }();
    return made;
}

Controller planting_menu() {
    static const Controller made = [] {
        // Closed hides only the panel, not the animator's own object, which must stay active to be
        // able to open it again.
        auto closed = clip({.name = "menu closed", .length = 0.1f, .loop = false, .bools = {shown("Panel", {{0, false}})}});
        // The panel is made visible at time 0 while still at 0.3 of its size, then grows past full
        // size to 1.06 at 0.15 s and settles at 1 by 0.22 s.
        auto opening = clip({.name = "menu opening",
                             .length = 0.22f,
                             .loop = false,
                             .floats = scale_keys("Panel", {{0, 0.3f}, {0.15f, 1.06f}, {0.22f, 1}}),
                             .bools = {shown("Panel", {{0, true}})}});
        // A single key holds the scale at 1 and the panel visible, so this state looks the same
        // whether it is reached from "opening" or from "put".
        auto open = clip({.name = "menu open",
                          .length = 0.1f,
                          .loop = false,
                          .floats = scale_keys("Panel", {{0, 1}}),
                          .bools = {shown("Panel", {{0, true}})}});
        // A small nod of the open menu, up to 1.04 at 0.06 s; it starts and ends at 1, the scale
        // that "open" holds on both sides of it.
        auto put = clip({.name = "menu put",
                         .length = 0.16f,
                         .loop = false,
                         .floats = scale_keys("Panel", {{0, 1}, {0.06f, 1.04f}, {0.16f, 1}}),
                         .bools = {shown("Panel", {{0, true}})}});
        // The panel stays visible while it shrinks and goes inactive at 0.15 s, the very end of
        // the clip. Hiding it any earlier would cut the shrinking off.
        auto closing = clip({.name = "menu closing",
                             .length = 0.15f,
                             .loop = false,
                             .floats = scale_keys("Panel", {{0, 1}, {0.15f, 0.3f}}),
                             .bools = {shown("Panel", {{0, true}, {0.15f, false}})}});
        // "show" and "hide" are separate bools, and clearing "show" does not close the menu; only
        // "hide" does. Keep just one of them set: with both on, "opening" leads to "closing" and
        // "closing" straight back to "opening", without rest. "put" is taken only from "open", so
        // the nod never replaces the opening or the closing.
        return controller({
            .parameters = {{"show", ParameterKind::Bool}, {"hide", ParameterKind::Bool}, {"put", ParameterKind::Trigger}},
            .states = {{"closed", closed}, {"opening", opening}, {"open", open}, {"put", put}, {"closing", closing}},
            .transitions = {{.from = "closed", .to = "opening", .conditions = {{"show", ConditionMode::If}}},
                            {.from = "closing", .to = "opening", .conditions = {{"show", ConditionMode::If}}},
                            {.from = "opening", .to = "closing", .conditions = {{"hide", ConditionMode::If}}},
                            {.from = "open", .to = "closing", .conditions = {{"hide", ConditionMode::If}}},
                            {.from = "put", .to = "closing", .conditions = {{"hide", ConditionMode::If}}},
                            {.from = "opening", .to = "open", .has_exit_time = true},
                            {.from = "open", .to = "put", .conditions = {{"put", ConditionMode::If}}},
                            {.from = "put", .to = "open", .has_exit_time = true},
                            {.from = "closing", .to = "closed", .has_exit_time = true}},
        });
    }();
    return made;
}

// ---- the cutting board and the fryer ----

Controller cutting_board() {
    static const Controller made = [] {
        constexpr Vec2 board{170, 110}, centre{85, 55}, helper_box{100, 130}, helper_feet{50, 124};
        // The knife is switched on here as well as in the cutting clip, because the helper's clips
        // switch it off.
        auto idle = clip({.name = "board idle",
                          .length = 0.1f,
                          .loop = false,
                          .sprites = {frame_track("Knife", {{sprite("kitchen/board_knife_1", board, centre), 0.1f}})},
                          .bools = {shown("Knife", {{0, true}})}});
        // Two frames of 0.12 s make one 0.24 s chop, looped for as long as "cut" stays set.
        auto cutting = clip({.name = "board cutting",
                             .length = 0.24f,
                             .loop = true,
                             .sprites = {frame_track("Knife", {{sprite("kitchen/board_knife_1", board, centre), 0.12f},
                                                               {sprite("kitchen/board_knife_2", board, centre), 0.12f}})},
                             .bools = {shown("Knife", {{0, true}})}});
        // With the helper at the board the loose knife is hidden. No clip here sets whether
        // "Helper" itself is visible: these tracks only choose its picture, and showing or hiding
        // it is left to the code that owns the board.
        auto helper_idle =
            clip({.name = "board helper idle",
                  .length = 0.1f,
                  .loop = false,
                  .sprites = {frame_track("Helper", {{sprite("kitchen/board_helper_1", helper_box, helper_feet), 0.1f}})},
                  .bools = {shown("Knife", {{0, false}})}});
        // Slower than the chop by hand: 0.3 s a stroke against 0.24 s.
        auto helper_cutting =
            clip({.name = "board helper cutting",
                  .length = 0.3f,
                  .loop = true,
                  .sprites = {frame_track("Helper", {{sprite("kitchen/board_helper_1", helper_box, helper_feet), 0.15f},
                                                     {sprite("kitchen/board_helper_2", helper_box, helper_feet), 0.15f}})},
                  .bools = {shown("Knife", {{0, false}})}});
        // While "auto" is set, "cut" alone picks between the two helper states, from wherever the
        // board was. Without it, "cut" switches between the two knife states. No transition leads
        // from a helper state back to a knife state, so clearing "auto" later does not bring the
        // knife back.
        return controller({
            .parameters = {{"auto", ParameterKind::Bool}, {"cut", ParameterKind::Bool}},
            .states = {{"idle", idle}, {"cutting", cutting}, {"helper idle", helper_idle}, {"helper cutting", helper_cutting}},
            .transitions = {{.from = std::string(engine::kAnyState),
                             .to = "helper cutting",
                             .conditions = {{"auto", ConditionMode::If}, {"cut", ConditionMode::If}}},
                            {.from = std::string(engine::kAnyState),
                             .to = "helper idle",
                             .conditions = {{"auto", ConditionMode::If}, {"cut", ConditionMode::IfNot}}},
                            {.from = "idle", .to = "cutting", .conditions = {{"cut", ConditionMode::If}}},
                            {.from = "cutting", .to = "idle", .conditions = {{"cut", ConditionMode::IfNot}}}},
        });
    }();
    return made;
}

Controller fryer_bubbles() {
    // Both frames use the same box and pivot, so the bubbles change in place; the loop is 0.2 +
    // 0.2 = 0.4 s.
    static const Controller made = frame_loop("fryer bubbles", {{sprite("kitchen/fryer_bubbles_1", {150, 130}, {75, 80}), 0.2f},
                                                                {sprite("kitchen/fryer_bubbles_2", {150, 130}, {75, 80}), 0.2f}});
    return made;
}

// ---- the line ----

Controller busy_dots() {
    // Three equal frames make a 0.45 s loop. No box or pivot is passed here, so `sprite` falls
    // back on its defaults.
    static const Controller made = frame_loop(
        "busy dots",
        {{sprite("effects/busy_dots_1"), 0.15f}, {sprite("effects/busy_dots_2"), 0.15f}, {sprite("effects/busy_dots_3"), 0.15f}});
    return made;
}

Controller flames() {
    static const Controller made = [] {
        constexpr Vec2 box{120, 140}, base{60, 136};
        // The pictures change every 0.1 s while the height swells once over the whole 0.3 s,
        // peaking at 0.15, in the middle of the second picture. Pivoted near the bottom of the
        // box, the flames grow upwards.
        auto burn = clip({.name = "flames",
                          .length = 0.3f,
                          .loop = true,
                          .sprites = {frame_track("", {{sprite("effects/flames_1", box, base), 0.1f},
                                                       {sprite("effects/flames_2", box, base), 0.1f},
                                                       {sprite("effects/flames_3", box, base), 0.1f}})},
                          .floats = {{.property = FloatProperty::ScaleY, .keys = {{0, 1}, {0.15f, 1.12f}, {0.3f, 1}}}}});
        return controller({.states = {{"burn", burn}}});
    }();
    return made;
}

Controller gem_glint() {
    // Uneven on purpose of the effect: 0.35 s of the plain gem, then 0.12 s of the turned one, a
    // short flash in a 0.47 s loop.
    static const Controller made = frame_loop("gem glint", {{sprite("food/gem"), 0.35f}, {sprite("food/gem_flip_1"), 0.12f}});
    return made;
}

Controller tap_hint() {
    static const Controller made = [] {
        // Only the scale is keyed, so the hint keeps whatever picture its object has. Both axes go
        // from 0.9 to 1.1 and back, ending where they began so that the loop has no jump.
        auto pulse = clip({.name = "tap hint",
                           .length = 0.6f,
                           .loop = true,
                           .floats = {{.property = FloatProperty::ScaleX, .keys = {{0, 0.9f}, {0.3f, 1.1f}, {0.6f, 0.9f}}},
                                      {.property = FloatProperty::ScaleY, .keys = {{0, 0.9f}, {0.3f, 1.1f}, {0.6f, 0.9f}}}}});
        return controller({.states = {{"pulse", pulse}}});
    }();
    return made;
}

Controller sauce_flame() {
    static const Controller made = [] {
        constexpr Vec2 box{70, 60}, base{35, 56};
        // The resting state hides the flame and nothing else; the flare has to switch it on again
        // itself.
        auto out = clip({.name = "sauce out", .length = 0.1f, .loop = false, .bools = {shown("Flame", {{0, false}})}});
        // The third picture comes in at 0.2 s and stays until the flame is hidden at 0.34 s, just
        // before the clip ends at 0.36, so nothing is left showing when the state changes to
        // "out".
        auto flare = clip({.name = "sauce flare",
                           .length = 0.36f,
                           .loop = false,
                           .sprites = {frame_track("Flame", {{sprite("effects/sauce_flame_1", box, base), 0.1f},
                                                             {sprite("effects/sauce_flame_2", box, base), 0.1f},
                                                             {sprite("effects/sauce_flame_3", box, base), 0.1f}})},
                           .floats = scale_keys("Flame", {{0, 0.6f}, {0.1f, 1.15f}, {0.3f, 1}}),
                           .bools = {shown("Flame", {{0, true}, {0.34f, false}})}});
        // "fire" is accepted from any state, so a flare does not have to wait for "out" before it
        // is asked for.
        return controller({
            .parameters = {{"fire", ParameterKind::Trigger}},
            .states = {{"out", out}, {"flare", flare}},
            .transitions = {{.from = std::string(engine::kAnyState), .to = "flare", .conditions = {{"fire", ConditionMode::If}}},
                            {.from = "flare", .to = "out", .has_exit_time = true}},
        });
    }();
    return made;
}

Controller chili_shaker() {
    static const Controller made = [] {
        constexpr Vec2 box{80, 130}, centre{40, 65};
        // Rest puts back the upright picture and hides the drizzle, whatever the pour left behind.
        auto rest = clip({.name = "shaker rest",
                          .length = 0.1f,
                          .loop = false,
                          .sprites = {frame_track("", {{sprite("kitchen/chili_shaker", box, centre), 0.1f}})},
                          .bools = {shown("Drizzle", {{0, false}})}});
        // Turned over it squeezes twice, then rights itself and goes home.
        auto pour = clip({.name = "shaker pour",
                          .length = 0.5f,
                          .loop = false,
                          .sprites = {frame_track("", {{sprite("kitchen/chili_shaker_pour_1", box, centre), 0.1f},
                                                       {sprite("kitchen/chili_shaker_pour_2", box, centre), 0.1f},
                                                       {sprite("kitchen/chili_shaker_pour_1", box, centre), 0.1f},
                                                       {sprite("kitchen/chili_shaker_pour_2", box, centre), 0.1f},
                                                       {sprite("kitchen/chili_shaker", box, centre), 0.1f}}),
                                      frame_track("Drizzle", {{sprite("effects/sauce_drizzle_1", {40, 100}, {20, 0}), 0.08f},
                                                              {sprite("effects/sauce_drizzle_2", {40, 100}, {20, 0}), 0.08f},
                                                              {sprite("effects/sauce_drizzle_1", {40, 100}, {20, 0}), 0.08f},
                                                              {sprite("effects/sauce_drizzle_2", {40, 100}, {20, 0}), 0.08f},
                                                              {sprite("effects/sauce_drizzle_1", {40, 100}, {20, 0}), 0.08f}})},
                          .floats = {{.property = FloatProperty::ScaleY,
                                      .keys = {{0, 1}, {0.05f, 0.92f}, {0.1f, 1}, {0.25f, 0.92f}, {0.3f, 1}}}},
                          .bools = {shown("Drizzle", {{0, true}, {0.4f, false}})},
                          .events = {{0.45f, "Spaw_lajiao"}}});
        // The pour is taken only from "rest", so it is not cut short by another "play". Its parts
        // are timed to each other: the squeezes dip at 0.05 and 0.25 s, the drizzle's five frames
        // of 0.08 s end at 0.4, where it is hidden and the shaker turns upright, and the event
        // follows at 0.45, before the clip ends at 0.5. An event moved past 0.5 would fall outside
        // the clip. Its name is matched as text, so keep the spelling.
        return controller({
            .parameters = {{"play", ParameterKind::Trigger}},
            .states = {{"rest", rest}, {"pour", pour}},
            .transitions = {{.from = "rest", .to = "pour", .conditions = {{"play", ConditionMode::If}}},
                            {.from = "pour", .to = "rest", .has_exit_time = true}},
        });
    }();
    return made;
}

Controller flatbread_maker() {
    static const Controller made = [] {
        constexpr Vec2 box{250, 200}, foot{115, 194};
        auto manual = clip({.name = "maker manual",
                            .length = 0.1f,
                            .loop = false,
                            .sprites = {frame_track("", {{sprite("kitchen/flatbread_maker_lv1", {230, 172}, {115, 166}), 0.1f}})},
                            .bools = {shown("Puff", {{0, false}})}});
        // The machine's resting look: the level 2 picture, with the puff hidden.
        auto idle = clip({.name = "maker idle",
                          .length = 0.1f,
                          .loop = false,
                          .sprites = {frame_track("", {{sprite("kitchen/flatbread_maker_lv2", box, foot), 0.1f}})},
                          .bools = {shown("Puff", {{0, false}})}});
        // The press squashes the machine to 0.94 at 0.06 s, lets it rise to 1.03 at 0.18 and
        // settles at 1. The last picture, from 0.24 s, is the one "idle" shows, so the change of
        // state cannot be seen.
        auto play =
            clip({.name = "maker play",
                  .length = 0.36f,
                  .loop = false,
                  .sprites = {frame_track("", {{sprite("kitchen/flatbread_maker_lv2_play_1", box, foot), 0.12f},
                                               {sprite("kitchen/flatbread_maker_lv2_play_2", box, foot), 0.12f},
                                               {sprite("kitchen/flatbread_maker_lv2", box, foot), 0.12f}}),
                              frame_track("Puff", {{sprite("effects/puff_1", {140, 100}, {70, 96}), 0.08f},
                                                   {sprite("effects/puff_2", {140, 100}, {70, 96}), 0.08f},
                                                   {sprite("effects/puff_3", {140, 100}, {70, 96}), 0.08f}})},
                  .floats = {{.property = FloatProperty::ScaleY, .keys = {{0, 1}, {0.06f, 0.94f}, {0.18f, 1.03f}, {0.36f, 1}}}},
                  .bools = {shown("Puff", {{0, false}, {0.12f, true}, {0.36f, false}})}});
        // "play" is taken from any state and ends by itself; the caller sets the trigger once for
        // each press and has nothing to clear.
        return controller({
            .parameters = {{"play", ParameterKind::Trigger}},
            .states = {{"idle", idle}, {"play", play}},
            .transitions = {{.from = std::string(engine::kAnyState), .to = "play", .conditions = {{"play", ConditionMode::If}}},
                            {.from = "play", .to = "idle", .has_exit_time = true}},
        });
    }();
    return made;
}

// ---- the side stations ----

Controller drink_machine() {
    static const Controller made = [] {
        // Sizes and pivots for the two machines and the stream. The stream's pivot is at the
        // middle of one edge (12 of 24 wide, 0 down), so it hangs from the spout. The lambdas
        // below capture these by reference, which holds because they run only inside this builder.
        const Vec2 lv1{190, 250}, lv1_foot{95, 244}, lv2{290, 250}, lv2_foot{145, 244}, stream{24, 84}, tip{12, 0};
        // Keys the pictures of both levels in one go, so the same clips serve either machine and
        // an upgrade needs no other controller.
        auto lamps = [&](bool lit) {
            return std::vector<engine::SpriteTrack>{
                frame_track(
                    "Lv1",
                    {{sprite(lit ? "kitchen/drink_machine_lv1_pouring" : "kitchen/drink_machine_lv1", lv1, lv1_foot), 0.1f}}),
                frame_track(
                    "Lv2",
                    {{sprite(lit ? "kitchen/drink_machine_lv2_pouring" : "kitchen/drink_machine_lv2", lv2, lv2_foot), 0.1f}})};
        };
        // One clip for each mix of drinks. The lamp is lit if either drink flows, and both streams
        // always get their frames, 2 × 0.08 = 0.16 s, the length of the loop.
        auto pouring = [&](std::string name, bool cola, bool coffee) {
            AnimationClip c{.name = std::move(name), .length = 0.16f, .loop = true, .sprites = lamps(cola || coffee)};
            c.sprites.push_back(frame_track("ColaStream", {{sprite("kitchen/drink_pour_cola_1", stream, tip), 0.08f},
                                                           {sprite("kitchen/drink_pour_cola_2", stream, tip), 0.08f}}));
            c.sprites.push_back(frame_track("CoffeeStream", {{sprite("kitchen/drink_pour_coffee_1", stream, tip), 0.08f},
                                                             {sprite("kitchen/drink_pour_coffee_2", stream, tip), 0.08f}}));
            // Both streams are switched in every clip, also the one that is off. Going from "both"
            // to "cola" must stop the coffee, and it would go on running if only the active stream
            // were keyed.
            c.bools = {shown("ColaStream", {{0, cola}}), shown("CoffeeStream", {{0, coffee}})};
            return clip(std::move(c));
        };
        using engine::AnimatorCondition;
        // Always tests both bools, each for set or for clear. The four combinations used below
        // therefore cover every case, and exactly one holds at a time.
        auto when = [](bool cola, bool coffee) {
            return std::vector<AnimatorCondition>{{"fill_coca", cola ? ConditionMode::If : ConditionMode::IfNot},
                                                  {"fill_coffe", coffee ? ConditionMode::If : ConditionMode::IfNot}};
        };
        const std::string any(engine::kAnyState);
        // With four any-state transitions the machine goes straight from any mix to any other,
        // without passing through "idle". The parameter names must match the ones in `when` letter
        // for letter, "fill_coffe" included.
        return controller({
            .parameters = {{"fill_coca", ParameterKind::Bool}, {"fill_coffe", ParameterKind::Bool}},
            .states = {{"idle", pouring("machine idle", false, false)},
                       {"cola", pouring("machine pours cola", true, false)},
                       {"coffee", pouring("machine pours coffee", false, true)},
                       {"both", pouring("machine pours both", true, true)}},
            .transitions = {{.from = any, .to = "both", .conditions = when(true, true)},
                            {.from = any, .to = "cola", .conditions = when(true, false)},
                            {.from = any, .to = "coffee", .conditions = when(false, true)},
                            {.from = any, .to = "idle", .conditions = when(false, false)}},
        });
    }();
    return made;
}

Controller sunshroom() {
    static const Controller made = [] {
        // All pictures share this box and foot. In the growing clip the big picture takes over at
        // 2 s, and the scale falls from 1 to 0.85 by 2.01 s at that point, so the larger drawing
        // starts reduced and the swelling carries on to 1 at 3 s.
        constexpr Vec2 box{70, 64}, foot{35, 57};
        // It swells slowly on the grill, from its small picture to its big one.
        auto growing = clip({.name = "sunshroom growing",
                             .length = 3,
                             .loop = false,
                             .sprites = {frame_track("", {{sprite("food/sunshroom_raw_small", box, foot), 2},
                                                          {sprite("food/sunshroom_raw_big", box, foot), 1}})},
                             .floats = scale_keys("", {{0, 0.6f}, {2, 1}, {2.01f, 0.85f}, {3, 1}})});
        // A single pop marks the moment it is done: up to 1.3 at 0.1 s, back to 1 at 0.3 s, then
        // the grilled picture stays.
        auto ready = clip({.name = "sunshroom ready",
                           .length = 0.3f,
                           .loop = false,
                           .sprites = {frame_track("", {{sprite("food/sunshroom_grilled", box, foot), 0.3f}})},
                           .floats = scale_keys("", {{0, 1}, {0.1f, 1.3f}, {0.3f, 1}})});
        // "is_big" alone moves between the states, in both directions, and without waiting for the
        // 3 s of growth. How long the cooking takes is decided by whoever sets it; clearing it
        // starts the growth again for the next one.
        return controller({
            .parameters = {{"is_big", ParameterKind::Bool}, {"big", ParameterKind::Trigger}},
            .states = {{"growing", growing}, {"ready", ready}},
            .transitions = {{.from = "growing", .to = "ready", .conditions = {{"is_big", ConditionMode::If}}},
                            {.from = "ready", .to = "growing", .conditions = {{"is_big", ConditionMode::IfNot}}}},
        });
    }();
    return made;
}

// ---- coins ----

Controller coin() {
    static const Controller made = [] {
        // The coin's colour is the coin's own choice, so the spin is told by its width alone.
        auto still = clip({.name = "coin still",
                           .length = 0.1f,
                           .loop = false,
                           .floats = {{.property = FloatProperty::ScaleX, .keys = {{0, 1}}}}});
        // One turn in 0.36 s: the width narrows to 0.15, goes through zero to -1 at the half turn,
        // which mirrors the coin as if seen from behind, and comes back the same way.
        auto drop = clip({.name = "coin drop",
                          .length = 0.36f,
                          .loop = true,
                          .floats = {{.property = FloatProperty::ScaleX,
                                      .keys = {{0, 1}, {0.09f, 0.15f}, {0.18f, -1}, {0.27f, 0.15f}, {0.36f, 1}}}}});
        // The same turn in 0.2 s and a fifth larger. The height has a single key that holds it at
        // 1.2, to match the widest points of the spin.
        auto fly = clip({.name = "coin fly",
                         .length = 0.2f,
                         .loop = true,
                         .floats = {{.property = FloatProperty::ScaleX,
                                     .keys = {{0, 1.2f}, {0.05f, 0.15f}, {0.1f, -1.2f}, {0.15f, 0.15f}, {0.2f, 1.2f}}},
                                    {.property = FloatProperty::ScaleY, .keys = {{0, 1.2f}}}}});
        // "flip_X" is taken from any state, so a dropping coin can start to fly at once, while
        // "flip_Y" works only from "still". Both ways back lead to "still"; a coin that lands
        // there with "flip_Y" still set goes on to "drop".
        return controller({
            .parameters = {{"flip_Y", ParameterKind::Bool}, {"flip_X", ParameterKind::Bool}},
            .states = {{"still", still}, {"drop", drop}, {"fly", fly}},
            .transitions = {{.from = std::string(engine::kAnyState), .to = "fly", .conditions = {{"flip_X", ConditionMode::If}}},
                            {.from = "still", .to = "drop", .conditions = {{"flip_Y", ConditionMode::If}}},
                            {.from = "drop", .to = "still", .conditions = {{"flip_Y", ConditionMode::IfNot}}},
                            {.from = "fly", .to = "still", .conditions = {{"flip_X", ConditionMode::IfNot}}}},
        });
    }();
    return made;
}

// ---- customers ----

Controller angry_steam() {
    static const Controller made = [] {
        // The swell peaks at 0.12 s, when the second picture comes in, and is back at 1 for the
        // restart.
        auto puff = clip({.name = "angry steam",
                          .length = 0.24f,
                          .loop = true,
                          .sprites = {frame_track(
                              "", {{sprite("customers/angry_steam_1"), 0.12f}, {sprite("customers/angry_steam_2"), 0.12f}})},
                          .floats = scale_keys("", {{0, 1}, {0.12f, 1.08f}, {0.24f, 1}})});
        return controller({.states = {{"puff", puff}}});
    }();
    return made;
}

Controller happy_hearts() {
    static const Controller made = [] {
        // Frames of 0.15, 0.15, 0.15 and 0.45 s add up to 0.9. The hearts rise by 0.35 all the
        // while, stay opaque until 0.6 and have faded out at 0.9, which hides the jump back down
        // when the loop restarts.
        auto rise = clip({.name = "happy hearts",
                          .length = 0.9f,
                          .loop = true,
                          .sprites = {frame_track("", {{sprite("customers/happy_hearts_1"), 0.15f},
                                                       {sprite("customers/happy_hearts_2"), 0.15f},
                                                       {sprite("customers/happy_hearts_1"), 0.15f},
                                                       {sprite("customers/happy_hearts_2"), 0.45f}})},
                          .floats = {{.property = FloatProperty::PositionY, .keys = {{0, 0}, {0.9f, 0.35f}}},
                                     {.property = FloatProperty::ColorA, .keys = {{0, 1}, {0.6f, 1}, {0.9f, 0}}}}});
        return controller({.states = {{"rise", rise}}});
    }();
    return made;
}

Controller customer(const CustomerArt& art) {
    static std::map<std::string, Controller> made;
    // Found by `art.art` alone: the timings, box, pivot and special fields are read only when a
    // name comes up for the first time, so two customers that differ in these need different
    // names.
    if (auto it = made.find(art.art); it != made.end()) return it->second;
    const std::string name = "customers/" + art.art;

    // Four walk pictures make one cycle: with 0.2 s a frame the cycle is 0.8 s, and the bobs peak
    // at 0.2 and 0.6 s, on the second and fourth pictures.
    const float walk_cycle = art.walk_frame_seconds * 4;
    const float step = art.walk_frame_seconds;
    // The rotation is held at 0 although a walk does not turn, because the idle clip may be left
    // at any point of its sway and the customer would walk off tilted.
    auto walk = clip({.name = art.art + " walk",
                      .length = walk_cycle,
                      .loop = true,
                      .sprites = {frame_track("", named_frames(name, {"_walk_1", "_walk_2", "_walk_3", "_walk_4"}, step,
                                                               art.view_box, art.pivot_px))},
                      // A bob on every step.
                      .floats = {{.property = FloatProperty::PositionY,
                                  .keys = {{0, 0}, {step, art.bob}, {2 * step, 0}, {3 * step, art.bob}, {walk_cycle, 0}}},
                                 {.property = FloatProperty::RotationZ, .keys = {{0, 0}}}}});
    // Two idle pictures make one cycle. The sway starts at one extreme, reaches the other at half
    // time, when the second picture comes in, and returns, so it loops smoothly. The height is
    // held at 0 to undo a walk stopped in mid-bob.
    const float idle_cycle = art.idle_frame_seconds * 2;
    auto idle =
        clip({.name = art.art + " idle",
              .length = idle_cycle,
              .loop = true,
              .sprites = {frame_track(
                  "", named_frames(name, {"_idle_1", "_idle_2"}, art.idle_frame_seconds, art.view_box, art.pivot_px))},
              .floats = {{.property = FloatProperty::RotationZ,
                          .keys = {{0, art.sway_degrees}, {idle_cycle / 2, -art.sway_degrees}, {idle_cycle, art.sway_degrees}}},
                         {.property = FloatProperty::PositionY, .keys = {{0, 0}}}}});
    // A single picture, held for as long as the state lasts; the 0.1 s length does not limit it,
    // as no transition out of "angry" waits for the clip's end. The rotation is straightened after
    // the idle sway.
    auto angry = clip({.name = art.art + " angry",
                       .length = 0.1f,
                       .loop = false,
                       .sprites = {frame_track("", {{sprite(name + "_angry", art.view_box, art.pivot_px), 0.1f}})},
                       .floats = {{.property = FloatProperty::RotationZ, .keys = {{0, 0}}}}});
    // A hop in each loop: up 0.14 at 0.15 s, down again at 0.3, then 0.2 s on the ground before
    // the next one.
    auto happy =
        clip({.name = art.art + " happy",
              .length = 0.5f,
              .loop = true,
              .sprites = {frame_track("", {{sprite(name + "_happy", art.view_box, art.pivot_px), 0.5f}})},
              .floats = {{.property = FloatProperty::RotationZ, .keys = {{0, 0}}},
                         {.property = FloatProperty::PositionY, .keys = {{0, 0}, {0.15f, 0.14f}, {0.3f, 0}, {0.5f, 0}}}}});

    // Kept as a plain value, since the special state may still be added below. "angry" is listed
    // before "happy". Both moods can start from any state but lead only to "walk", and only once
    // their own bool is cleared and "walk" is set; a customer who should stand again therefore
    // goes through "walk" and then "idle".
    AnimatorController c{
        .parameters = {{"walk", ParameterKind::Bool},
                       {"idle", ParameterKind::Bool},
                       {"angry", ParameterKind::Bool},
                       {"happy", ParameterKind::Bool}},
        .states = {{"walk", walk}, {"idle", idle}, {"angry", angry}, {"happy", happy}},
        .transitions =
            {{.from = std::string(engine::kAnyState), .to = "angry", .conditions = {{"angry", ConditionMode::If}}},
             {.from = std::string(engine::kAnyState), .to = "happy", .conditions = {{"happy", ConditionMode::If}}},
             {.from = "walk", .to = "idle", .conditions = {{"idle", ConditionMode::If}}},
             {.from = "idle", .to = "walk", .conditions = {{"walk", ConditionMode::If}}},
             {.from = "angry", .to = "walk", .conditions = {{"angry", ConditionMode::IfNot}, {"walk", ConditionMode::If}}},
             {.from = "happy", .to = "walk", .conditions = {{"happy", ConditionMode::IfNot}, {"walk", ConditionMode::If}}}},
    };
    // An empty parameter name means that this customer has no special state; its other special
    // fields are then ignored.
    if (!art.special_parameter.empty()) {
        std::vector<Frame> frames;
        // Frames beyond the end of `special_seconds` get 0.15 s: three frames with the seconds
        // {0.3} last 0.3, 0.15 and 0.15, 0.6 s in all. Surplus seconds are ignored.
        for (std::size_t i = 0; i < art.special_frames.size(); ++i)
            frames.push_back({sprite(name + art.special_frames[i], art.view_box, art.pivot_px),
                              i < art.special_seconds.size() ? art.special_seconds[i] : 0.15f});
        // Loops only for the bool kind, which lasts until its parameter is cleared; the trigger
        // kind has to reach its end to go back. An empty event name gives a clip without events.
        auto special = clip({.name = art.art + " " + art.special_parameter,
                             .length = duration(frames),
                             .loop = art.special_is_bool,
                             .sprites = {frame_track("", frames)},
                             .floats = {{.property = FloatProperty::RotationZ, .keys = {{0, 0}}}},
                             .events = art.special_event.empty()
                                           ? std::vector<engine::AnimationEvent>{}
                                           : std::vector<engine::AnimationEvent>{{art.special_event_at, art.special_event}}});
        c.states.push_back({"special", special});
        // The two kinds differ in who ends them: a bool is held and cleared by the caller, a
        // trigger is set once and the clip's end does the rest.
        if (art.special_is_bool) {
            c.parameters.push_back({art.special_parameter, ParameterKind::Bool});
            // Ahead of the moods: the snowman that may be tapped glows whatever its mood.
            c.transitions.insert(c.transitions.begin(), {.from = std::string(engine::kAnyState),
                                                         .to = "special",
                                                         .conditions = {{art.special_parameter, ConditionMode::If}}});
            // Unlike the moods, this goes to "walk" without asking for the "walk" bool. A customer
            // who was standing passes through "walk" and moves on to "idle" if "idle" is still
            // set.
            c.transitions.push_back(
                {.from = "special", .to = "walk", .conditions = {{art.special_parameter, ConditionMode::IfNot}}});
        } else {
            // A trigger special starts only from "idle", so it never interrupts a walk or a mood.
            c.parameters.push_back({art.special_parameter, ParameterKind::Trigger});
            c.transitions.push_back(
                {.from = "idle", .to = "special", .conditions = {{art.special_parameter, ConditionMode::If}}});
            // Goes back to "idle", where it came from, when the clip is over. The any-state moods
            // can still cut it short.
            c.transitions.push_back({.from = "special", .to = "idle", .has_exit_time = true});
        }
    }
    // From here on the controller is const and `c` has been moved from, so further states or
    // transitions must be added above this line.
    Controller made_one = controller(std::move(c));
    made.emplace(art.art, made_one);
    return made_one;
}

}  // namespace content::kitchen::anims
