// A still screen: how long the world says nothing changes by itself, the time that passes while
// a window loop waits, and the digest that tells a changed frame from the one on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/platform/still_screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 90.0f;
// What still_for() answers when nothing is timed and nothing moves.
constexpr double kForever = std::numeric_limits<double>::infinity();

class Waiter : public Component {
    ENGINE_COMPONENT(Waiter, Component)
    int resumed = 0;

    Routine wait_scaled(float seconds) {
        co_await wait_seconds(seconds);
        ++resumed;
    }
    Routine wait_real(float seconds) {
        co_await wait_realtime(seconds);
        ++resumed;
    }
    // Never ends by itself, so it is due again in each frame until it is stopped.
    Routine every_frame() {
        for (;;) co_await next_frame();
    }
};

class StillScreenTest : public ::testing::Test {
protected:
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    GameObject& box = world.create_object("box");

    // Takes the new world through one frame, so that each test begins with `box` already in it and
    // nothing left to start.
    void SetUp() override { world.step(kFrame); }
};

}  // namespace

TEST_F(StillScreenTest, AnEmptyWorldStandsStillUntilInputAndTheHeldPointerKeepsItGoing) {
    EXPECT_EQ(world.still_for(), kForever);
    world.pointer().press();
    world.step(kFrame);
    EXPECT_EQ(world.still_for(), 0) << "a held pointer drags, holds and presses";
    world.pointer().release();
    world.step(kFrame);
    EXPECT_EQ(world.still_for(), kForever);

    auto& later = box.add_component<Waiter>();
    // Disabled before its first frame, so its start stays pending. That pending start must not
    // keep the loop awake, but enabling it makes a frame due at once, without a step in between.
    later.set_enabled(false);
    world.step(kFrame);
    EXPECT_EQ(world.still_for(), kForever) << "a disabled component waits to start, and that changes nothing";
    later.set_enabled(true);
    EXPECT_EQ(world.still_for(), 0) << "it starts in the next frame";
    world.step(kFrame);
    EXPECT_EQ(world.still_for(), kForever);
}

TEST_F(StillScreenTest, TweensMoveUnlessTheirClockStandsAndADelayIsDueWhenItEnds) {
    TweenHandle scaled = world.tweens().move(box, {1, 0, 0}, 1.0f);
    EXPECT_EQ(world.still_for(), 0);
    // No step has run since the tween was made: still_for() works from the present time scale, so
    // pausing changes its answer immediately.
    world.time().set_time_scale(0);
    EXPECT_EQ(world.still_for(), kForever) << "a paused game's tweens stand";
    TweenHandle real = world.tweens().move(box, {2, 0, 0}, 1.0f).ignore_time_scale();
    EXPECT_EQ(world.still_for(), 0) << "one on real time runs through the pause";
    // Both tweens must go before the delay is measured, or a moving one would hold still_for() at
    // 0.
    real.kill();
    scaled.kill();
    world.time().set_time_scale(1);

    bool called = false;
    world.tweens().delayed_call(2.0f, [&] { called = true; });
    world.step(kFrame);
    // The step has used one frame of the delay: 2 - 1/90 = 1.989 s are left. Passing 1.5 s more
    // leaves 0.489 s.
    EXPECT_NEAR(world.still_for(), 2.0 - kFrame, 1e-4);
    world.pass_still_time(1.5);
    EXPECT_NEAR(world.still_for(), 0.5 - kFrame, 1e-4) << "the wait shortened the delay";
    // Passes more than the 0.489 s left. The answer stops at 0 instead of going negative, and the
    // callback still waits for a step.
    world.pass_still_time(1.0);
    EXPECT_EQ(world.still_for(), 0);
    EXPECT_FALSE(called) << "only a frame runs it";
    world.step(kFrame);
    EXPECT_TRUE(called);
    EXPECT_EQ(world.still_for(), kForever);
}

