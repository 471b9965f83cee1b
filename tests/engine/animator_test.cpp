/*
 * These tests drive animators through a real world and check which state they are in, which
 * parameters they hold and which clip events reach their object. The fixture owns the world and
 * builds an object with an animator and its controller; a test then sets parameters and steps
 * frames, because transitions, event delivery and tracks all happen inside a step. Receiver sits
 * beside an animator and keeps the event names in the order they arrive, optionally running an
 * action in the middle of the delivery. Deactivating, disabling or destroying an object takes its
 * animator out of the world's count, which several tests read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"

using namespace engine;

namespace {

// At this step the clip times used below fall on whole frames: 0.1 s is 9 frames and 0.2 s is 18.
constexpr float kFrame = 1 / 90.0f;

// Takes the value by copy and moves it into a shared, read-only object, the form in which an
// animator holds its controller and a state its clip.
template <class T>
std::shared_ptr<const T> share(T value) {
    return std::make_shared<const T>(std::move(value));
}

/// Records the named messages it listens to, and runs an action for some of them.
class Receiver : public Component {
    ENGINE_COMPONENT(Receiver, Component)
    std::map<std::string, std::function<void()>> actions;
    // Names in order of arrival, repeats included, so a test can check both the order and the
    // number of deliveries.
    std::vector<std::string> received;

    // Has to run before the frames whose events are to be caught. The handler keeps its own copy
    // of the name, since the list it came from is gone by the time a message arrives.
    void listen(std::initializer_list<std::string> names) {
        for (const std::string& name : names)
            game_object().on_message(name, *this, [this, name](const MessageArg&) {
                // Recorded before the action runs, because an action may deactivate or destroy the
                // object this receiver belongs to; nothing here is touched after the action
                // returns.
                received.push_back(name);
                if (auto it = actions.find(name); it != actions.end()) it->second();
            });
    }
};

AnimationClip clip_of(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    return {.name = std::move(name), .length = length, .loop = loop, .events = std::move(events)};
}

// The test framework builds a new fixture for each test, so a time scale of 0 or objects left
// behind in one test do not reach the next.
class AnimatorTest : public ::testing::Test {
protected:
    // No frame is stepped here, so parameters set on the returned animator are already in place
    // for its first step.
    Animator& animator_on(GameObject& object, AnimatorController controller) {
        auto& animator = object.add_component<Animator>();
        animator.controller = share(std::move(controller));
        return animator;
    }

    // The name "subject" is part of the log lines that FieldsAndMisuse expects; renaming the
    // object breaks that test.
    Animator& make(AnimatorController controller) { return animator_on(world.create_object("subject"), std::move(controller)); }

    void run(float seconds) {
        // Rounds to the nearest frame, as a plain cast would lose one whenever the division lands
        // just under a whole number. The time really run can be off by up to half a frame, so
        // checks keep clear of exact boundaries.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.step(kFrame);
    }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
};

}  // namespace

TEST_F(AnimatorTest, TriggerTakesOneTransitionAndIsConsumed) {
    // A transition reads: from, to, conditions, whether it waits for an exit time, and that time
    // in clip lengths. The way back to idle has no condition and opens once the 0.2 s clip has
    // played through.
    Animator& a = make({
        .parameters = {{"shoot", ParameterKind::Trigger}},
        .states = {{"idle"}, {"shot", share(clip_of("shot", 0.2f, false))}},
        .transitions = {{"idle", "shot", {{"shoot"}}}, {"shot", "idle", {}, true, 1}},
    });
    world.step(kFrame);
    EXPECT_TRUE(a.is_in_state("idle"));

    a.set_trigger("shoot");
    // A trigger reads as a true bool for as long as it is pending; taking the transition that
    // tests it is what clears it.
    EXPECT_TRUE(a.get_bool("shoot"));
    world.step(kFrame);
    EXPECT_EQ(a.current_state(), "shot");
    EXPECT_FALSE(a.get_bool("shoot"));

    // Set again while no transition tests it: it waits until the way back to idle leads to one.
    a.set_trigger("shoot");
    world.step(kFrame);
    EXPECT_TRUE(a.get_bool("shoot"));
    std::vector<std::string> visited;
    // 50 frames leave room for the whole chain: the rest of the first 18-frame shot, a moment in
    // idle where the waiting trigger fires, a second shot of 18 frames, and idle again. Only
    // changes of state are noted.
    for (int i = 0; i < 50; ++i) {
        world.step(kFrame);
        if (visited.empty() || visited.back() != a.current_state()) visited.emplace_back(a.current_state());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"shot", "idle", "shot", "idle"}));
    EXPECT_FALSE(a.get_bool("shoot"));

    // Withdrawn before a frame has run, so the step finds nothing pending and idle holds.
    a.set_trigger("shoot");
    a.reset_trigger("shoot");
    world.step(kFrame);
    EXPECT_TRUE(a.is_in_state("idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionNeverTargetsTheCurrentState) {
    Animator& a = make({
        .parameters = {{"hit", ParameterKind::Trigger}},
        .states = {{"walk"}, {"hurt"}},
        .transitions = {{std::string(kAnyState), "hurt", {{"hit"}}}},
    });
    a.set_trigger("hit");
    world.step(kFrame);
    EXPECT_TRUE(a.is_in_state("hurt"));
    // The state has no clip, yet its normalised time still advances, which is what lets the later
    // check tell going on from starting over.
    float before = a.normalized_time();

    a.set_trigger("hit");
    world.step(kFrame);
    EXPECT_TRUE(a.is_in_state("hurt"));
    EXPECT_GT(a.normalized_time(), before);  // not restarted
    EXPECT_TRUE(a.get_bool("hit"));          // and not consumed
}

// Each case moves a few parameters away from their defaults (walk false, lv 0, heat 0.5) and
// expects the first transition whose conditions all hold. With the defaults none does: for
// not_one, lv differs from 1 and walk is off, but 0 is not less than 0.
TEST_F(AnimatorTest, BoolIntAndFloatConditions) {
    // The order of the transitions counts. With walk on and lv 1 both walk_lv and walk would pass,
    // and the one listed first wins, so swapping them would break that case.
    const AnimatorController controller{
        .parameters = {{"walk", ParameterKind::Bool}, {"lv", ParameterKind::Int}, {"heat", ParameterKind::Float, 0.5f}},
        .states = {{"idle"}, {"walk"}, {"walk_lv"}, {"two"}, {"high"}, {"cold"}, {"not_one"}},
        .transitions =
            {
                {"idle", "walk_lv", {{"walk"}, {"lv", ConditionMode::Greater, 0}}},  // both must hold
                {"idle", "walk", {{"walk"}}},
                {"idle", "two", {{"lv", ConditionMode::Equals, 2}}},
                {"idle", "high", {{"lv", ConditionMode::Greater, 2}}},
                {"idle", "cold", {{"heat", ConditionMode::Less, 0}}},
                {"idle",
                 "not_one",
                 {{"lv", ConditionMode::NotEqual, 1}, {"walk", ConditionMode::IfNot}, {"lv", ConditionMode::Less, 0}}},
            },
    };
    struct Case {
        const char* label;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"defaults", [](Animator&) {}, "idle"},
        {"walk", [](Animator& a) { a.set_bool("walk", true); }, "walk"},
        {"walk at lv 1", [](Animator& a) { a.set_bool("walk", true), a.set_integer("lv", 1); }, "walk_lv"},
        {"lv 1", [](Animator& a) { a.set_integer("lv", 1); }, "idle"},
        {"lv 2", [](Animator& a) { a.set_integer("lv", 2); }, "two"},
        {"lv 5", [](Animator& a) { a.set_integer("lv", 5); }, "high"},
        {"lv -1", [](Animator& a) { a.set_integer("lv", -1); }, "not_one"},
        {"heat -1", [](Animator& a) { a.set_float("heat", -1); }, "cold"},
    };
    for (const Case& c : cases) {
        Animator& a = make(controller);
        // The third value of a parameter is its starting value, in force before any step.
        EXPECT_FLOAT_EQ(a.get_float("heat"), 0.5f) << c.label;
        c.set(a);
        world.step(kFrame);
        EXPECT_EQ(a.current_state(), c.expected) << c.label;
        world.destroy(a.game_object());
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheNormalisedTime) {
    Animator& a = make({
        .parameters = {{"leave", ParameterKind::Trigger}},
        .states = {{"intro", share(clip_of("intro", 0.5f, false))}, {"loop", share(clip_of("loop", 1, true))}, {"out"}},
        .transitions = {{"intro", "loop", {}, true, 1}, {"loop", "out", {{"leave"}}, true, 0.5f}},
    });
    // About 0.45 s into a 0.5 s clip is normalised 0.9, short of the exit time of 1; the next 0.1
    // s passes it and leaves loop with roughly 0.05 s on its own clock.
    run(0.45f);
    EXPECT_TRUE(a.is_in_state("intro"));
    run(0.1f);
    EXPECT_TRUE(a.is_in_state("loop"));

    // Past its exit point in the first cycle the trigger leaves at once; before it, it waits.
    run(0.1f);
    // Set at about 0.15 of the 1 s loop, with the exit at 0.5. After 0.3 s more the loop is near
    // 0.45 and the trigger is still pending; another 0.2 s carries it past the exit.
    a.set_trigger("leave");
    run(0.3f);
    EXPECT_TRUE(a.is_in_state("loop"));
    EXPECT_TRUE(a.get_bool("leave"));
    run(0.2f);
    EXPECT_TRUE(a.is_in_state("out"));
}

TEST_F(AnimatorTest, EventsFireOncePerCycleInOrderAcrossTheWrap) {
    // One event sits at the very start and one at the very end of the 0.25 s clip, the two places
    // where a wrap could drop or double one.
    const std::vector<AnimationEvent> events{{0, "start"}, {0.1f, "mid"}, {0.25f, "end"}};
    struct Case {
        const char* label;
        bool loop;
        std::vector<float> frames;
        std::vector<std::string> expected;
    };
    // In the straddling case the first 0.2 s frame passes 0 and 0.1. The second ends at 0.4 s, so
    // it must deliver "end" at 0.25, then "start" and "mid" of the next cycle, which stands at
    // 0.15.
    const Case cases[] = {
        {"looping, small frames",
         true,
         std::vector<float>(80, kFrame),  // 0.89 s: three wraps
         {"start", "mid", "end", "start", "mid", "end", "start", "mid", "end", "start", "mid"}},
        {"looping, frames that straddle the wrap", true, {0.2f, 0.2f}, {"start", "mid", "end", "start", "mid"}},
        {"not looping", false, std::vector<float>(80, kFrame), {"start", "mid", "end"}},
    };
    for (const Case& c : cases) {
        // A new object for each case, with its receiver listening before the first step, so that
        // the event at time 0 is caught.
        GameObject& o = world.create_object("subject");
        auto& r = o.add_component<Receiver>();
        r.listen({"start", "mid", "end"});
        animator_on(o, {.states = {{"go", share(clip_of("go", 0.25f, c.loop, events))}}});
        for (float dt : c.frames) world.step(dt);
        EXPECT_EQ(r.received, c.expected) << c.label;
        world.destroy(o);
        world.step(kFrame);
    }
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLogged) {
    make({.states = {{"go", share(clip_of("go", 1, false, {{0.05f, "shoot_item"}}))}}});
    // Runs past the event at 0.05 s on an object that has no receiver at all; the event is
    // reported in the log.
    run(0.1f);
    EXPECT_TRUE(world.log().contains("animation event shoot_item has no receiver"));
}

TEST_F(AnimatorTest, SpeedZeroAndPausedTimeFreeze) {
    GameObject& o = world.create_object("plant");
    auto& r = o.add_component<Receiver>();
    r.listen({"shot"});
    const AnimatorController controller{
        .parameters = {{"solo", ParameterKind::Trigger}},
        .states = {{"shoot", share(clip_of("shoot", 0.2f, true, {{0.1f, "shot"}}))}, {"solo"}},
        .transitions = {{"shoot", "solo", {{"solo"}}}},
    };
    Animator& a = animator_on(o, controller);
    run(0.05f);
    a.speed = 0;
    float frozen_at = a.normalized_time();
    // Speed 0 holds back transitions as well as time: the trigger stays pending through the frozen
    // half second and is taken on the first step after the speed returns.
    a.set_trigger("solo");
    run(0.5f);
    EXPECT_FLOAT_EQ(a.normalized_time(), frozen_at);
    EXPECT_TRUE(a.is_in_state("shoot"));
    EXPECT_TRUE(r.received.empty());

    a.speed = 1;
    world.step(kFrame);
    EXPECT_TRUE(a.is_in_state("solo"));

    // At time scale 0 only an animator on unscaled time moves on.
    Animator& menu = make(controller);
    menu.unscaled = true;
    world.time().set_time_scale(0);
    float scaled_before = a.normalized_time();
    // 0.1 s of real frame time is half of the 0.2 s shoot clip, hence the expected 0.5 for the
    // unscaled animator.
    run(0.1f);
    EXPECT_FLOAT_EQ(a.normalized_time(), scaled_before);
    EXPECT_NEAR(menu.normalized_time(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultStateAndKeepsParameters) {
    GameObject& o = world.create_object("customer");
    auto& r = o.add_component<Receiver>();
    r.listen({"step"});
    Animator& a = animator_on(o, {
                                     .parameters = {{"walk", ParameterKind::Bool}},
                                     .states = {{"idle"}, {"walk", share(clip_of("walk", 0.5f, true, {{0, "step"}}))}},
                                     .transitions = {{"idle", "walk", {{"walk"}}}},
                                 });
    a.set_bool("walk", true);
    // The walk clip lasts 0.5 s, so within 0.2 s its event at time 0 can fire only for entering
    // the state, not for a wrap.
    run(0.2f);
    ASSERT_TRUE(a.is_in_state("walk"));
    ASSERT_EQ(r.received.size(), 1u);

    // Deactivating resets the state at once, without a step. The walk flag survives, so the first
    // step after reactivation takes the transition again and the event fires a second time.
    o.set_active(false);
    EXPECT_TRUE(a.is_in_state("idle"));
    EXPECT_TRUE(a.get_bool("walk"));
    run(1);  // an inactive animator stands still
    EXPECT_EQ(a.normalized_time(), 0);
    EXPECT_EQ(r.received.size(), 1u);

    o.set_active(true);
    world.step(kFrame);
    EXPECT_TRUE(a.is_in_state("walk"));
    EXPECT_EQ(r.received.size(), 2u);  // the state started over from its beginning

    // Disabling just the component resets it in the same way and drops it from the count, although
    // its object stays active.
    a.set_enabled(false);
    EXPECT_TRUE(a.is_in_state("idle"));
    EXPECT_EQ(world.animation().animator_count(), 0u);
}

TEST_F(AnimatorTest, CopiesOfATemplateRunOnTheirOwn) {
    GameObject& tmpl = world.create_template("customer");
    animator_on(tmpl, {
                          .parameters = {{"walk", ParameterKind::Bool}},
                          .states = {{"idle"}, {"walk"}},
                          .transitions = {{"idle", "walk", {{"walk"}}}},
                      });
    world.step(kFrame);
    EXPECT_EQ(world.animation().animator_count(), 0u);  // templates never run

    Animator& first = *world.instantiate(tmpl).get_component<Animator>();
    Animator& second = *world.instantiate(tmpl).get_component<Animator>();
    // Both copies come from one template, yet a parameter set on one must not show in the other.
    first.set_bool("walk", true);
    world.step(kFrame);
    EXPECT_TRUE(first.is_in_state("walk"));
    EXPECT_TRUE(second.is_in_state("idle"));
    EXPECT_FALSE(second.get_bool("walk"));
}

TEST_F(AnimatorTest, TracksAnimateTheChildRenderer) {
    GameObject& zombie = world.create_object("zombie");
    GameObject& body = world.create_object("body", &zombie);
    auto& renderer = body.add_component<SpriteRenderer>();
    // Four pictures at 10 a second make a 0.4 s loop. The tracks address the renderer's object by
    // its name, "body", below the object that carries the animator.
    AnimationClip walk = AnimationClip::flipbook("walk", {"walk_0", "walk_1", "walk_2", "walk_3"}, 10, true, "body");
    walk.floats.push_back({.path = "body", .property = FloatProperty::PositionX, .keys = {{0, 0}, {0.4f, 2}}});
    walk.floats.push_back({.path = "body", .property = FloatProperty::ColorA, .keys = {{0, 1}, {0.4f, 0}}});
    // A bool track holds each key until the next: the flip is off up to 0.2 s, on after it, and
    // off again once the clip wraps.
    walk.bools.push_back({.path = "body", .property = BoolProperty::FlipX, .keys = {{0, false}, {0.2f, true}}});
    animator_on(zombie, {.states = {{"walk", share(std::move(walk))}}});

    const struct {
        float at;
        const char* sprite;
        float x;
        bool flip;
    } expected[] = {{0.05f, "walk_0", 0.25f, false},
                    {0.15f, "walk_1", 0.75f, false},
                    {0.35f, "walk_3", 1.75f, true},
                    {0.45f, "walk_0", 0.25f, false}};
    float elapsed = 0;
    for (const auto& e : expected) {
        run(e.at - elapsed);
        elapsed = e.at;
        EXPECT_EQ(renderer.sprite.image, e.sprite) << e.at;
        // Half a frame of rounding in run moves the position by 5 / 180, about 0.028, so the
        // tolerance cannot be much tighter.
        EXPECT_NEAR(body.local_position().x, e.x, 0.03f) << e.at;
        // Alpha falls from 1 to 0 while x rises from 0 to 2, so at any moment it is 1 - x / 2.
        EXPECT_NEAR(renderer.color.a, 1 - e.x / 2, 0.02f) << e.at;
        EXPECT_EQ(renderer.flip_x, e.flip) << e.at;
    }
}

TEST_F(AnimatorTest, HandlerThatDeactivatesItsObjectStopsTheStep) {
    GameObject& cook = world.create_object("cook");
    GameObject& other = world.create_object("other");
    auto& r = cook.add_component<Receiver>();
    r.listen({"put", "after"});
    // Both events of cook fall due at 0.05 s. Deactivating the object in the first must hold back
    // the second, and must also stop the other animator, whose turn comes later in the same frame.
    r.actions["put"] = [&] { cook.set_active(false), other.set_active(false); };
    Animator& a = animator_on(cook, {.states = {{"put", share(clip_of("put", 1, false, {{0.05f, "put"}, {0.05f, "after"}}))}}});
    auto& o = other.add_component<Receiver>();
    o.listen({"tick"});
    Animator& later = animator_on(other, {.states = {{"tick", share(clip_of("tick", 1, false, {{0.05f, "tick"}}))}}});

    run(0.1f);
    EXPECT_EQ(r.received, std::vector<std::string>{"put"});
    EXPECT_TRUE(o.received.empty());
    EXPECT_EQ(a.normalized_time(), 0);
    EXPECT_EQ(later.normalized_time(), 0);  // deactivated before its turn in the same frame
    EXPECT_EQ(world.animation().animator_count(), 0u);

    // Destroyed from a handler: the frame finishes, then the animator is gone.
    cook.set_active(true);
    r.actions["put"] = [&] { world.destroy(cook); };
    // The reference a dangles once the object is destroyed, so the outcome is read through a
    // handle that turns empty instead.
    Ref<Animator> handle(a);
    run(0.1f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.animation().animator_count(), 0u);
}

TEST_F(AnimatorTest, FieldsAndMisuse) {
    // The one transition names both a state and a parameter that do not exist. Both faults are in
    // the log by the time a parameter has been set, before any frame has run.
    Animator& clock = make({
        .parameters = {{"flow", ParameterKind::Bool}, {"lv", ParameterKind::Int, 2}},
        .states = {{"tick"}},
        .transitions = {{"tick", "nowhere", {{"flw"}}}},
    });
    clock.set_bool("flow", true);
    EXPECT_TRUE(world.log().contains("animator on subject: transition tick -> nowhere: no state nowhere"));
    EXPECT_TRUE(world.log().contains("animator on subject: transition tick -> nowhere: no parameter flw"));

    for (auto [name, value] :
         {std::pair{"flow", json::Value(true)}, {"lv", json::Value(std::int64_t{2})}, {"current_state", json::Value("tick")}}) {
        // A finder looks for a single field by name while the animator lists its fields.
        // Parameters appear there under their own names, next to current_state.
        Fields finder = Fields::finder(name);
        clock.fields(finder);
        ASSERT_TRUE(finder.found()) << name;
        EXPECT_EQ(finder.value(), value) << name;
    }

    clock.set_bool("missing", true);
    // Each of these three calls is refused with a log line and changes nothing: flow stays a bool
    // that is true, and the state stays tick.
    clock.set_integer("flow", 1);
    clock.play("nowhere");
    EXPECT_TRUE(world.log().contains("animator on subject: no parameter missing"));
    EXPECT_TRUE(world.log().contains("animator on subject: parameter flow is not an integer"));
    EXPECT_TRUE(world.log().contains("animator on subject: no state nowhere"));
    EXPECT_TRUE(clock.get_bool("flow"));
    EXPECT_TRUE(clock.is_in_state("tick"));
}
