/*
 * Drives routines owned by a component through a real World and checks when their bodies go on.
 * Runner's routines append to `steps` at the points they reach, so the order of the strings is the
 * order of execution. start_routine runs a body at once up to its first wait; from there
 * world.step, called through frames(), resumes it. The tests also cover routines ended from
 * outside, by themselves, by an exception, or refused at the start.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/world/world.h"

using namespace engine;

namespace {

constexpr float kStep = 1 / 90.0f;

/// Sets a flag when the routine's frame is destroyed with it.
struct Witness {
    // The flag belongs to the test, so it can still be read after the routine's frame is gone.
    bool* gone;
    ~Witness() { *gone = true; }
};

class Runner : public Component {
    ENGINE_COMPONENT(Runner, Component)
    std::vector<std::string> steps;

    Routine waits(float seconds) {
        steps.push_back("begin");
        co_await wait_seconds(seconds);
        steps.push_back("after wait");
    }
    Routine guarded(bool* gone) {
        // Lives in the coroutine frame across the wait, so its destructor runs even when the
        // routine is dropped while suspended.
        Witness w{gone};
        co_await wait_seconds(1);
        steps.push_back("after wait");
    }
    Routine child() {
        steps.push_back("child begin");
        co_await next_frame();
        steps.push_back("child end");
    }
    Routine parent() {
        co_await child();
        steps.push_back("parent after child");
    }
    Routine realtime() {
        co_await wait_realtime(0.1f);
        steps.push_back("after real wait");
    }
    Routine throws() {
        co_await next_frame();
        throw std::runtime_error("boom");
    }
    // Takes the handle's address because the handle exists only once start_routine has returned;
    // the body first reads it a frame later.
    Routine stops_itself(RoutineHandle* self) {
        co_await next_frame();
        // Stopping takes hold at the next suspension: the line below still runs, the one after the
        // wait does not.
        stop_routine(*self);
        steps.push_back("went on after stopping itself");
        co_await next_frame();
        steps.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Runner& runner = world.create_object("runner").add_component<Runner>();
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsWaitAndResumesOnTheFirstFrameAfterIt) {
    // 0.105 s lies between frame 9 (0.1 s) and frame 10 (0.111 s), so rounding cannot shift the
    // result.
    runner.start_routine(runner.waits(0.105f));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
    frames(9);  // 0.1 s: not yet
    EXPECT_EQ(runner.steps.size(), 1u);
    frames(1);
    EXPECT_EQ(runner.steps.back(), "after wait");
    EXPECT_EQ(world.routines().running_count(), 0u);
}

TEST_F(RoutineTest, AZeroWaitStillResumesOnlyInTheNextFrame) {
    runner.start_routine(runner.waits(0));
    EXPECT_EQ(runner.steps.size(), 1u);
    frames(1);
    EXPECT_EQ(runner.steps.back(), "after wait");
}

TEST_F(RoutineTest, ScaledWaitsStandStillWhilePausedRealtimeWaitsDoNot) {
    runner.start_routine(runner.waits(0.05f));
    runner.start_routine(runner.realtime());
    world.time().set_time_scale(0);
    frames(30);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin", "after real wait"}));
    world.time().set_time_scale(1);
    frames(6);
    EXPECT_EQ(runner.steps.back(), "after wait");
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectEndsItsRoutinesAndTheirLocals) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        auto& r = world.create_object("doomed").add_component<Runner>();
        bool gone = false;
        r.start_routine(r.guarded(&gone));
        // Two frames are 0.022 s, so the 1 s wait is still pending when the object goes.
        frames(2);
        if (destroy)
            world.destroy(r.game_object());
        else
            r.game_object().set_active(false);
        frames(1);
        EXPECT_TRUE(gone);
        if (!destroy) {
            r.game_object().set_active(true);  // coming back does not restart it
            // 120 frames are 1.33 s, enough for a surviving wait to end and push its line.
            frames(120);
            EXPECT_TRUE(r.steps.empty());
        }
    }
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndBeforeTheOneThatAwaitsIt) {
    runner.start_routine(runner.parent());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"child begin"}));
    frames(1);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndAFailureEndsItWithOneErrorLine) {
    RoutineHandle self = runner.start_routine(runner.stops_itself(&self));
    runner.start_routine(runner.throws());
    frames(3);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"went on after stopping itself"}));
    EXPECT_TRUE(world.log().contains("routine failed: boom"));
    EXPECT_EQ(world.routines().running_count(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNothing) {
    runner.game_object().set_active(false);
    // Calling waits() only makes the routine; its body has not run, so even "begin" is missing.
    RoutineHandle h = runner.start_routine(runner.waits(0));
    EXPECT_FALSE(h);
    EXPECT_TRUE(runner.steps.empty());
    EXPECT_TRUE(world.log().contains("routine not started: runner is not active"));
}
