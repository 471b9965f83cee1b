/*
 * Builds four small state machines and hands each out as a shared, immutable controller. Each one
 * is built on the first call of its function and kept in a static, so every object that uses a
 * motion shares the same controller and a caller cannot alter it. A trigger or a bool leads into
 * the moving clip, and a transition with an exit time leads onward when a clip has played out.
 * Transitions name their states and parameters by string, so a renamed state or parameter has to
 * change everywhere inside its controller, and in the code that sets it.
 */
#include "content/common/anims.h"

namespace content::anims {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::BoolProperty;
using engine::ConditionMode;
using engine::FloatProperty;
using engine::ParameterKind;

namespace {

// Takes the clip by value so the braced descriptions below are moved, not copied, into the shared
// const object the states refer to.
std::shared_ptr<const AnimationClip> clip(AnimationClip c) { return std::make_shared<const AnimationClip>(std::move(c)); }

}  // namespace

std::shared_ptr<const AnimatorController> punch() {
    static const auto controller = [] {
        // Keys "Flash" off rather than leaving it out, so the child is hidden at rest whatever
        // state it was in before.
        auto idle = clip({.name = "idle", .length = 0.1f, .loop = false, .bools = {{.path = "Flash", .keys = {{0, false}}}}});
        // Scale peaks at 0.08 s and is back at 1 at 0.25 s; "Flash" goes out at 0.2 s, shortly
        // before the swell ends.
        auto swell = clip({.name = "punch",
                           .length = 0.25f,
                           .loop = false,
                           .floats = {{.property = FloatProperty::ScaleX, .keys = {{0, 1}, {0.08f, 1.3f}, {0.25f, 1}}},
                                      {.property = FloatProperty::ScaleY, .keys = {{0, 1}, {0.08f, 1.3f}, {0.25f, 1}}}},
                           .bools = {{.path = "Flash", .keys = {{0, true}, {0.2f, false}}}}});
        // The trigger is taken from any state, so a punch need not wait for idle. exit_time is a
        // share of the clip's length, not seconds: 1 here means after 0.25 s.
        return std::make_shared<const AnimatorController>(AnimatorController{
            .parameters = {{"punch", ParameterKind::Trigger}},
            .states = {{"idle", idle}, {"punch", swell}},
            .transitions = {{.from = std::string(engine::kAnyState), .to = "punch", .conditions = {{"punch", ConditionMode::If}}},
                            {.from = "punch", .to = "idle", .has_exit_time = true, .exit_time = 1}},
        });
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> clock_warning() {
    static const auto controller = [] {
        // Both blinking children are keyed off here, because the warning can be left in the middle
        // of a blink with either of them showing.
        auto calm = clip({.name = "calm",
                          .length = 0.1f,
                          .loop = false,
                          .bools = {{.path = "Warning", .keys = {{0, false}}}, {.path = "Flash", .keys = {{0, false}}}}});
        // One loop lasts half a second: "Warning" shows for the first quarter second and "Flash"
        // for the second. The scale starts and ends at 1.15, so the loop repeats without a jump.
        auto warning = clip(
            {.name = "warning",
             .length = 0.5f,
             .loop = true,
             .floats = {{.path = "Time", .property = FloatProperty::ScaleX, .keys = {{0, 1.15f}, {0.25f, 1}, {0.5f, 1.15f}}},
                        {.path = "Time", .property = FloatProperty::ScaleY, .keys = {{0, 1.15f}, {0.25f, 1}, {0.5f, 1.15f}}}},
             .bools = {{.path = "Warning", .keys = {{0, true}, {0.25f, false}}},
                       {.path = "Flash", .keys = {{0, false}, {0.25f, true}}}}});
        // Going into the warning raises "blink_clock" once, for the scene to start the time's blink.
        auto warned = clip({.name = "warned",
                            .length = 0.05f,
                            .loop = false,
                            .bools = {{.path = "Warning", .keys = {{0, true}}}},
                            .events = {{0, "blink_clock"}}});
        // The event sits in the short "warned" state because "warning" loops and would raise it
        // again every half second. Clearing "flow" leads back to calm from either state; setting
        // it again passes through "warned" and raises the event anew.
        return std::make_shared<const AnimatorController>(AnimatorController{
            .parameters = {{"flow", ParameterKind::Bool}},
            .states = {{"calm", calm}, {"warned", warned}, {"warning", warning}},
            .transitions = {{.from = "calm", .to = "warned", .conditions = {{"flow", ConditionMode::If}}},
                            {.from = "warned", .to = "warning", .has_exit_time = true, .exit_time = 1},
                            {.from = "warned", .to = "calm", .conditions = {{"flow", ConditionMode::IfNot}}},
                            {.from = "warning", .to = "calm", .conditions = {{"flow", ConditionMode::IfNot}}}},
        });
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> day_banner() {
    static const auto controller = [] {
        // Hiding the banner here keeps it out of sight until the first "start" and after each
        // drop.
        auto hidden =
            clip({.name = "hidden", .length = 0.1f, .loop = false, .bools = {{.path = "Banner", .keys = {{0, false}}}}});
        // In the canvas's reference pixels: from above the screen to the middle and back up.
        auto drop = clip({.name = "drop",
                          .length = 2.6f,
                          .loop = false,
                          .floats = {{.path = "Banner",
                                      .property = FloatProperty::PositionY,
                                      .keys = {{0, 1300}, {0.35f, 600}, {0.45f, 640}, {2.1f, 640}, {2.6f, 1300}}}},
                          .bools = {{.path = "Banner", .keys = {{0, true}, {2.6f, false}}}}});
        // The banner falls to 600, 40 below its resting height, settles at 640 by 0.45 s, holds
        // for 1.65 s and leaves in the last half second. "start" is taken from "hidden" only, so
        // it cannot restart a drop in progress.
        return std::make_shared<const AnimatorController>(AnimatorController{
            .parameters = {{"start", ParameterKind::Trigger}},
            .states = {{"hidden", hidden}, {"drop", drop}},
            .transitions = {{.from = "hidden", .to = "drop", .conditions = {{"start", ConditionMode::If}}},
                            {.from = "drop", .to = "hidden", .has_exit_time = true, .exit_time = 1}},
        });
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> reward_pop() {
    static const auto controller = [] {
        // Has no keys at all: the bounce itself ends at scale 1, so nothing is left to restore.
        auto rest = clip({.name = "rest", .length = 0.1f, .loop = false});
        // The scale has settled by 0.7 s, but the event comes at 1.0 s, so whoever waits for it
        // gets a 0.3 s pause after the motion.
        auto bounce = clip({.name = "reward",
                            .length = 1.0f,
                            .loop = false,
                            .floats = {{.property = FloatProperty::ScaleX,
                                        .keys = {{0, 1}, {0.12f, 1.12f}, {0.3f, 0.96f}, {0.5f, 1.04f}, {0.7f, 1}}},
                                       {.property = FloatProperty::ScaleY,
                                        .keys = {{0, 1}, {0.12f, 1.12f}, {0.3f, 0.96f}, {0.5f, 1.04f}, {0.7f, 1}}}},
                            .events = {{1.0f, "complite_anim"}}});
        return std::make_shared<const AnimatorController>(AnimatorController{
            .parameters = {{"isclick", ParameterKind::Trigger}},
            .states = {{"rest", rest}, {"reward", bounce}},
            .transitions = {{.from = "rest", .to = "reward", .conditions = {{"isclick", ConditionMode::If}}},
                            {.from = "reward", .to = "rest", .has_exit_time = true, .exit_time = 1}},
        });
    }();
    return controller;
}

}  // namespace content::anims
