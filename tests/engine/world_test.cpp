/*
 * Exercises a live World from the outside: object lifecycle, templates and cloning, scenes,
 * lookup, parenting, events and recycling. The probe components append "label.hook" strings to one
 * shared log, which the fixture empties before each test, so order is checked by comparing that
 * log. Starting, destruction and a requested scene load wait for world.step, so several tests
 * check state on both sides of a step. Ref handles double as liveness checks, since they test
 * false once their target has been destroyed or recycled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

using namespace engine;

namespace {

// One log for all probes, so calls from different objects interleave in the order they really
// happened. Tests may clear it midway to look at a single phase.
std::vector<std::string> g_calls;

class Probe : public Component {
    ENGINE_COMPONENT(Probe, Component)
    std::string label = "probe";
    Ref<GameObject> target;
    Ref<Probe> partner;
    int hits = 0;

    void awake() override { g_calls.push_back(label + ".awake"); }
    void on_enable() override { g_calls.push_back(label + ".enable"); }
    void start() override { g_calls.push_back(label + ".start"); }
    void update() override { ++hits; }
    void on_disable() override { g_calls.push_back(label + ".disable"); }
    void on_destroy() override { g_calls.push_back(label + ".destroy"); }
    // Hands the members to the engine by name. The clone and recycling tests depend on both refs
    // being followed from here.
    void fields(Fields& f) override { f("label", label)("target", target)("partner", partner)("hits", hits); }
};

class Early : public Probe {
    ENGINE_COMPONENT(Early, Probe)
    static constexpr int execution_order = -10;
};

class WorldTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and so a new world, for each test, but the log is global
    // and would otherwise carry entries over.
    void SetUp() override { g_calls.clear(); }
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
};

}  // namespace

TEST_F(WorldTest, LifecycleOrderWithinAConstructionScope) {
    {
        // While the scope lives, added components are not woken, which leaves time to set their
        // labels. The inner braces matter: the scope's end is what triggers the waking.
        World::ConstructionScope scope(world);
        auto& a = world.create_object("a").add_component<Probe>();
        a.label = "a";  // set before awake, as a scene builder does
        auto& b = world.create_object("b").add_component<Early>();
        b.label = "b";
        EXPECT_TRUE(g_calls.empty());
    }
    // Each component is awakened and enabled before the next one, in creation order. The execution
    // order of -10 does not move b ahead here; it counts only for start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    g_calls.clear();
    world.step(1 / 90.0f);
    // Start follows the execution order: the early type starts first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.start", "a.start"}));
}

TEST_F(WorldTest, InactiveObjectsWakeOnFirstActivation) {
    GameObject& parent = world.create_object("parent");
    // The parent is switched off before the child exists, so the probe is added under an inactive
    // hierarchy and its awake is held back, although the child itself was never deactivated.
    parent.set_active(false);
    GameObject& child = world.create_object("child", &parent);
    auto& p = child.add_component<Probe>();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child.active_in_hierarchy());
    parent.set_active(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.awake", "probe.enable"}));
    parent.set_active(false);
    EXPECT_EQ(g_calls.back(), "probe.disable");
    world.step(0.01f);
    // An inactive hierarchy gets no updates, so the step leaves the counter untouched.
    EXPECT_EQ(p.hits, 0);
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& o = world.create_object("doomed");
    auto& p = o.add_component<Probe>();
    // Handles are taken before the destruction because o and p must not be used after the step;
    // the later checks go through these refs and the name lookup.
    Ref<GameObject> ref(o);
    Ref<Probe> pref(p);
    world.destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(g_calls.back(), "probe.destroy");
    EXPECT_EQ(world.find("doomed"), nullptr);
}

TEST_F(WorldTest, CloneRemapsHandlesInsideTheTreeOnly) {
    GameObject& outside = world.create_object("outside");
    GameObject& tmpl = world.create_template("customer");
    GameObject& bubble = world.create_object("bubble", &tmpl);
    auto& root_probe = tmpl.add_component<Probe>();
    auto& bubble_probe = bubble.add_component<Probe>();
    // Two refs point inside the template's tree and one, on the bubble, points out of it. The copy
    // must redirect the first two and leave the third alone.
    root_probe.target = Ref<GameObject>(bubble);
    root_probe.partner = Ref<Probe>(bubble_probe);
    bubble_probe.target = Ref<GameObject>(outside);
    EXPECT_TRUE(g_calls.empty());  // templates never wake

    // Passing a component copies its whole object tree and returns the matching component of the
    // copy.
    auto& copy = world.instantiate(root_probe);
    GameObject* copy_bubble = copy.game_object().find_child("bubble");
    ASSERT_NE(copy_bubble, nullptr);
    EXPECT_EQ(copy.target.get(), copy_bubble);
    EXPECT_EQ(copy.partner.get(), copy_bubble->get_component<Probe>());
    EXPECT_EQ(copy_bubble->get_component<Probe>()->target.get(), &outside);
    // Two probes, on the root and on the bubble, each log awake and enable: 2 x 2 = 4.
    EXPECT_EQ(g_calls.size(), 4u);  // awake and enable, once the whole copy exists
    EXPECT_FALSE(copy.game_object().is_template());
}

TEST_F(WorldTest, SceneLoadReplacesAllButKeptObjects) {
    Ref<GameObject> kept, dropped;
    // The builder captures the refs by reference, so they are filled in when the scene is loaded,
    // not when it is registered.
    world.register_scene("one", [&](World& w) {
        dropped = Ref<GameObject>(w.create_object("dropped"));
        GameObject& k = w.create_object("kept");
        w.keep_across_loads(k);
        kept = Ref<GameObject>(k);
    });
    world.register_scene("two", [](World& w) { w.create_object("fresh"); });
    ASSERT_TRUE(world.load_scene_now("one"));
    // Unlike load_scene_now, this only requests the load: the old scene's objects survive until
    // the next step.
    world.load_scene("two");
    EXPECT_TRUE(dropped);
    world.step(0.01f);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(kept);
    EXPECT_NE(world.find("fresh"), nullptr);
    EXPECT_EQ(world.active_scene(), "two");
    EXPECT_FALSE(world.load_scene_now("nowhere"));
}

TEST_F(WorldTest, FindsByNamePathAndComponent) {
    GameObject& kitchen = world.create_object("Kitchen");
    GameObject& grill = world.create_object("grill", &kitchen);
    grill.add_component<Probe>();
    GameObject& hidden = world.create_object("grill", &kitchen);
    hidden.add_component<Probe>();
    // This grill shares its name, parent and component type with the first one, and differs in
    // being inactive.
    hidden.set_active(false);
    EXPECT_EQ(world.find("grill"), &grill);
    EXPECT_EQ(world.find_path("Kitchen/grill"), &grill);
    EXPECT_EQ(world.find_with_component("Probe", 0), &grill);
    // Index 1 would be the hidden grill's probe if inactive objects were counted.
    EXPECT_EQ(world.find_with_component("Probe", 1), nullptr);
    EXPECT_EQ(world.find_object_of_type<Probe>(), grill.get_component<Probe>());
}

/// An interface a component takes on beside its base, so that it lies away from the component's
/// own address, as the game's customer and coin interfaces do.
class Offered {
public:
    virtual ~Offered() = default;
    int offers = 0;
};
class Stall : public Probe, public Offered {
    ENGINE_COMPONENT(Stall, Probe)
};

TEST_F(WorldTest, FindingByTypeReachesAnInterfaceBesideTheBaseAsTheSceneChanges) {
    GameObject& first = world.create_object("first");
    Stall& stall = first.add_component<Stall>();
    first.add_component<Probe>();
    ASSERT_EQ(world.find_objects_of_type<Offered>(), std::vector<Offered*>{static_cast<Offered*>(&stall)});
    // Compared as void pointers because typed pointers would be adjusted to a common base first.
    // The raw addresses differ, so a search that merely reinterpreted the component's address
    // would return a wrong Offered pointer.
    EXPECT_NE(static_cast<void*>(world.find_object_of_type<Offered>()), static_cast<void*>(static_cast<Component*>(&stall)));

    // Components coming and going rebuild what is found; each class is still found as what it is.
    GameObject& second = world.create_object("second");
    Stall& other = second.add_component<Stall>();
    Early& early = second.add_component<Early>();
    EXPECT_EQ(world.find_objects_of_type<Offered>(), (std::vector<Offered*>{&stall, &other}));
    // A search by base class includes derived ones: a Stall and a Probe on the first object, a
    // Stall and an Early on the second.
    EXPECT_EQ(world.find_objects_of_type<Probe>().size(), 4u);
    EXPECT_EQ(world.find_objects_of_type<Early>(), std::vector<Early*>{&early});
    world.destroy(first);
    world.step(0.01f);
    EXPECT_EQ(world.find_objects_of_type<Offered>(), std::vector<Offered*>{&other});
    // Writing through the found pointer and reading through the component shows that it lands on
    // the right subobject.
    world.find_object_of_type<Offered>()->offers = 3;
    EXPECT_EQ(other.offers, 3);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPlacement) {
    GameObject& a = world.create_object("a");
    a.set_local_position({2, 0, 0});
    a.set_local_euler_angles({0, 0, 90});
    a.set_local_scale(2);
    GameObject& b = world.create_object("b");
    // The world position is set while b has no parent, so the reparenting has a known placement to
    // preserve.
    b.set_position({2, 2, 1});
    b.set_parent(&a);
    Vec3 p = b.position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 1, 1e-5);
    EXPECT_NEAR(b.local_position().x, 1, 1e-5);  // (0,2) rotated back by 90 and halved
    // b had a scale of 1, so under a parent scaled by 2 its local scale becomes 1 / 2 = 0.5.
    EXPECT_NEAR(b.local_scale().x, 0.5f, 1e-5);
}

namespace {
class Listener : public Component {
    ENGINE_COMPONENT(Listener, Component)
    float last = 0;
    int plain_calls = 0;
    void take(float v) { last = v; }
    void plain() { ++plain_calls; }
};
class Holder : public Component {
    ENGINE_COMPONENT(Holder, Component)
    Event<float> changed;
    void fields(Fields& f) override { f("changed", changed); }
};
}  // namespace

TEST_F(WorldTest, EventsCallBoundMethodsAndFollowClones) {
    GameObject& tmpl = world.create_template("slider");
    auto& listener = tmpl.add_component<Listener>();
    auto& holder = tmpl.add_component<Holder>();
    // The method is a template argument and the instance an ordinary one. Both bindings stay on
    // the event, so one invoke calls both methods.
    holder.changed.bind<&Listener::take>(listener);
    holder.changed.bind<&Listener::plain>(listener);  // takes no value: the value is dropped

    auto& copy = world.instantiate(holder);
    copy.changed.invoke(0.5f);
    auto* copied_listener = copy.game_object().get_component<Listener>();
    EXPECT_EQ(copied_listener->last, 0.5f);
    EXPECT_EQ(copied_listener->plain_calls, 1);
    EXPECT_EQ(listener.plain_calls, 0);  // the template's own listener is not called by the copy

    world.destroy(copy.game_object());
    world.step(0.01f);
    holder.changed.invoke(1.0f);  // a binding whose target has gone is skipped
    // The template's listener outlives the destroyed copy, so the template's own event still
    // reaches it.
    EXPECT_EQ(listener.last, 1.0f);
}

// A pooled object in miniature: a body whose probe points into its own tree and out of it, and
// whose event is bound to a listener on its child.
TEST_F(WorldTest, RecyclingEndsEveryOldHandleOfTheTreeAndWhatWasAimedAtIt) {
    GameObject& outside = world.create_object("outside");
    GameObject& body = world.create_object("body");
    GameObject& hand = world.create_object("hand", &body);
    auto& probe = body.add_component<Probe>();
    auto& holder = body.add_component<Holder>();
    auto& listener = hand.add_component<Listener>();
    probe.target = Ref<GameObject>(hand);
    probe.partner = Ref<Probe>(hand.add_component<Probe>());
    hand.get_component<Probe>()->target = Ref<GameObject>(outside);
    holder.changed.bind<&Listener::take>(listener);

    const Ref<GameObject> old_body(body), old_hand(hand);
    const Ref<Probe> old_probe(probe);
    const Ref<Listener> old_listener(listener);
    int completed = 0, killed = 0;
    // The callbacks capture locals by reference, while the world is a fixture member that outlives
    // them. No tween may therefore still be pending when the test returns: these two are killed
    // and the later one completes.
    world.tweens().move(hand, {5, 0, 0}, 1).on_complete([&] { ++completed; }).on_kill([&] { ++killed; });
    world.tweens()
        .to<float>(
            &listener, [&] { return listener.last; }, [&](float v) { listener.last = v; }, 1.0f, 1)
        .on_complete([&] { ++completed; })
        .on_kill([&] { ++killed; });

    // Recycling refuses an active object, so the tree is switched off first.
    body.set_active(false);
    world.recycle(body);
    for (bool alive : {bool(old_body), bool(old_hand), bool(old_probe), bool(old_listener)}) EXPECT_FALSE(alive);
    // The generation goes from 0 to 1 on objects and components alike. The objects themselves stay
    // in place, so body, hand and listener remain usable as plain references while the old handles
    // are dead.
    EXPECT_EQ(body.generation(), 1u);
    EXPECT_EQ(listener.generation(), 1u);
    EXPECT_EQ(killed, 2) << "the tweens aimed at the hand and at its listener";
    EXPECT_FALSE(world.tweens().is_tweening(hand));
    // What the tree holds of itself carries over; what it holds of others is left as it was.
    EXPECT_EQ(probe.target.get(), &hand);
    EXPECT_EQ(probe.partner.get(), hand.get_component<Probe>());
    EXPECT_EQ(hand.get_component<Probe>()->target.get(), &outside);

    // Back in use, it works as before, and new handles see it.
    body.set_active(true);
    // Two seconds outlast both one-second tweens, so a survivor would have completed, moved the
    // hand to x = 5 and set the listener to 1.
    world.step(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(hand.position(), Vec3{});
    EXPECT_EQ(listener.last, 0);
    holder.changed.invoke(0.5f);
    EXPECT_EQ(listener.last, 0.5f);
    const Ref<GameObject> new_hand(hand);
    world.tweens().move(hand, {5, 0, 0}, 1).on_complete([&] { ++completed; });
    // Stepping 1.5 past a duration of 1 ends the tween exactly on its target, which allows an
    // exact comparison of the position.
    world.step(1.5f);
    EXPECT_TRUE(new_hand);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(hand.position(), (Vec3{5, 0, 0}));
}

TEST_F(WorldTest, OnlyAnObjectAtRestIsRecycled) {
    GameObject& active = world.create_object("active");
    GameObject& tmpl = world.create_template("template");
    // One object is refused for being active, the other is a template. In both cases the handle
    // stays valid and the generation stays 0.
    for (GameObject* o : {&active, &tmpl}) {
        SCOPED_TRACE(o->name());
        const Ref<GameObject> handle(*o);
        world.recycle(*o);
        EXPECT_TRUE(handle);
        EXPECT_EQ(o->generation(), 0u);
    }
    // The first "active" is the object's name and the second the reason. The refusal is kept in
    // the world's log even though echoing is turned off.
    EXPECT_TRUE(world.log().contains("not recycled: active is active"));
}
