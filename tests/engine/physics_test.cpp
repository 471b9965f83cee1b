/*
 * Builds small worlds of circles and boxes, steps them and checks which trigger contacts the
 * physics reports and which colliders its queries find. The circle() and box() helpers give an
 * object one collider and a Listener; listeners append lines to the global g_heard, and frame()
 * clears that list, steps the world once and returns what was heard. Because one list serves them
 * together, the order of callbacks across objects is checked too. Callbacks raised between two
 * frame() calls are lost unless a test reads g_heard itself. Query tests ask the physics directly,
 * without a step in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/world/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 90.f;

// Shared by the listeners of whatever world is running, so it shows the order between two objects'
// callbacks. It outlives a test, which is why SetUp() and frame() both empty it.
std::vector<std::string> g_heard;

/// Writes "object.enter other" and the like for every contact its object hears.
class Listener : public Component {
    ENGINE_COMPONENT(Listener, Component)
    std::function<void(Listener&, Collider2D&)> on_enter;

    // The line is written before the hook runs, so a hook that destroys or deactivates the object
    // gets its exits listed after this enter.
    void on_trigger_enter(Collider2D& other) override {
        hear("enter", other);
        if (on_enter) on_enter(*this, other);
    }
    void on_trigger_stay(Collider2D& other) override { hear("stay", other); }
    void on_trigger_exit(Collider2D& other) override { hear("exit", other); }
    void hear(const char* what, Collider2D& other) {
        g_heard.push_back(game_object().name() + "." + what + " " + other.game_object().name());
    }
};

using Heard = std::vector<std::string>;

World::Options quiet() { return {.seed = 1, .data_dir = "", .echo_log = false}; }

// The object is live before its radius and trigger flag are set, so the tests count on physics
// reading these fields at the step or query, not when the collider is added. The world owns the
// collider; the reference is good until the object is destroyed.
CircleCollider2D& circle(World& w, std::string name, Vec3 at, float radius, bool trigger = false) {
    GameObject& o = w.create_object(std::move(name));
    o.set_position(at);
    auto& c = o.add_component<CircleCollider2D>();
    c.radius = radius;
    c.is_trigger = trigger;
    o.add_component<Listener>();
    return c;
}

BoxCollider2D& box(World& w, std::string name, Vec3 at, Vec2 size, bool trigger = false) {
    GameObject& o = w.create_object(std::move(name));
    o.set_position(at);
    auto& c = o.add_component<BoxCollider2D>();
    c.size = size;
    c.is_trigger = trigger;
    o.add_component<Listener>();
    return c;
}

/// What the contacts said during one frame.
Heard frame(World& w) {
    // Clearing comes first, so exits raised by a change made since the last frame are dropped
    // here. The list is returned as a copy, which lets a test keep many frames side by side.
    g_heard.clear();
    w.step(kFrame);
    return g_heard;
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { g_heard.clear(); }
    World world{quiet()};
};

}  // namespace

TEST_F(PhysicsTest, TriggerPassingThroughAColliderBeginsStaysAndEnds) {
    box(world, "wall", {0, 0, 0}, {1, 3});
    auto& bullet = circle(world, "bullet", {-3, 0, 0}, 0.5f, true);
    // It spans y from 1 to 2 and the wall reaches up to 1.5, so they do overlap; the bullet, no
    // higher than 0.5, passes below it. A line naming "plain" would thus mean that two solid
    // colliders had been reported to each other.
    box(world, "plain", {0, 1.5f, 0}, {1, 1});                          // overlaps the wall, but neither is a trigger
    // The bullet already has an enabled listener from circle(). If this second one heard anything,
    // the bullet's lines would come twice and the exact comparisons below would fail.
    bullet.game_object().add_component<Listener>().set_enabled(false);  // disabled: hears nothing

    Heard stays_of_both{"wall.stay bullet", "bullet.stay wall"};
    std::vector<Heard> frames;
    for (int k = 0; k <= 12; ++k) {
        // The wall's half width and the bullet's radius are both 0.5, so they touch while |x| is
        // at most 1. Step 4 puts the bullet at -3 + 2 = -1, step 8 at 1 and step 9 at 1.5: the
        // enter falls on frame 4, the exit on frame 9, and edges that just meet count as contact.
        bullet.game_object().set_position({-3 + 0.5f * k, 0, 0});  // touching from x = -1 to 1
        frames.push_back(frame(world));
    }
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(frames[k].empty()) << k;
    EXPECT_EQ(frames[4], (Heard{"wall.enter bullet", "bullet.enter wall"}));  // the wall was enabled first
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(frames[k], stays_of_both) << k;
    EXPECT_EQ(frames[9], (Heard{"wall.exit bullet", "bullet.exit wall"}));
    for (int k = 10; k <= 12; ++k) EXPECT_TRUE(frames[k].empty()) << k;
    EXPECT_EQ(world.physics().contact_count(), 0u);
}

TEST_F(PhysicsTest, LeavingPhysicsInContactEndsTheContactOnce) {
    const Heard ends{"crate.exit ghost", "ghost.exit crate"};
    // A destroy waits for the frame's end, so the contact still stays that frame.
    const Heard stay_then_end{"crate.stay ghost", "ghost.stay crate", "crate.exit ghost", "ghost.exit crate"};
    // Each way out is a function run between two frames on a contact that has already begun,
    // paired with what must be heard from that call up to the end of the next step.
    struct Case {
        const char* how;
        std::function<void(World&, Collider2D& trigger)> leave;
        Heard heard;
    };
    const Case cases[] = {
        {"disable the collider", [](World&, Collider2D& t) { t.set_enabled(false); }, ends},
        {"deactivate its object", [](World&, Collider2D& t) { t.game_object().set_active(false); }, ends},
        {"deactivate its parent", [](World&, Collider2D& t) { t.game_object().parent()->set_active(false); }, ends},
        {"destroy its object", [](World& w, Collider2D& t) { w.destroy(t.game_object()); }, stay_then_end},
        {"destroy the collider", [](World& w, Collider2D& t) { w.destroy(t); }, stay_then_end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A world of its own for each case, since leaving changes or destroys the objects the next
        // case would need.
        World w(quiet());
        GameObject& holder = w.create_object("holder");
        box(w, "crate", {0, 0, 0}, {1, 1});
        auto& ghost = circle(w, "ghost", {0.2f, 0, 0}, 0.5f, true);
        ghost.game_object().set_parent(&holder);
        ASSERT_EQ(frame(w), (Heard{"crate.enter ghost", "ghost.enter crate"}));

        // Not frame() here: it clears the list after the change, and exits raised at once by
        // disabling or deactivating would be lost. Clearing before leave() and stepping by hand
        // catches both those and the ones raised in the step.
        g_heard.clear();
        c.leave(w, ghost);
        w.step(kFrame);
        EXPECT_EQ(g_heard, c.heard);
        // A further frame must be silent, which shows that the exit is not repeated and that no
        // half of the pair lingers.
        EXPECT_TRUE(frame(w).empty());
        EXPECT_EQ(w.physics().contact_count(), 0u);
    }
}

TEST_F(PhysicsTest, ReenabledColliderBeginsAgain) {
    box(world, "crate", {0, 0, 0}, {1, 1});
    auto& ghost = circle(world, "ghost", {0, 0, 0}, 0.5f, true);
    frame(world);
    // Both calls fall between two steps, with nothing moved. The contact must still be forgotten,
    // so the next frame brings an enter and not a stay; the exit from disabling was heard before
    // frame() cleared the list.
    ghost.set_enabled(false);
    ghost.set_enabled(true);
    EXPECT_EQ(frame(world), (Heard{"crate.enter ghost", "ghost.enter crate"}));
}

TEST_F(PhysicsTest, OverlapCirclePicksTheLowestDepthAndTheFirstEnabledOnTies) {
    auto& far = circle(world, "far", {0, 0, 2}, 1);
    // near_a and near_b share depth -1 and both cover the origin, so depth alone cannot choose
    // between them. far lies at 2 and is the answer only when the depth range leaves those two
    // out.
    auto& near_a = circle(world, "near_a", {0.5f, 0, -1}, 1);
    auto& near_b = box(world, "near_b", {-0.5f, 0, -1}, {1, 1});
    GameObject& shelf = world.create_object("shelf");
    shelf.set_position({5, 5, 1});
    auto& on_shelf = circle(world, "on_shelf", {5, 5, 0}, 1);
    on_shelf.game_object().set_parent(&shelf);
    // Set after the parent, so it counts from the shelf: 1 + 0.5 = 1.5. The query with both depth
    // bounds at 1.5 below finds it only if the world depth is compared, not the local 0.5.
    on_shelf.game_object().set_local_position({0, 0, 0.5f});  // world z 1.5

    Physics2D& physics = world.physics();
    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f), &near_a);
    EXPECT_EQ(physics.overlap_point({0, 0}), &near_a);
    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f, kAllLayers, 0), &far);
    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f, kAllLayers, -5, -1), &near_a);  // bounds are inclusive
    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f, kAllLayers, 3), nullptr);
    EXPECT_EQ(physics.overlap_circle({20, 0}, 0.1f), nullptr);
    EXPECT_TRUE(physics.overlap_circle_all({20, 0}, 0.1f).empty());
    EXPECT_EQ(physics.overlap_circle_all({0, 0}, 0.1f), (std::vector<Collider2D*>{&near_a, &near_b, &far}));
    EXPECT_EQ(physics.overlap_circle({5, 5}, 0.1f, kAllLayers, 1.5f, 1.5f), &on_shelf);

    // Registration order, not creation order, breaks the tie: near_a re-enabled comes last.
    near_a.set_enabled(false);
    near_a.set_enabled(true);
    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f), &near_b);
    EXPECT_EQ(physics.overlap_circle_all({0, 0}, 0.1f), (std::vector<Collider2D*>{&near_b, &near_a, &far}));
}

TEST_F(PhysicsTest, LayerMasksFilterQueries) {
    auto& button = circle(world, "button", {0, 0, 0}, 1);
    auto& coin = circle(world, "coin", {0, 0, -1}, 1);
    // The lowest depth of the three and no layer set, so it wins whenever the mask lets it
    // through. Each masked query below has to pass over it to reach its answer.
    auto& floor = circle(world, "floor", {0, 0, -2}, 1);
    button.game_object().set_layer("equip");
    coin.game_object().set_layer("coin");
    Layers& layers = world.layers();
    Physics2D& physics = world.physics();

    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f, layers.mask({"equip"})), &button);
    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f, 1u << layers.id("coin")), &coin);
    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f), &floor);
    EXPECT_EQ(physics.overlap_circle_all({0, 0}, 0.1f, layers.mask({"equip", "coin"})),
              (std::vector<Collider2D*>{&coin, &button}));
    // An empty mask matches no layer, not even the one an object has when none was set.
    EXPECT_EQ(physics.overlap_circle({0, 0}, 0.1f, 0), nullptr);
}

TEST_F(PhysicsTest, ShapesFollowRotationScaleAndOffset) {
    struct Case {
        const char* what;
        Vec2 centre;
        float radius;
        bool hit;
    };
    // A long thin box turned 45 degrees: it covers the diagonal, not the x axis.
    auto& plank = box(world, "plank", {0, 0, 0}, {2, 0.5f});
    // A point on the diagonal such as (0.6, 0.6) is 0.85 from the centre, within the half length
    // of 1, while (0.8, 0.8) is 1.13 away and misses. The circle at (0.9, 0.5) has its centre 0.28
    // off the long axis, just 0.03 beyond the half width of 0.25, so its radius of 0.3 reaches.
    plank.game_object().set_euler_angles({0, 0, 45});
    // A circle stretched threefold along y grows to radius 1.5 every way.
    auto& ball = circle(world, "ball", {10, 0, 0}, 0.5f);
    ball.game_object().set_local_scale({1, 3, 1});
    // An offset box under a scaled, turned parent: the offset turns and scales with it.
    GameObject& arm = world.create_object("arm");
    arm.set_position({20, 0, 0});
    arm.set_euler_angles({0, 0, 90});
    arm.set_local_scale(2);
    auto& hand = box(world, "hand", {20, 0, 0}, {0.5f, 0.5f});
    // Parent first, then local position zero: the hand sits exactly on the arm and its distance
    // from there comes from the offset alone. That offset of 1 is doubled by the scale and turned
    // from x to y.
    hand.game_object().set_parent(&arm, false);
    hand.game_object().set_local_position({0, 0, 0});
    hand.offset = {1, 0};  // lands at (20, 2), half size 0.5

    const Case cases[] = {
        {"plank along its length", {0.6f, 0.6f}, 0, true},  {"plank across its width", {0.6f, -0.6f}, 0, false},
        {"plank past its end", {0.8f, 0.8f}, 0, false},     {"plank where it would lie unturned", {0.9f, 0}, 0.3f, false},
        {"plank's long side", {0.9f, 0.5f}, 0.3f, true},    {"ball along the stretched axis", {10, 1.4f}, 0, true},
        {"ball along the other axis", {11.4f, 0}, 0, true}, {"ball beyond", {10, 1.6f}, 0, false},
        {"hand at its offset", {20, 2.4f}, 0, true},        {"hand where it would lie unturned", {22, 0}, 0, false},
        {"hand at the parent", {20, 0}, 0.4f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(world.physics().overlap_circle(c.centre, c.radius) != nullptr, c.hit) << c.what;
    // The cases above only ask whether something was hit; this one pins down which collider it
    // was.
    EXPECT_EQ(world.physics().overlap_point({0.6f, 0.6f}), &plank);
}

// A circle moved along a segment touches whatever lies within its reach of the way, ends or not:
// what a finger's quick sweep passes over between two frames.
TEST_F(PhysicsTest, ACapsuleFindsWhatLiesAlongItsWay) {
    struct Case {
        const char* what;
        Vec2 from, to;
        float radius;
        std::vector<std::string> hit;
    };
    circle(world, "coin", {0, 0, 0}, 0.2f);
    box(world, "tray", {10, 0, 0}, {1, 1});
    auto& plank = box(world, "plank", {20, 0, 0}, {4, 0.2f});
    plank.game_object().set_euler_angles({0, 0, 45});
    // Reach is the moving radius plus the shape's own. For the coin that is 0.4 + 0.2 = 0.6, so a
    // way 0.5 above it hits and one at 0.7 misses. The tray's corner is at (9.5, 0.5): the way
    // ending at (9.4, 0.6) stops 0.14 short of it, within 0.2, and the one ending at (9.2, 0.8)
    // stops 0.42 short, beyond 0.1.
    const Case cases[] = {
        {"a coin between the ends", {-5, 0.5f}, {5, 0.5f}, 0.4f, {"coin"}},
        {"a coin out of reach of the way", {-5, 0.7f}, {5, 0.7f}, 0.4f, {}},
        {"a coin beyond the end", {-5, 0}, {-0.7f, 0}, 0.4f, {}},
        {"a coin within reach of the end", {-5, 0}, {-0.5f, 0}, 0.4f, {"coin"}},
        {"a coin and a box crossed, no end inside", {-5, 0}, {15, 0}, 0, {"coin", "tray"}},
        {"a box's corner in reach", {9, 1.6f}, {9.4f, 0.6f}, 0.2f, {"tray"}},
        {"a box's corner out of reach", {8, 1.6f}, {9.2f, 0.8f}, 0.1f, {}},
        {"a turned plank crossed where an unturned one is not", {21, 0.8f}, {21, 1.2f}, 0, {"plank"}},
        {"beside a turned plank, inside its unturned place", {18.5f, -0.5f}, {18.5f, 0.5f}, 0, {}},
        {"no length: a circle", {0.5f, 0}, {0.5f, 0}, 0.4f, {"coin"}},
    };
    for (const Case& c : cases) {
        // Names are compared in the order the query gives them, so "coin" before "tray" is part of
        // the check, and a failure prints words instead of addresses.
        std::vector<std::string> names;
        for (Collider2D* hit : world.physics().overlap_capsule_all(c.from, c.to, c.radius))
            names.push_back(hit->game_object().name());
        EXPECT_EQ(names, c.hit) << c.what;
    }
}

TEST_F(PhysicsTest, TurnedBoxesTouchOnlyWhenTheirShapesDo) {
    // The diamond's bounds overlap the square's from the start; the shapes meet only later.
    auto& diamond = box(world, "diamond", {0, 0, 0}, {1, 1}, true);
    // Turned, the diamond covers |x| + |y| up to 0.707. The square's nearest corner starts at
    // (0.7, 0.2), a sum of 0.9, so the shapes are apart although x = 0.7 lies within the diamond's
    // bounds. Moved, the corner is at (0.5, 0) and inside.
    diamond.game_object().set_euler_angles({0, 0, 45});
    auto& square = box(world, "square", {1.2f, 0.7f, 0}, {1, 1});
    EXPECT_TRUE(frame(world).empty());
    square.game_object().set_position({1.0f, 0.5f, 0});
    EXPECT_EQ(frame(world), (Heard{"diamond.enter square", "square.enter diamond"}));
}

TEST_F(PhysicsTest, CallbackThatRemovesItsOwnObject) {
    struct Case {
        const char* how;
        std::function<void(Listener&)> leave;
        Heard first_frame;
        Heard second_frame;
    };
    const Case cases[] = {
        // Destroying waits for the frame's end: both contacts begin, then both end there.
        {"destroy",
         [](Listener& l) { l.world().destroy(l.game_object()); },
         {"left.enter ghost", "ghost.enter left", "ghost.enter right", "right.enter ghost", "left.exit ghost", "ghost.exit left",
          "ghost.exit right", "right.exit ghost"},
         {}},
        // Deactivating ends the contacts at once; the one not yet begun is never heard.
        {"deactivate",
         [](Listener& l) { l.game_object().set_active(false); },
         {"left.enter ghost", "ghost.enter left", "left.exit ghost", "ghost.exit left"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w(quiet());
        box(w, "left", {-0.5f, 0, 0}, {1, 1});
        auto& ghost = circle(w, "ghost", {0, 0, 0}, 0.5f, true);
        box(w, "right", {0.5f, 0, 0}, {1, 1});
        std::vector<std::size_t> seen;
        ghost.game_object().get_component<Listener>()->on_enter = [&](Listener& self, Collider2D&) {
            // The query runs inside a callback, in the middle of the step, and before leave(), so
            // the first count must still include left, ghost and right. Destroying lets the hook
            // run for the second contact too, which is why only the front entry is checked.
            seen.push_back(self.world().physics().overlap_circle_all({0, 0}, 1).size());
            c.leave(self);
        };
        EXPECT_EQ(frame(w), c.first_frame);
        EXPECT_EQ(frame(w), c.second_frame);
        EXPECT_EQ(seen.front(), 3u);
        EXPECT_EQ(w.physics().contact_count(), 0u);
    }
}

TEST_F(PhysicsTest, InactiveAndTemplateObjectsTakeNoPart) {
    // The template has the same parts as a live trigger at the origin, so it would be counted,
    // found and heard if templates took part.
    GameObject& tmpl = world.create_template("ghost_template");
    auto& shape = tmpl.add_component<CircleCollider2D>();
    shape.is_trigger = true;
    tmpl.add_component<Listener>();
    auto& sleeper = box(world, "sleeper", {0, 0, 0}, {1, 1});
    sleeper.game_object().set_active(false);
    auto& off = box(world, "off", {0, 0, 0}, {1, 1});
    off.set_enabled(false);

    EXPECT_EQ(world.physics().collider_count(), 0u);
    EXPECT_EQ(world.physics().overlap_point({0, 0}), nullptr);
    EXPECT_TRUE(frame(world).empty());

    GameObject& copy = world.instantiate(tmpl);
    // Listeners read the name when they write, so renaming before the next frame is enough for the
    // lines to say "ghost".
    copy.set_name("ghost");
    EXPECT_EQ(world.physics().collider_count(), 1u);
    EXPECT_TRUE(frame(world).empty());  // nothing else is in physics yet
    sleeper.game_object().set_active(true);
    // The sleeper was made before the copy but entered physics after it, so the ghost's line comes
    // first, and the query below prefers the ghost at equal depth.
    EXPECT_EQ(frame(world), (Heard{"ghost.enter sleeper", "sleeper.enter ghost"}));
    EXPECT_EQ(world.physics().overlap_point({0, 0}), copy.get_component<Collider2D>());
}
