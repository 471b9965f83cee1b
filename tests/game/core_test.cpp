/*
 * Exercises three foundations of the game: singletons, the event bus and the shared enumerations.
 * The singleton tests load small scenes into a world and check which component or object remains
 * when a second manager turns up or the scene changes. The event tests register recorders on the
 * process-wide bus, invoke a name and compare the lines the recorders wrote, which shows who ran,
 * in what order and with what payload. Singletons and the bus outlive a single test, so each
 * fixture resets them before its test body runs. The enumeration tests check that names and
 * numeric values map onto each other both ways.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/world.h"
#include "game/core/enums.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/singleton.h"

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// ---- singletons ----

struct Counted : SigleManger<Counted> {
    // Counts constructor runs for the whole process, so it carries over from one test to the next
    // unless SetUp zeroes it.
    static inline int made = 0;
    Counted() { ++made; }
};

// The scene-bound kind of singleton: a second one loses just its component, and the current one
// disappears with its scene.
class Scene_Manager : public SigleManger_Mono<Scene_Manager> {
    ENGINE_COMPONENT(Scene_Manager, SigleManger_Mono<Scene_Manager>)
};

// The kind that outlives scene loads. A newcomer is removed together with its whole object, unlike
// a second Scene_Manager, whose object stays.
class Run_Keeper : public PersistentSingleton<Run_Keeper> {
    ENGINE_COMPONENT(Run_Keeper, PersistentSingleton<Run_Keeper>)
};

// An unrelated component placed beside the second Scene_Manager, to show that removing the
// duplicate leaves its neighbours alone.
class Bystander : public engine::Component {
    ENGINE_COMPONENT(Bystander, engine::Component)
};

// Gives each singleton test an empty world and freshly reset singletons. The world is a member, so
// it already exists when SetUp runs.
class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counted::reset_for_tests();
        // Zeroed after the reset, so that the count starts at 0 whatever the reset itself does
        // with instances.
        Counted::made = 0;
        Scene_Manager::reset_for_tests();
        Run_Keeper::reset_for_tests();
    }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
};

// The count is 0 before the first call, which shows that creation is lazy. The second call must
// return the same address and leave the count at 1.
TEST_F(SingletonTest, InstatnceIsMadeByTheFirstCallAndThenKept) {
    EXPECT_EQ(Counted::made, 0);
    Counted& first = SigleManger<Counted>::instatnce();
    EXPECT_EQ(&SigleManger<Counted>::instatnce(), &first);
    EXPECT_EQ(Counted::made, 1);
}

// The refs are declared outside the scene builder so that they can be asked afterwards what is
// still alive: a Ref tests false once its target is gone.
TEST_F(SingletonTest, SecondSceneManagerLosesOnlyItsComponent) {
    Ref<Scene_Manager> first;
    Ref<GameObject> second_object;
    Ref<Scene_Manager> second;
    Ref<Bystander> neighbour;
    world.register_scene("kitchen", [&](World& w) {
        // Creation order decides the winner. This manager comes first and keeps the Instance; the
        // one on the second object is the duplicate.
        first = w.create_object("first").add_component<Scene_Manager>();
        GameObject& o = w.create_object("second");
        second = o.add_component<Scene_Manager>();
        neighbour = o.add_component<Bystander>();
        second_object = o;
    });
    ASSERT_TRUE(world.load_scene_now("kitchen"));
    // Gives the world one frame after the load before the refs are checked, so a removal that
    // waits for the end of a frame has been carried out.
    world.step(1 / 90.0f);

    EXPECT_FALSE(second);
    EXPECT_TRUE(second_object);
    EXPECT_TRUE(neighbour);
    EXPECT_TRUE(first);
    EXPECT_EQ(Scene_Manager::Instance, first);
}

// Loads kitchen, bare and kitchen again. The bare scene has no manager, so Instance must read
// empty there instead of pointing at the destroyed one, and the third load must fill it again.
TEST_F(SingletonTest, SceneManagerGoesWithItsSceneAndTheNextSceneBringsItsOwn) {
    world.register_scene("kitchen", [](World& w) { w.create_object("manager").add_component<Scene_Manager>(); });
    world.register_scene("bare", [](World& w) { w.create_object("floor"); });
    ASSERT_TRUE(world.load_scene_now("kitchen"));
    Scene_Manager* old = Scene_Manager::Instance.get();
    ASSERT_NE(old, nullptr);

    ASSERT_TRUE(world.load_scene_now("bare"));
    EXPECT_FALSE(Scene_Manager::Instance);

    ASSERT_TRUE(world.load_scene_now("kitchen"));
    ASSERT_TRUE(Scene_Manager::Instance);
    EXPECT_EQ(Scene_Manager::Instance->game_object().name(), "manager");
}

// Both scenes build a keeper. The one from the first load must stay the Instance, while the whole
// object of the second is removed.
TEST_F(SingletonTest, PersistentSingletonSurvivesLoadsAndANewcomerRemovesItsObject) {
    std::vector<Ref<GameObject>> keepers;
    // Shared by both scenes. Each load appends one ref, so keepers[0] belongs to menu_scene and
    // keepers[1] to game_play.
    auto scene_with_keeper = [&](World& w) {
        GameObject& o = w.create_object("keeper");
        o.add_component<Run_Keeper>();
        keepers.emplace_back(o);
    };
    world.register_scene("menu_scene", scene_with_keeper);
    world.register_scene("game_play", scene_with_keeper);
    ASSERT_TRUE(world.load_scene_now("menu_scene"));
    Run_Keeper* first = Run_Keeper::Instance();
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(world.load_scene_now("game_play"));
    world.step(1 / 90.0f);

    ASSERT_EQ(keepers.size(), 2u);
    EXPECT_TRUE(keepers[0]);
    EXPECT_FALSE(keepers[1]);
    // Comparing with the pointer taken before the second load shows that the same component
    // survived, not an equal replacement.
    EXPECT_EQ(Run_Keeper::Instance(), first);
}

// ---- event bus ----

/// Writes a line per call, so a test can read who ran, in which order, with what.
struct Recorder {
    // Borrowed, not owned: recorders made by one fixture write into the same vector, which is what
    // makes the order between different listeners visible.
    std::vector<std::string>* calls;
    std::string label;

    void hit() { calls->push_back(label); }
    void take(int value) { calls->push_back(label + ":" + std::to_string(value)); }
    void take_bool(bool value) { calls->push_back(label + (value ? ":true" : ":false")); }
    void take_pair(int a, int b) { calls->push_back(label + ":" + std::to_string(a) + "," + std::to_string(b)); }
    void take_cup(water_type cup) { calls->push_back(label + ":" + std::string(enum_name(cup))); }
    // Dereferences the carrier to read its name, so the publisher must pass a live object.
    void take_carrier(GameObject* carrier) { calls->push_back(label + ":" + carrier->name()); }
    // Throws a runtime_error, which is not a logic_error, so it cannot be mistaken for the bus
    // rejecting a wrong kind.
    void fail() { throw std::runtime_error("listener failed"); }
};

// Two functions with the same signature and body, so a comparison between them can differ by
// address alone.
void free_listener(int) {}
void other_free_listener(int) {}

// Gives each test an emptied bus and its own call list. Tests register recorders, then run an
// invocation through dispatch and compare the lines it returns.
class EventBusTest : public ::testing::Test {
protected:
    // The bus outlives each test: start every test from an empty one before `bus` binds to it.
    static EventManager& fresh_bus() {
        // Listeners left by an earlier test point at recorders that died with it, so they must be
        // gone before anything is invoked.
        EventManager::reset_for_tests();
        // The leading :: is needed because the member named bus hides the free function inside
        // this class.
        return ::bus();
    }

    Recorder recorder(std::string label) { return Recorder{&calls, std::move(label)}; }
    /// The calls one dispatch made, forgotten afterwards.
    std::vector<std::string> dispatch(const std::function<void()>& invoke) {
        // Drops lines left by calls made outside dispatch, so the result holds this invocation
        // alone.
        calls.clear();
        invoke();
        // Hands over the lines and leaves the member empty. If invoke throws, this is not reached
        // and the lines stay in calls.
        return std::exchange(calls, {});
    }

    EventManager& bus = fresh_bus();
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// RemoveEvent is given a newly built listener, so equality must rest on the target and method, not
// on the listener object. Each pair below differs in one part at a time; hit and fail share a
// signature, which leaves the method as the only difference.
TEST_F(EventBusTest, ListenerIdentityIsItsTargetAndMethod) {
    Recorder a = recorder("a"), b = recorder("b");
    EXPECT_TRUE(Listener<int>(&a, &Recorder::take) == Listener<int>(&a, &Recorder::take));
    EXPECT_FALSE(Listener<int>(&a, &Recorder::take) == Listener<int>(&b, &Recorder::take));
    EXPECT_FALSE(Listener<>(&a, &Recorder::hit) == Listener<>(&a, &Recorder::fail));
    EXPECT_TRUE(Listener<int>(&free_listener) == Listener<int>(&free_listener));
    EXPECT_FALSE(Listener<int>(&free_listener) == Listener<int>(&other_free_listener));
    EXPECT_FALSE(Listener<int>(&free_listener) == Listener<int>(&a, &Recorder::take));
}

// Covers no payload, a bool, an enumeration, a pointer and two ints. The first name has two
// listeners, so its result also fixes the order: a was added before b.
TEST_F(EventBusTest, EveryKindDeliversItsPayloadInRegistrationOrder) {
    Recorder a = recorder("a"), b = recorder("b");
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    GameObject& carrier = world.create_object("zombie_jump");

    bus.AddEvent(event_names::put_anim, {&a, &Recorder::hit});
    bus.AddEvent(event_names::put_anim, {&b, &Recorder::hit});
    // The payload type is spelled out because a braced list gives the compiler nothing to deduce
    // it from. When invoking, it can be deduced from the argument, as the water_type call below
    // does.
    bus.AddEvent<bool>(event_names::update_burst_shawema, {&a, &Recorder::take_bool});
    bus.AddEvent<water_type>(event_names::Return_coca_Cup, {&a, &Recorder::take_cup});
    const std::string pea_slot = event_names::Clear_Slot(Equipment_Name::豌豆槽);
    bus.AddEvent<GameObject*>(pea_slot, {&a, &Recorder::take_carrier});
    bus.AddEvent<int, int>("pair", {&b, &Recorder::take_pair});

    EXPECT_EQ(dispatch([&] { bus.InvokEvent(event_names::put_anim); }), (Calls{"a", "b"}));
    EXPECT_EQ(dispatch([&] { bus.InvokEvent<bool>(event_names::update_burst_shawema, true); }), (Calls{"a:true"}));
    EXPECT_EQ(dispatch([&] { bus.InvokEvent(event_names::Return_coca_Cup, water_type::coffe); }), (Calls{"a:coffe"}));
    // Publishes with a literal, while the listener was added under a name built by Clear_Slot. The
    // two meet only if the lookup compares text.
    EXPECT_EQ(dispatch([&] { bus.InvokEvent<GameObject*>("Clear_Slot豌豆槽", &carrier); }), (Calls{"a:zombie_jump"}));
    EXPECT_EQ(dispatch([&] { bus.InvokEvent<int, int>("pair", 3, 4); }), (Calls{"b:3,4"}));
    // Nobody listens: nothing happens and no entry appears.
    EXPECT_EQ(dispatch([&] { bus.InvokEvent(event_names::update_Value_text); }), Calls{});
    EXPECT_FALSE(bus.EventDic.contains(event_names::update_Value_text));
}

// Registrations are not merged. With a, b, a registered, one removal of a leaves a, b: the later a
// goes and the earlier one keeps its place.
TEST_F(EventBusTest, ListenerAddedTwiceRunsTwiceAndOneRemoveLeavesOne) {
    Recorder a = recorder("a"), b = recorder("b");
    bus.AddEvent<int>(event_names::Pop_dashuan, {&a, &Recorder::take});
    bus.AddEvent<int>(event_names::Pop_dashuan, {&b, &Recorder::take});
    bus.AddEvent<int>(event_names::Pop_dashuan, {&a, &Recorder::take});
    EXPECT_EQ(dispatch([&] { bus.InvokEvent<int>(event_names::Pop_dashuan, 2); }), (Calls{"a:2", "b:2", "a:2"}));

    // The last registration goes, and a freshly built listener of the same pair finds it.
    bus.RemoveEvent<int>(event_names::Pop_dashuan, {&a, &Recorder::take});
    EXPECT_EQ(dispatch([&] { bus.InvokEvent<int>(event_names::Pop_dashuan, 2); }), (Calls{"a:2", "b:2"}));

    // Same method as the registered listeners but another object, so its removal must match
    // nothing and leave both in place.
    Recorder stranger = recorder("stranger");
    bus.RemoveEvent<int>(event_names::Pop_dashuan, {&stranger, &Recorder::take});
    EXPECT_EQ(dispatch([&] { bus.InvokEvent<int>(event_names::Pop_dashuan, 2); }), (Calls{"a:2", "b:2"}));
}

// A removal must not fix the kind of a name. Had the bool removal left an entry behind, the int
// listener added next would be rejected.
TEST_F(EventBusTest, RemoveOnAnUnknownNameCreatesNoEntryAndTheFirstAddFixesTheKind) {
    Recorder a = recorder("a");
    bus.RemoveEvent<bool>(event_names::Pop_Sumer, {&a, &Recorder::take_bool});
    EXPECT_TRUE(bus.EventDic.empty());

    bus.AddEvent<int>(event_names::Pop_Sumer, {&a, &Recorder::take});
    EXPECT_EQ(dispatch([&] { bus.InvokEvent<int>(event_names::Pop_Sumer, 1); }), (Calls{"a:1"}));
    EXPECT_THROW(bus.AddEvent<bool>(event_names::Pop_Sumer, {&a, &Recorder::take_bool}), EventKindMismatch);
}

// Removing the last listener keeps the entry along with its kind: invoking it with no payload is
// silent, an int payload still throws, and a listener of the old kind can be added again.
TEST_F(EventBusTest, EmptiedNameStaysSilentAndTakesItsKindAgain) {
    Recorder a = recorder("a");
    bus.AddEvent(event_names::Auto_spawn_Tacoo, {&a, &Recorder::hit});
    bus.RemoveEvent(event_names::Auto_spawn_Tacoo, {&a, &Recorder::hit});
    EXPECT_TRUE(bus.EventDic.contains(event_names::Auto_spawn_Tacoo));
    EXPECT_EQ(dispatch([&] { bus.InvokEvent(event_names::Auto_spawn_Tacoo); }), Calls{});
    // The empty entry still holds its kind.
    EXPECT_THROW(bus.InvokEvent<int>(event_names::Auto_spawn_Tacoo, 1), EventKindMismatch);

    bus.AddEvent(event_names::Auto_spawn_Tacoo, {&a, &Recorder::hit});
    EXPECT_EQ(dispatch([&] { bus.InvokEvent(event_names::Auto_spawn_Tacoo); }), (Calls{"a"}));
}

// Changes a dispatch makes to its own list: removing itself, removing one not yet reached,
// adding a newcomer.
struct Reshuffler {
    EventManager* bus;
    Recorder* later;
    Recorder* newcomer;
    std::vector<std::string>* calls;
    // Lets reshuffle make its changes once. Without it the second dispatch would add the newcomer
    // another time.
    bool done = false;

    // Removes itself while it is being called, so the dispatch must not depend on the live list
    // staying unchanged.
    void once() {
        calls->push_back("once");
        bus->RemoveEvent(event_names::update_info, {this, &Reshuffler::once});
    }
    void reshuffle() {
        calls->push_back("reshuffle");
        // The exchange returns the old value and sets the flag in one go: the first call reads
        // false and carries on, later calls have logged their line and stop here.
        if (std::exchange(done, true)) return;
        bus->RemoveEvent(event_names::update_info, {later, &Recorder::hit});
        bus->AddEvent(event_names::update_info, {newcomer, &Recorder::hit});
    }
};

// The list starts as once, reshuffle, later. The first dispatch calls all three, though two are
// removed on the way, and does not call the newcomer. What remains is reshuffle, newcomer, which
// is what the second dispatch runs.
TEST_F(EventBusTest, ChangesDuringADispatchApplyFromTheNextOne) {
    Recorder later = recorder("later"), newcomer = recorder("newcomer");
    Reshuffler r{&bus, &later, &newcomer, &calls};
    bus.AddEvent(event_names::update_info, {&r, &Reshuffler::once});
    bus.AddEvent(event_names::update_info, {&r, &Reshuffler::reshuffle});
    bus.AddEvent(event_names::update_info, {&later, &Recorder::hit});

    EXPECT_EQ(dispatch([&] { bus.InvokEvent(event_names::update_info); }), (Calls{"once", "reshuffle", "later"}));
    EXPECT_EQ(dispatch([&] { bus.InvokEvent(event_names::update_info); }), (Calls{"reshuffle", "newcomer"}));
}

// One int listener is registered, then each wrong kind is tried with add, remove and invoke. Every
// attempt must throw an error that names the event and must leave the registration as it was.
TEST_F(EventBusTest, KindMismatchIsRejectedAndChangesNothing) {
    Recorder a = recorder("a");
    const std::string name(event_names::remove_shawema_slot);
    bus.AddEvent<int>(name, {&a, &Recorder::take});

    // The closures capture by reference and run inside the loop below, while name, a and the bus
    // are still alive.
    const std::vector<std::pair<const char*, std::function<void()>>> misuses = {
        {"add none",
         [&] {
             bus.AddEvent(name, {&a, &Recorder::hit});
         }},
        {"add bool",
         [&] {
             bus.AddEvent<bool>(name, {&a, &Recorder::take_bool});
         }},
        {"add pair",
         [&] {
             bus.AddEvent<int, int>(name, {&a, &Recorder::take_pair});
         }},
        {"remove none",
         [&] {
             bus.RemoveEvent(name, {&a, &Recorder::hit});
         }},
        {"remove bool",
         [&] {
             bus.RemoveEvent<bool>(name, {&a, &Recorder::take_bool});
         }},
        {"invoke none", [&] { bus.InvokEvent(name); }},
        {"invoke bool", [&] { bus.InvokEvent<bool>(name, true); }},
        {"invoke pair", [&] { bus.InvokEvent<int, int>(name, 1, 2); }},
    };
    for (const auto& [what, misuse] : misuses) {
        SCOPED_TRACE(what);
        // Written out instead of using EXPECT_THROW because the message has to be inspected as
        // well.
        try {
            misuse();
            // Does not stop the test, so one accepted misuse is reported and the remaining rows
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        // Exactly one a:5 shows that the misuse neither removed the int listener nor added another
        // call.
        EXPECT_EQ(dispatch([&] { bus.InvokEvent<int>(name, 5); }), (Calls{"a:5"}));
    }
}

// The exception passes through InvokEvent to the caller: a has run, bad throws, and c is not
// reached.
TEST_F(EventBusTest, ThrowingListenerEndsTheDispatchAndReachesThePublisher) {
    Recorder a = recorder("a"), bad = recorder("bad"), c = recorder("c");
    bus.AddEvent(event_names::Compilite_zombie_order, {&a, &Recorder::hit});
    bus.AddEvent(event_names::Compilite_zombie_order, {&bad, &Recorder::fail});
    bus.AddEvent(event_names::Compilite_zombie_order, {&c, &Recorder::hit});
    EXPECT_THROW(bus.InvokEvent(event_names::Compilite_zombie_order), std::runtime_error);
    // Reads the member directly, because dispatch would have been left by the exception before it
    // could return the lines.
    EXPECT_EQ(calls, (Calls{"a"}));
}

// A component that counts its calls in a static, so the count can still be read after the
// component is destroyed.
class Sink : public engine::Component {
    ENGINE_COMPONENT(Sink, engine::Component)
    static inline int hits = 0;  // outside the component, so a call after its death shows
    void hit() { ++hits; }
};

// The listener is left registered on purpose. After its object is destroyed, invoking the event
// must pass it over, so the count stays at 1.
TEST_F(EventBusTest, DestroyedComponentThatForgotToRemoveItselfIsSkipped) {
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    GameObject& o = world.create_object("forgetful");
    Sink::hits = 0;
    bus.AddEvent(event_names::had_sumer_equip, {&o.add_component<Sink>(), &Sink::hit});
    bus.InvokEvent(event_names::had_sumer_equip);
    EXPECT_EQ(Sink::hits, 1);

    // The destroy is followed by a full step, so that the object is gone before the event is
    // raised again.
    world.destroy(o);
    world.step(1 / 90.0f);
    bus.InvokEvent(event_names::had_sumer_equip);
    EXPECT_EQ(Sink::hits, 1);
}

// Registering the same name first with an int and then with no payload works only because the
// clear dropped the kind too; an emptied entry would still reject it.
TEST_F(EventBusTest, ClearEventForgetsNamesAndTheirKinds) {
    Recorder a = recorder("a");
    bus.AddEvent<int>(event_names::Pop_dashuan, {&a, &Recorder::take});
    bus.ClearEvent();
    EXPECT_TRUE(bus.EventDic.empty());
    bus.AddEvent(event_names::Pop_dashuan, {&a, &Recorder::hit});
    EXPECT_EQ(dispatch([&] { bus.InvokEvent(event_names::Pop_dashuan); }), (Calls{"a"}));
}

// ---- shared enumerations ----

template <class E>
void expect_names_round_trip() {
    // Walks the name table and uses each index as the value, so it relies on values running from 0
    // without gaps.
    const auto& names = engine::EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const E value = static_cast<E>(i);
        EXPECT_EQ(enum_name(value), names[i]);
        // The lookup yields an optional, and an empty one does not equal a value, so a name that
        // is not found fails here too.
        EXPECT_EQ(enum_from_name<E>(names[i]), value) << names[i];
    }
    // Just past the end of the table a value has an empty name, and an unknown name gives no
    // value; neither case throws.
    EXPECT_EQ(enum_name(static_cast<E>(names.size())), "");
    EXPECT_EQ(enum_from_name<E>("no such member"), std::nullopt);
}

TEST(SharedEnums, NamesRoundTripAndSitAtTheirValues) {
    expect_names_round_trip<food_type>();
    expect_names_round_trip<creat_Item>();
    expect_names_round_trip<Equipment_Name>();
    expect_names_round_trip<water_type>();
    expect_names_round_trip<zombie_type>();
    expect_names_round_trip<zombie_state>();

    // Names shared between enumerations resolve within each one.
    EXPECT_EQ(enum_from_name<food_type>("阳光菇"), food_type::阳光菇);
    // The round trip only compares the table with its own indexes. Fixed numbers such as 5, 9 and
    // 12 also catch an entry that has moved.
    EXPECT_EQ(static_cast<int>(*enum_from_name<creat_Item>("阳光菇")), 5);
    EXPECT_EQ(static_cast<int>(*enum_from_name<Equipment_Name>("大蒜")), 9);
    EXPECT_EQ(static_cast<int>(*enum_from_name<Equipment_Name>("zombie")), 12);
    EXPECT_EQ(enum_name(food_type::NUll), "NUll");
    EXPECT_EQ(enum_name(zombie_state::shoot_fire), "shoot_fire");
    EXPECT_EQ(event_names::Clear_Slot(Equipment_Name::玉米饼槽), "Clear_Slot玉米饼槽");
}

}  // namespace