TEST_F(StillScreenTest, RoutinesAreDueWhenTheirWaitEndsOnTheClockTheyWaitOn) {
    auto& waiter = box.add_component<Waiter>();
    world.step(kFrame);
    struct Case {
        const char* what;
        bool realtime;
        float scale;
        // Real seconds until the wait ends. Three scaled seconds take six at half speed and never
        // end at scale 0, while a real-time wait takes three whatever the scale.
        double due;
    } cases[] = {
        {"scaled, full speed", false, 1, 3},
        {"scaled, half speed", false, 0.5f, 6},
        {"scaled, paused", false, 0, kForever},
        {"real time, paused", true, 0, 3},
    };
    for (const Case& c : cases) {
        // Clears the previous case's routine, so the answer comes from the one wait started below.
        // No step runs between the start and the check, which is why the tolerance can be as small
        // as 1e-6.
        world.routines().stop_owned_by(waiter);
        world.time().set_time_scale(c.scale);
        waiter.start_routine(c.realtime ? waiter.wait_real(3) : waiter.wait_scaled(3));
        // Infinity minus infinity is NaN, which is within no tolerance, so the endless case needs
        // an equality check.
        if (std::isinf(c.due))
            EXPECT_EQ(world.still_for(), kForever) << c.what;
        else
            EXPECT_NEAR(world.still_for(), c.due, 1e-6) << c.what;
    }
    world.time().set_time_scale(1);
    world.routines().stop_owned_by(waiter);
    waiter.start_routine(waiter.wait_scaled(1));
    // Passing the whole wait makes the routine due but does not resume it; `resumed` is counted
    // after the step that follows.
    world.pass_still_time(1.0);
    EXPECT_EQ(world.still_for(), 0);
    world.step(kFrame);
    EXPECT_EQ(waiter.resumed, 1) << "the first frame after the wait resumes it";
    waiter.start_routine(waiter.every_frame());
    EXPECT_EQ(world.still_for(), 0) << "a routine that waits a frame runs every frame";
}

TEST_F(StillScreenTest, AnAnimatorMovesUntilItsClipIsPlayedOutAndATransitionWaitsOnItsParameter) {
    auto& renderer = box.add_component<SpriteRenderer>();
    // Three pictures at ten a second last 0.3 s and do not loop. The 40 frames run below are 0.44
    // s, enough to play the clip out.
    auto open = std::make_shared<const AnimationClip>(AnimationClip::flipbook("open", {"a", "b", "c"}, 10, false));
    auto idle = std::make_shared<const AnimationClip>(AnimationClip::flipbook("idle", {"a", "b"}, 2, true));
    auto& animator = box.add_component<Animator>();
    // The one transition out of "open" needs the trigger, so without it the animator rests on the
    // last picture of "open" and has nothing due.
    animator.controller = std::make_shared<const AnimatorController>(AnimatorController{
        .parameters = {{"bob", ParameterKind::Trigger}},
        .states = {{"open", open}, {"idle", idle}},
        .transitions = {{.from = "open", .to = "idle", .conditions = {{"bob", ConditionMode::If}}}},
    });
    world.step(kFrame);
    EXPECT_EQ(world.still_for(), 0) << "opening";
    for (int i = 0; i < 40; ++i) world.step(kFrame);
    EXPECT_TRUE(animator.settled());
    EXPECT_EQ(world.still_for(), kForever) << "played out, it holds its last picture";
    // Setting the trigger makes a frame due before any step. The transition itself happens in that
    // step.
    animator.set_trigger("bob");
    EXPECT_EQ(world.still_for(), 0) << "the trigger lets a transition through at the next frame";
    world.step(kFrame);
    EXPECT_EQ(animator.current_state(), "idle");
    world.step(kFrame);
    // A flip-book of two pictures at two a second: due when its next picture shows.
    const double due = world.still_for();
    // Each picture of "idle" shows for half a second, and the frames since the transition have
    // used a little of the first. The wait is therefore just under 0.5 s, not 0 as for a tween,
    // which changes in every frame.
    EXPECT_GT(due, 0.4);
    EXPECT_LE(due, 0.5);
    // A copy of the name, since the renderer's own field is overwritten when the picture changes.
    const std::string shown = renderer.sprite.image;
    // Passing exactly the reported time brings the clip to its next picture; the step then writes
    // it to the renderer.
    world.pass_still_time(due);
    world.step(kFrame);
    EXPECT_NE(renderer.sprite.image, shown) << "the wait brought it to its next picture";
    EXPECT_GT(world.still_for(), 0.4) << "and to the wait for the one after";
    world.time().set_time_scale(0);
    EXPECT_EQ(world.still_for(), kForever) << "unless its clock stands";
    animator.unscaled = true;
    EXPECT_GT(world.still_for(), 0) << "one on real time runs through the pause";
    EXPECT_LE(world.still_for(), 0.5);
}

