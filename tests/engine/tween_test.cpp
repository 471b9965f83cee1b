/*
 * Advances tweens by stepping a World in frames of 1/90 s and checks the values they write and the
 * order of their callbacks. Setters and callbacks capture test locals by reference, and the tests
 * read those or the target objects between steps. Values normally move inside world.step; a from()
 * start and a completing kill write at once. Most checks that a tween has ended run a frame or two
 * beyond its length, since summed float frames may fall just short of it. Easing functions and
 * animation curves are checked on their own, without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/world/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 90.0f;

// A component with a colour to fade. Red, green and blue start at different values, so a fade that
// touched them as well as alpha would show.
class Tinted : public Component {
    ENGINE_COMPONENT(Tinted, Component)
    Color color{1.0f, 0.5f, 0.25f, 1.0f};
};

class TweenTest : public ::testing::Test {
protected:
    /// Whole frames covering `seconds`, plus `extra` so that a tween of that length has surely ended.
    void run(float seconds, int extra = 0) {
        // Rounds instead of truncating, so a product just under a whole number does not lose a
        // frame. Halves round up: 0.25 s is 22.5 frames and runs 23, so two such runs make 46
        // frames, not 45.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 90)) + extra; i < n; ++i) world.step(kFrame);
    }
    /// Runs `frames` frames and reads `read` after each.
    std::vector<Vec3> sample(int frames, const std::function<Vec3()>& read) {
        std::vector<Vec3> out;
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            out.push_back(read());
        }
        return out;
    }

    // Declared before `tweens`, which refers into it; members are initialised in this order.
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    TweenManager& tweens = world.tweens();
};

}  // namespace

TEST(Ease, EndsAreExactAndKnownPointsMatch) {
    // Walks the enum by number, so it relies on Linear being the first and OutElastic the last of
    // a gapless range. An ease placed outside that range would not be checked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_EQ(evaluate_ease(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(evaluate_ease(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand from the usual formulas: InOutQuad at 0.25 is 2 * 0.25² = 0.125, and at 0.75
    // it is 1 - 2 * 0.25² = 0.875. InBack dips below zero on its way.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluate_ease(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    // Back and Elastic go past 1 before they settle, so eased values must not be clamped to 0..1.
    EXPECT_GT(evaluate_ease(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(evaluate_ease(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysHeldOutside) {
    AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.evaluate(0.5f), 1.0f);
    // Both ends have flat tangents, which gives 3t² - 2t³. At 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    AnimationCurve smooth = AnimationCurve::ease_in_out(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);  // smoothstep
    EXPECT_FLOAT_EQ(smooth.evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(smooth.evaluate(3.0f), 1.0f);
    // The infinite tangent on the key at 1 makes a step: its value 5 holds until the key at 2, so
    // 1.5 reads 5 and not something between 5 and 7.
    AnimationCurve stepped{{1, 5, 0, INFINITY}, {0, 2, 0, 0}, {2, 7, 0, 0}};  // keys sorted on the way in
    EXPECT_FLOAT_EQ(stepped.keys().front().value, 2.0f);
    EXPECT_FLOAT_EQ(stepped.evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(stepped.end_time(), 2.0f);
    // A curve without keys reads 0 everywhere instead of failing.
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1.0f), 0.0f);
}

TEST_F(TweenTest, CurveEaseIsSampledOverItsLastKeyAndNotClamped) {
    struct Case {
        AnimationCurve curve;
        float at_half;
        float at_end;
    };
    // The tween's progress is stretched over the time of the curve's last key. For the first
    // curve, which ends at 2, halfway means curve time 1 and value 0.5, so 5 of 10. The second
    // ends at 1.5 and so leaves the tween at 15, past its nominal end.
    const Case cases[] = {
        {AnimationCurve::linear(0, 0, 2, 1), 5.0f, 10.0f},  // half the curve's time, half its value
        {AnimationCurve::linear(0, 0, 1, 1.5f), 7.5f, 15.0f},
    };
    for (const Case& c : cases) {
        float value = -1;
        tweens.value(0, 10, 1.0f, [&](float v) { value = v; }).ease(c.curve);
        run(0.5f);
        // One frame moves the value by up to 15/90 = 0.17, so the tolerance allows for being one
        // frame off.
        EXPECT_NEAR(value, c.at_half, 0.2f);
        // The tween must end within this pass: its setter writes to `value`, which goes out of
        // scope with the loop body.
        run(0.5f, 2);
        EXPECT_FLOAT_EQ(value, c.at_end);
    }
}

TEST_F(TweenTest, SameFrameCompletionsRunInCreationOrderAfterTheirFinalValues) {
    GameObject& a = world.create_object("a");
    GameObject& b = world.create_object("b");
    auto& tint = b.add_component<Tinted>();
    Vec2 v{0, 0};
    std::vector<std::string> events;
    std::vector<std::uint64_t> frames;
    // Builds a completion callback that first checks the final value is already in place. `label`
    // and `at_end` are copied, since they are parameters that die when this returns; the rest is
    // the test's own and captured by reference.
    auto done = [&](std::string label, std::function<bool()> at_end) {
        return [&, label, at_end] {
            EXPECT_TRUE(at_end()) << label;
            events.push_back(label + ".complete");
            frames.push_back(world.time().frame_count());
        };
    };
    a.set_position({0.7f, 1.1f, 0});  // where start + (end - start) misses the end by a rounding
    TweenHandle move = tweens.move(a, {0.1f, 3.7f, 0}, 0.5f);
    move.on_complete(done("move", [&] { return a.position() == Vec3{0.1f, 3.7f, 0}; }));
    move.on_update([&] { events.push_back("move.update"); })
        .on_step_complete([&] { events.push_back("move.step"); })
        .on_kill([&] { events.push_back("move.kill"); });
    tweens.scale(b, 2.0f, 0.5f).on_complete(done("scale", [&] { return b.local_scale() == Vec3{2, 2, 2}; }));
    tweens.fade(tint, tint.color, 0.0f, 0.5f).on_complete(done("fade", [&] { return tint.color == Color{1, 0.5f, 0.25f, 0}; }));
    // No target object: the getter and setter work on the local `v`, and the tween is tied to
    // nobody's lifetime.
    tweens
        .to(
            nullptr, [&] { return v; }, [&](Vec2 x) { v = x; }, Vec2{3, 1}, 0.5f)
        .on_complete(done("to", [&] {
            return v == Vec2{3, 1};
        }));

    run(0.5f, 2);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [&](auto f) { return f == frames.front(); }));
    // Earlier entries are the move.update of each running frame, so only the last seven are
    // compared. A tween goes through update, step, complete and kill before the next one in
    // creation order is handled.
    std::vector<std::string> tail(events.end() - 7, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"move.update", "move.step", "move.complete", "move.kill", "scale.complete",
                                              "fade.complete", "to.complete"}));
    EXPECT_EQ(tweens.active_count(), 0u);

    // A finished tween's handle is inert.
    EXPECT_FALSE(move.is_active());
    EXPECT_FALSE(move.is_playing());
    EXPECT_EQ(move.elapsed(), 0.0f);
    bool late = false;
    // Both calls on the dead handle do nothing: the callback is not attached, and the completing
    // kill does not run it.
    move.on_complete([&] { late = true; }).kill(true);
    run(0.1f);
    EXPECT_FALSE(late);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    GameObject& o = world.create_object("o");
    GameObject& r = world.create_object("r");
    TweenHandle h = tweens.move_x(o, 10, 1.0f).ease(Ease::Linear).delay(0.5f);
    tweens.local_move(r, {0, 2, 0}, 0.5f).relative().delay(0.5f);
    // 23 frames are 0.256 s, still inside the delay. Nothing has been written, and elapsed() does
    // not count the delay.
    run(0.25f);
    EXPECT_EQ(o.position().x, 0.0f);
    EXPECT_EQ(h.elapsed(), 0.0f);
    // Moved during the delay, to show that the start is read when the delay ends and not when the
    // tween was made.
    o.set_position({5, 1, 0});
    r.set_local_position({3, 3, 0});
    // 47 frames in all are 0.522 s, so the tween is 0.022 s old: x is about 5 + 5 * 0.022 = 5.11.
    run(0.25f, 1);
    EXPECT_GT(o.position().x, 5.0f);
    EXPECT_LT(o.position().x, 5.2f);
    EXPECT_EQ(o.position().y, 1.0f);  // an axis tween leaves the other axes alone
    run(1.0f, 2);
    EXPECT_EQ(o.position(), (Vec3{10, 1, 0}));
    // The relative offset is added to the start read after the delay: (3, 3, 0) + (0, 2, 0).
    EXPECT_EQ(r.local_position(), (Vec3{3, 5, 0}));
}

TEST_F(TweenTest, ZeroDurationFinishesOnTheFirstUpdate) {
    std::vector<std::string> events;
    tweens.value(0, 3, 0.0f, [&](float v) { events.push_back("step " + std::to_string(static_cast<int>(v))); })
        .on_update([&] { events.push_back("update"); })
        .on_complete([&] { events.push_back("complete"); });
    EXPECT_TRUE(events.empty());
    // The first step writes the end value once, with no write of the start value 0, and completes
    // in the same frame.
    world.step(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"step 3", "update", "complete"}));
    EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // Two Yoyo loops go there and back and end at 0, three end at 1. Incremental adds the whole
    // range with each loop, so three of them end at 3.
    const Case cases[] = {
        {2, LoopType::Restart, 1.0f},
        {2, LoopType::Yoyo, 0.0f},
        {3, LoopType::Yoyo, 1.0f},
        {3, LoopType::Incremental, 3.0f},
    };
    for (const Case& c : cases) {
        std::vector<float> values;
        int steps = 0;
        bool completed = false;
        tweens.value(0, 1, 0.2f, [&](float v) { values.push_back(v); })
            .ease(Ease::Linear)
            .loops(c.loops, c.type)
            .on_step_complete([&] { ++steps; })
            .on_complete([&] { completed = true; });
        run(1.0f);
        EXPECT_TRUE(completed);
        EXPECT_EQ(steps, c.loops);
        EXPECT_FLOAT_EQ(values.back(), c.end) << c.loops << " loops of type " << static_cast<int>(c.type);
        bool snapped_back = false;
        // Only Restart drops by more than half the range between two frames. A Yoyo on its way
        // back moves 1/18, about 0.06, per frame.
        for (std::size_t i = 1; i < values.size(); ++i) snapped_back |= values[i] < values[i - 1] - 0.5f;
        EXPECT_EQ(snapped_back, c.type == LoopType::Restart);
    }

    int steps = 0;
    bool completed = false;
    TweenHandle forever = tweens.value(0, 1, 0.2f, [](float) {}).loops(-1).on_step_complete([&] { ++steps; }).on_complete([&] {
        completed = true;
    });
    // 91 frames at 18 a loop are five loops and one frame. The extra frame makes sure the fifth
    // end is crossed, and the sixth is far off.
    run(1.0f, 1);
    EXPECT_TRUE(forever.is_active());
    EXPECT_FALSE(completed);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(forever.completed_loops(), 5);
}

TEST_F(TweenTest, FromSetsTheStartAtOnce) {
    GameObject& o = world.create_object("o");
    o.set_position({1, 1, 0});
    GameObject& s = world.create_object("s");
    auto& tint = s.add_component<Tinted>();

    // Without an argument the ends are swapped: the object jumps to (5, 5, 0) and travels back to
    // (1, 1, 0), where it stood.
    tweens.move(o, {5, 5, 0}, 0.5f).from();
    tweens.scale(s, 2.0f, 0.5f).from(0.0f);  // a float start for all three axes
    // The delay holds back the movement but not the start value: alpha is 0 as soon as the tween
    // is made.
    tweens.fade(tint, tint.color, 0.5f, 0.5f).from(0.0f).delay(0.2f);
    EXPECT_EQ(o.position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(s.local_scale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(tint.color.a, 0.0f);
    run(0.1f);
    tint.color.a = 0.9f;  // a from() start is not read again at startup
    // Takes the fade 0.02 s past its delay, when alpha is still close to 0. Had the 0.9 been read
    // as a new start, it would be near 0.9.
    run(0.1f, 2);
    EXPECT_LT(tint.color.a, 0.1f);
    run(0.5f, 2);
    EXPECT_EQ(o.position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(s.local_scale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(tint.color, (Color{1.0f, 0.5f, 0.25f, 0.5f}));
}

TEST_F(TweenTest, ShakeAndPunchReturnToTheStartWithinTheirStrength) {
    GameObject& o = world.create_object("o");
    // Off zero on every axis, so a return to zero is not mistaken for a return to the start.
    const Vec3 start{2, -1, 0.5f};
    // Samples after every frame and subtracts the start, which leaves the displacement the effect
    // added.
    auto offsets = [&](int frames, std::function<Vec3()> read) {
        std::vector<Vec3> out = sample(frames, read);
        for (Vec3& v : out) v -= start;
        return out;
    };
    auto max_length = [](const std::vector<Vec3>& vs) {
        float m = 0;
        for (Vec3 v : vs) m = std::max(m, v.length());
        return m;
    };

    o.set_local_position(start);
    tweens.shake_position(o, 0.5f, 0.3f);
    // 47 frames are 0.522 s, so the 0.5 s shake has ended by the last sample and must have put the
    // exact start back.
    std::vector<Vec3> shake = offsets(47, [&] { return o.local_position(); });
    EXPECT_LE(max_length(shake), 0.3f + 1e-5f);
    // The lower bound keeps the test from passing on a shake that hardly moves.
    EXPECT_GT(max_length(shake), 0.1f);
    EXPECT_EQ(o.local_position(), start);

    // An axis of strength 0 never moves; the others swing with the whole strength.
    tweens.shake_position(o, 0.5f, Vec3{0.5f, 0, 0});
    float widest = 0;
    for (Vec3 v : offsets(47, [&] { return o.local_position(); })) {
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
        widest = std::max(widest, std::fabs(v.x));
    }
    EXPECT_LE(widest, 0.5f + 1e-5f);
    EXPECT_GT(widest, 0.45f);
    EXPECT_EQ(o.local_position(), start);

    o.set_local_euler_angles(start);
    tweens.shake_rotation(o, 0.5f, Vec3{0, 0, 20});
    for (Vec3 v : offsets(47, [&] { return o.local_euler_angles(); })) {
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_LE(std::fabs(v.z), 20.0f + 1e-4f);
    }
    EXPECT_EQ(o.local_euler_angles(), start);

    struct Punch {
        float elasticity;
        float lowest;  // along the punch, as a share of its length
    };
    // Its length is 0.283. Each sample is projected on this direction, and the remainder sideways
    // must be nothing.
    const Vec3 punch{0.2f, 0.2f, 0};
    const Vec3 along = punch.normalized();
    // With elasticity 1 the scale swings back behind its start by up to two thirds of the punch,
    // here 0.189. With 0 it never goes behind it.
    for (Punch p : {Punch{1.0f, -2.0f / 3.0f}, Punch{0.0f, 0.0f}}) {
        o.set_local_scale(start);
        tweens.punch_scale(o, punch, 0.3f, 10, p.elasticity);
        float lowest = 0, highest = 0;
        for (Vec3 v : offsets(29, [&] { return o.local_scale(); })) {
            lowest = std::min(lowest, v.dot(along));
            highest = std::max(highest, v.dot(along));
            EXPECT_NEAR((v - along * v.dot(along)).length(), 0.0f, 1e-5f);  // only along the punch
        }
        EXPECT_NEAR(highest, punch.length(), 0.01f);
        EXPECT_GE(lowest, p.lowest * punch.length() - 1e-5f);
        // Samples come once a frame and may miss the lowest point, so reaching 80% of it is
        // enough: 0.151 here. For elasticity 0 both bounds close in on zero.
        EXPECT_LE(lowest, p.lowest * punch.length() * 0.8f + 1e-5f);
        EXPECT_EQ(o.local_scale(), start);
    }
    // A shake of no length hands back an inactive handle instead of a running tween.
    EXPECT_FALSE(tweens.shake_position(o, 0.0f).is_active());
}

TEST_F(TweenTest, JumpEndsOnTheTargetAndPeaksNearItsHeight) {
    struct Case {
        int jumps;
        Vec3 end;
    };
    for (Case c : {Case{1, {4, 0, 0}}, Case{2, {4, 1, 0}}}) {
        GameObject& o = world.create_object("o");
        tweens.jump(o, c.end, 2.0f, c.jumps, 1.0f);
        std::vector<Vec3> path = sample(92, [&] { return o.position(); });
        int peaks = 0;
        float highest = 0;
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            // Strictly higher than the sample before but only not lower than the one after, so a
            // top that falls between two equal samples counts once.
            if (path[i].y > path[i - 1].y && path[i].y >= path[i + 1].y) ++peaks;
            highest = std::max(highest, path[i].y);
        }
        EXPECT_EQ(peaks, c.jumps);
        // The tolerance grows by the end's height, because a jump that finishes 1 higher may also
        // peak that much higher.
        EXPECT_NEAR(highest, 2.0f, 0.1f + c.end.y);
        EXPECT_EQ(o.position(), c.end);
    }
}

TEST_F(TweenTest, PathEndsOnTheLastPointAndKeepsItsSpeed) {
    GameObject& o = world.create_object("o");
    tweens.path(o, {{1, 1, 0}, {2, 0, 0}}, 1.0f, PathType::CatmullRom);
    std::vector<Vec3> curve = sample(92, [&] { return o.position(); });
    float nearest = 10;
    // Samples rarely fall on the waypoint itself, so the closest one is measured.
    for (Vec3 p : curve) nearest = std::min(nearest, (p - Vec3{1, 1, 0}).length());
    EXPECT_LT(nearest, 0.05f);
    // The start's phantom neighbour is the next waypoint, which leaves the start without a
    // tangent: the curve sets off at atan(6/4), not straight at (1, 1) as a mirrored end would.
    EXPECT_NEAR(std::atan2(curve[0].y, curve[0].x) * kRadToDeg, 56.3f, 2.0f);
    EXPECT_EQ(o.position(), (Vec3{2, 0, 0}));

    // Straight lines at constant speed: halfway along the length is the corner.
    GameObject& l = world.create_object("l");
    l.set_local_position({0, 0, 0});
    // The first waypoint is where the object already stands, which makes a piece of no length. The
    // other two pieces are 1 long each, so half the time reaches (1, 0, 0).
    tweens.local_path(l, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1.0f).ease(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR((l.local_position() - Vec3{1, 0, 0}).length(), 0.0f, 0.03f);
    run(0.5f, 2);
    EXPECT_EQ(l.local_position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, RotateTakesTheShortWay) {
    struct Case {
        float from, to;
        float long_low, long_high;  // the long way round, never visited
    };
    // From 350 to 10 the short way is 20 degrees up through 360. From 10 to 200 it is 170 down
    // through 0 rather than 190 up. From -30 to 30 it passes 0, and the start lies outside the
    // forbidden range whether it reads as -30 or 330.
    for (Case c : {Case{350, 10, 10, 350}, Case{10, 200, 10, 200}, Case{-30, 30, 30, 330}}) {
        GameObject& o = world.create_object("o");
        o.set_local_euler_angles({0, 0, c.from});
        tweens.local_rotate(o, {0, 0, c.to}, 0.5f);
        for (Vec3 e : sample(47, [&] { return o.local_euler_angles(); })) {
            EXPECT_FALSE(e.z > c.long_low + 0.01f && e.z < c.long_high - 0.01f) << c.from << " to " << c.to << " went by " << e.z;
        }
        EXPECT_FLOAT_EQ(o.local_euler_angles().z, c.to);
    }
    // Relative turns are taken whole.
    GameObject& spinner = world.create_object("spinner");
    // Taken as an absolute target, 360 would equal the start and the short way would not turn at
    // all. As a relative turn it is at about 184 degrees after 23 frames, and the finished turn
    // reads 0.
    tweens.rotate(spinner, {0, 0, 360}, 0.5f).relative().ease(Ease::Linear);
    run(0.25f);
    EXPECT_NEAR(spinner.euler_angles().z, 180.0f, 10.0f);
    run(0.25f, 2);
    EXPECT_FLOAT_EQ(spinner.euler_angles().z, 0.0f);
}

TEST_F(TweenTest, PauseByTargetMatchesThatObjectOnly) {
    GameObject& o = world.create_object("o");
    auto& tint = o.add_component<Tinted>();
    tweens.move(o, {3, 0, 0}, 1.0f);
    // Targets the component and not the object that carries it, so pausing by `o` leaves this
    // tween running and the count below is 1.
    TweenHandle fade = tweens.fade(tint, tint.color, 0.0f, 1.0f);
    float hud = 0;
    tweens.value(0, 1, 1.0f, [&](float v) { hud = v; }).id("hud");

    EXPECT_EQ(tweens.pause(o), 1);
    EXPECT_EQ(tweens.pause(o), 0);  // already paused
    EXPECT_EQ(tweens.pause("hud"), 1);
    run(0.3f);
    EXPECT_EQ(o.position().x, 0.0f);
    EXPECT_EQ(hud, 0.0f);
    EXPECT_LT(tint.color.a, 1.0f);
    EXPECT_TRUE(fade.is_playing());
    EXPECT_TRUE(tweens.is_tweening(o));  // paused, still there

    EXPECT_EQ(tweens.play(o), 1);
    EXPECT_EQ(tweens.play("hud"), 1);
    // The paused tweens have not moved yet, so they need their whole second from here.
    run(1.0f, 2);
    EXPECT_EQ(o.position().x, 3.0f);
    EXPECT_EQ(hud, 1.0f);
    EXPECT_FALSE(tweens.is_tweening(o));
}

TEST_F(TweenTest, KilledWithItsTargetWithoutCompleting) {
    GameObject& o = world.create_object("o");
    auto& tint = world.create_object("t").add_component<Tinted>();
    auto& owner = world.create_object("owner").add_component<Tinted>();
    std::vector<std::string> events;
    // The handle is passed by value but refers to the same tween. `label` is copied into the
    // callbacks, as they run long after this returns.
    auto watch = [&](TweenHandle h, std::string label) {
        h.on_complete([&events, label] { events.push_back(label + ".complete"); });
        h.on_kill([&events, label] { events.push_back(label + ".kill"); });
        return h;
    };
    TweenHandle move = watch(tweens.move(o, {3, 0, 0}, 1.0f), "move");
    watch(tweens.fade(tint, tint.color, 0.0f, 1.0f), "fade");
    // Writes to nothing of the owner's, yet target() ties it to the owner's life. "free" has no
    // target and outlives all three.
    watch(tweens.value(0, 1, 0.5f, [](float) {}).target(owner), "owned");
    watch(tweens.value(0, 1, 0.5f, [](float) {}), "free");

    run(0.2f);
    world.destroy(o);
    // Destroys the component alone, while the next line destroys a whole object. Either way the
    // tween is killed without completing.
    world.destroy(tint);
    world.destroy(owner.game_object());
    EXPECT_TRUE(move.is_active());  // destroys wait for the end of the frame
    world.step(kFrame);
    EXPECT_FALSE(move.is_active());
    world.step(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"move.kill", "fade.kill", "owned.kill"}));
    // By now "free" has run 0.72 s of its 0.5 s, so it ends in the normal order: complete, then
    // kill.
    run(0.5f);
    EXPECT_EQ(events.back(), "free.kill");
    EXPECT_EQ(events[events.size() - 2], "free.complete");
}

TEST_F(TweenTest, AThrowingSetterKillsItsTweenAThrowingCallbackIsOnlyLogged) {
    bool completed = false, killed = false;
    int setter_calls = 0;
    auto setter = [&](float) {
        // The third write throws. The count is still 3 after 47 frames, so the tween was dropped
        // in that frame and not tried again.
        if (++setter_calls == 3) throw std::runtime_error("gone");
    };
    tweens
        .to(
            nullptr, [] { return 0.0f; }, setter, 1.0f, 0.5f)
        .on_complete([&] { completed = true; })
        .on_kill([&] { killed = true; });
    float last = 0;
    // Throws after every update, yet the value reaches 1: an error in a callback is logged and the
    // tween goes on.
    tweens.value(0, 1, 0.2f, [&](float v) { last = v; }).on_update([] { throw std::runtime_error("oops"); });
    run(0.5f, 2);
    EXPECT_EQ(setter_calls, 3);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_EQ(last, 1.0f);  // the failing callback did not stop its tween
    EXPECT_TRUE(world.log().contains("tween killed: its value could not be written: gone"));
    EXPECT_TRUE(world.log().contains("tween callback failed: oops"));
}

TEST_F(TweenTest, TimeScaleZeroFreezesUnlessTimeScaleIsIgnored) {
    GameObject& scaled = world.create_object("scaled");
    GameObject& real = world.create_object("real");
    bool real_call = false, scaled_call = false;
    tweens.move_x(scaled, 1, 0.5f);
    tweens.move_x(real, 1, 0.5f).ignore_time_scale();
    // A delayed call runs on real time by default. Passing false, as below, puts it on the scaled
    // clock, so it waits out the pause.
    tweens.delayed_call(0.2f, [&] { real_call = true; });
    tweens.delayed_call(
        0.2f, [&] { scaled_call = true; }, false);

    world.time().set_time_scale(0);
    run(0.6f);
    EXPECT_EQ(real.position().x, 1.0f);
    EXPECT_TRUE(real_call);
    EXPECT_FALSE(scaled_call);
    EXPECT_EQ(scaled.position().x, 0.0f);

    // Frozen before its startup, so it starts from where the object is when time resumes.
    scaled.set_position({0.5f, 0, 0});
    world.time().set_time_scale(1);
    world.step(kFrame);
    EXPECT_GT(scaled.position().x, 0.5f);
    EXPECT_LT(scaled.position().x, 0.6f);
    // The scaled clock has only just begun to move, so both the move and the 0.2 s call need their
    // full time here.
    run(0.5f, 2);
    EXPECT_EQ(scaled.position().x, 1.0f);
    EXPECT_TRUE(scaled_call);
}

TEST_F(TweenTest, CompletionMayDestroyItsTargetAndStartAnotherTween) {
    GameObject& a = world.create_object("a");
    GameObject& b = world.create_object("b");
    Ref<GameObject> a_ref(a);
    TweenHandle next;
    bool moved = false, scale_completed = false, scale_killed = false;
    tweens.move(a, {1, 0, 0}, 0.2f).on_complete([&] {
        moved = true;
        // Destroys the target of this very tween and of the longer scale below while the manager
        // is still advancing.
        world.destroy(a);
        next = tweens.move(b, {3, 0, 0}, 0.2f);
    });
    tweens.scale(a, 3.0f, 1.0f).on_complete([&] { scale_completed = true; }).on_kill([&] { scale_killed = true; });

    // Stops in the very frame the move completes, so `next` can be seen before its first update.
    // It takes about 18 frames; the limit of 30 keeps a failure from looping on.
    for (int i = 0; i < 30 && !moved; ++i) world.step(kFrame);
    ASSERT_TRUE(next.is_active());
    // The destroy asked for in the callback has taken effect by the end of the same step.
    EXPECT_FALSE(a_ref);
    EXPECT_EQ(next.elapsed(), 0.0f);  // made during the advance: first updated in the next one
    EXPECT_EQ(b.position().x, 0.0f);
    world.step(kFrame);
    EXPECT_TRUE(scale_killed);
    EXPECT_FALSE(scale_completed);
    EXPECT_GT(b.position().x, 0.0f);
    run(0.2f, 2);
    EXPECT_EQ(b.position().x, 3.0f);
}

TEST_F(TweenTest, CallbacksMayKillTweensMidAdvance) {
    GameObject& o = world.create_object("o");
    std::vector<std::string> events;
    // Made first, so its completion runs before the second tween is handled in the frame where
    // both are due. The second therefore gets its kill and no completion.
    tweens.value(0, 1, 0.2f, [](float) {}).on_complete([&] {
        events.push_back("first.complete");
        EXPECT_EQ(tweens.kill_all(), 3);  // itself too: it is active until its completion is over
    });
    tweens.move(o, {1, 0, 0}, 0.2f).on_complete([&] { events.push_back("second.complete"); }).on_kill([&] {
        events.push_back("second.kill");
    });
    tweens.value(0, 1, 0.2f, [](float) {}).loops(-1).on_kill([&] { events.push_back("third.kill"); });
    run(0.2f, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"first.complete", "second.kill", "third.kill"}));
    EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTest, KillCompletesOnlyWhenAsked) {
    GameObject& o = world.create_object("o");
    int completed = 0, killed = 0;
    // Attaches the same two counters to each tween, so the totals at the end cover all three.
    auto count = [&](TweenHandle h) {
        h.on_complete([&] { ++completed; }).on_kill([&] { ++killed; });
        return h;
    };
    TweenHandle stop = count(tweens.move_y(o, 2, 1.0f));
    run(0.3f);
    // Kept to show that the killed tween leaves its target where it was and writes nothing more.
    const float y = o.position().y;
    stop.kill();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    run(0.1f);
    EXPECT_EQ(o.position().y, y);

    // Completing a tween that never started reads its start first.
    count(tweens.move_x(o, 5, 1.0f).delay(2.0f));
    count(tweens.local_rotate(o, {0, 0, 90}, 1.0f).loops(-1));  // loops forever: cannot complete
    // Counts both tweens as killed, but only the move completes: it skips its delay and jumps to x
    // = 5, leaving y alone. With the earlier stop that makes one completion and three kills.
    EXPECT_EQ(tweens.kill(o, true), 2);
    EXPECT_EQ(o.position(), (Vec3{5, y, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 3);
    EXPECT_EQ(tweens.active_count(), 0u);
}