TEST_F(StillScreenTest, AFrameAskedForIsDueThenForgottenAndTheClocksGoOnThroughAStill) {
    world.want_frame_within(0.25);
    // The later request must not replace the earlier one: of 0.25 and 0.75 the smaller stays. A
    // step drops both.
    world.want_frame_within(0.75);
    EXPECT_DOUBLE_EQ(world.still_for(), 0.25) << "the soonest counts";
    world.step(kFrame);
    EXPECT_EQ(world.still_for(), kForever) << "asked anew in every frame that needs it";

    world.time().set_time_scale(0.5f);
    const double time = world.time().time(), real = world.time().unscaled_time();
    const auto frames = world.time().frame_count();
    // The argument is real time. At scale 0.5 the 4 s move the unscaled clock by 4 and the scaled
    // clock by 2, and the frame count stays as it was.
    world.pass_still_time(4.0);
    EXPECT_DOUBLE_EQ(world.time().unscaled_time(), real + 4.0);
    EXPECT_DOUBLE_EQ(world.time().time(), time + 2.0);
    EXPECT_EQ(world.time().frame_count(), frames) << "no frame passed";
}

TEST_F(StillScreenTest, TheDigestChangesWithAnythingDrawnAndOnlyThen) {
    GameObject& camera = world.create_object("camera");
    // Set back from the origin so that the box is in view; a sprite out of view would leave
    // nothing for the digest to notice.
    camera.set_position({0, 0, -10});
    camera.add_component<Camera>();
    // 4 x 4 pixels of 4 bytes are 64 bytes, the same size as the repaint below, so there only the
    // contents differ.
    world.render().add_image("dot", 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 200));
    auto& sprite = box.add_component<SpriteRenderer>();
    sprite.sprite.image = "dot";
    world.step(kFrame);

    const std::uint64_t first = world.render().frame_digest();
    world.step(kFrame);
    EXPECT_EQ(world.render().frame_digest(), first) << "a frame that changed nothing";
    // Each change is made, drawn, undone and drawn again. The repaint has an empty undo, so the
    // picture does not always come back to the first one.
    struct Change {
        const char* what;
        std::function<void()> make, undo;
    } changes[] = {
        {"moved",
         [&] {
             box.set_position({0.5f, 0, 0});
         },
         [&] {
             box.set_position({0, 0, 0});
         }},
        {"tinted", [&] { sprite.color.a = 0.5f; }, [&] { sprite.color.a = 1; }},
        {"flipped", [&] { sprite.flip_x = true; }, [&] { sprite.flip_x = false; }},
        // A text's picture is an image repainted in place, as this one is.
        {"repainted", [&] { world.render().add_image("dot", 4, 4, std::vector<std::uint8_t>(64, 9)); }, [] {}},
        {"the screen resized",
         [&] {
             world.screen() = {800, 600};
         },
         [&] {
             world.screen() = {1280, 720};
         }},
    };
    std::uint64_t last = first;
    for (const Change& c : changes) {
        c.make();
        world.step(kFrame);
        const std::uint64_t now = world.render().frame_digest();
        EXPECT_NE(now, last) << c.what;
        c.undo();
        world.step(kFrame);
        // Taken again after the undo, because the repaint leaves new pixels behind and `first` no
        // longer describes the screen from there on.
        last = world.render().frame_digest();
    }
}

TEST_F(StillScreenTest, TheLoopDrawsWhatChangedOrIsOwedAndWaitsOnlyOnAPictureThatStood) {
    world.create_object("camera").add_component<Camera>();
    world.step(kFrame);
    StillScreen still;
    // Asked once per frame, before may_wait(): it compares the frame with the one last shown, and
    // may_wait() allows a wait only after a frame that came out the same.
    EXPECT_TRUE(still.needs_drawing(world, false)) << "the first frame";
    EXPECT_EQ(still.may_wait(world), 0) << "what just changed may go on changing";
    world.step(kFrame);
    EXPECT_FALSE(still.needs_drawing(world, false));
    // still_for() is infinite here, so the cap decides how long the loop sleeps.
    EXPECT_EQ(still.may_wait(world), StillScreen::kLongestWait) << "nothing timed: the longest wait";
    // The second argument forces a drawing although the picture is the same. It does not count as
    // a change: the next may_wait() still gives 0.2 s, not 0.
    EXPECT_TRUE(still.needs_drawing(world, true)) << "an uncovered window is drawn again";

    world.tweens().delayed_call(0.2f, [] {});
    EXPECT_NEAR(still.may_wait(world), 0.2, 1e-6) << "until what the world has timed";
    world.tweens().move(box, {3, 0, 0}, 1.0f);
    EXPECT_EQ(still.may_wait(world), 0) << "something moves";

    // With the remembered picture dropped, the next frame needs drawing even though no step has
    // changed anything.
    still.forget_shown();
    EXPECT_TRUE(still.needs_drawing(world, false)) << "the canvas lost its picture";
}
