/*
 * Checks how the pool lends out clones of templates by key and takes them back. A return parks the
 * object, inactive, under a holder named after its key, and a later take under that key reuses it,
 * oldest first. Plain objects, food, customers and images have separate queues within a key, each
 * with its own pair of spawn and push calls. The pool manager is a single shared instance while
 * each test builds its own world, so the fixture resets the manager before each test. The later
 * tests cover cleared pools, lost scenes and dead idle objects.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/spawn/pool_manager.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// Stand-ins for the game's side food and customer components.
class Side_Dish : public engine::Component {
    ENGINE_COMPONENT(Side_Dish, engine::Component)
};

class Shambler : public engine::Component {
    ENGINE_COMPONENT(Shambler, engine::Component)
};

class PoolTest : public ::testing::Test {
protected:
    // The manager outlives each test's world, so keys and holders kept from the last test would
    // otherwise refer to objects that are gone.
    void SetUp() override { PoolManager::reset_for_tests(); }

    PoolManager& pools() { return PoolManager::instatnce(); }
    // Throws for a key without an entry. A spawn does not make one, so call this only after
    // something has been returned under the key.
    PoolData& pool(const std::string& key) { return pools().PoolDic.at(key); }

    /// A template away from the origin, so that a fresh clone shows by its local position.
    GameObject& make_template(const std::string& name) {
        GameObject& t = world.create_template(name);
        t.set_local_position(kTemplateAt);
        return t;
    }

    static constexpr Vec3 kTemplateAt{1, 2, 0};

    // Must stay declared before bullet and tray, whose initialisers create their objects in it.
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    GameObject& bullet = make_template("bullet_template");
    GameObject& tray = world.create_object("tray");
};

TEST_F(PoolTest, FirstSpawnClonesUnderTheKeyAndTheFirstReturnMakesTheHolders) {
    GameObject& pea = pools().spwnObj(bullet, "pea", &tray);
    EXPECT_EQ(pea.name(), "pea");
    EXPECT_EQ(pea.parent(), &tray);
    EXPECT_EQ(pea.local_position(), kTemplateAt);
    EXPECT_TRUE(pea.active_in_hierarchy());
    // Spawning from an unknown key leaves no trace in the manager; the entry appears with the
    // first return.
    EXPECT_TRUE(pools().PoolDic.empty());

    pools().PushObj(pea, pea.name());
    GameObject* holder = world.find_path("Pool/pea");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(pools().poolObject.get(), holder->parent());
    EXPECT_EQ(holder->parent()->parent(), nullptr);
    EXPECT_EQ(pool("pea").PoolDataObj.get(), holder);
    EXPECT_EQ(pea.parent(), holder);
    EXPECT_FALSE(pea.active_self());
    EXPECT_EQ(pool("pea").PoolQueue.size(), 1u);
}

// The top-up is two copies, judged after the taken object has left. From 1 idle, 0 are left and 2
// are added, giving 2; from 2, 1 is left and it becomes 3; from 3, 2 are left and nothing is
// added.
TEST_F(PoolTest, ATakeAddsTwoCopiesOnlyWhenAtMostOneSpareIsLeft) {
    struct Case {
        std::size_t idle;
        std::size_t idle_after;
    };
    for (Case c : {Case{1, 2}, Case{2, 3}, Case{3, 2}}) {
        SCOPED_TRACE(c.idle);
        // A key of its own for each case, so its queue starts empty.
        const std::string key = "pea" + std::to_string(c.idle);
        std::vector<GameObject*> out;
        // The whole batch is taken before any is returned, so each is a separate clone and the
        // queue then holds exactly the idle count.
        for (std::size_t i = 0; i < c.idle; ++i) out.push_back(&pools().spwnObj(bullet, key, &tray));
        for (GameObject* o : out) pools().PushObj(*o, key);
        const std::size_t objects_before = world.object_count();

        GameObject& taken = pools().spwnObj(bullet, key, &tray);
        EXPECT_EQ(&taken, out.front());  // the oldest idle one
        EXPECT_EQ(taken.parent(), &tray);
        EXPECT_TRUE(taken.active_in_hierarchy());
        EXPECT_EQ(pool(key).PoolQueue.size(), c.idle_after);
        // The growth is the copies alone, since the taken object existed before: 2 + 1 - 1 = 2, 3
        // + 1 - 2 = 2 and 2 + 1 - 3 = 0.
        EXPECT_EQ(world.object_count() - objects_before, c.idle_after + 1 - c.idle);
        GameObject& holder = *pool(key).PoolDataObj;
        ASSERT_EQ(holder.child_count(), c.idle_after);
        for (GameObject* idle : holder.children()) {
            EXPECT_EQ(idle->name(), key);
            EXPECT_FALSE(idle->active_self());
        }
    }
}

// An object queued twice would be handed to two users at once.
TEST_F(PoolTest, ReturningTwiceQueuesOnce) {
    GameObject& pea = pools().spwnObj(bullet, "pea", &tray);
    pools().PushObj(pea, "pea");
    pools().PushObj(pea, "pea");
    EXPECT_EQ(pool("pea").PoolQueue.size(), 1u);
}

// A handle kept from an object's last use must not reach it in its next one, nor must a flight
// or a fade that was still aimed at it or at one of its parts.
TEST_F(PoolTest, AReturnEndsTheOldHandlesAndTweensOfTheObjectAndItsParts) {
    GameObject& walker_template = make_template("walker_template");
    auto& walker_kind = walker_template.add_component<Shambler>();
    world.create_object("arm", &walker_template).add_component<Side_Dish>();
    Shambler& walker = pools().spwnObj_zombie(walker_kind, "walker", &tray);
    GameObject& body = walker.game_object();
    GameObject& arm = *body.find_child("arm");
    // These handles are made during the first use. The object is parked and not destroyed, so they
    // go empty only because the return ends that use, for child objects and their components as
    // well.
    const engine::Ref<Shambler> old_walker(walker);
    const engine::Ref<GameObject> old_arm(arm);
    const engine::Ref<Side_Dish> old_dish(*arm.get_component<Side_Dish>());
    int landed = 0;
    world.tweens().move(body, {9, 9, 0}, 1).on_complete([&] { ++landed; });
    world.tweens().scale(arm, 3, 1).on_complete([&] { ++landed; });
    // Stops half way through the one-second tweens, so both are still running when the object is
    // returned.
    world.step(0.5f);
    const Vec3 parked = body.position();
    const Vec3 arm_scale = arm.local_scale();

    pools().PushObj_zombie(walker, "walker");
    EXPECT_FALSE(old_walker);
    EXPECT_FALSE(old_arm);
    EXPECT_FALSE(old_dish) << "a part's component too";
    // Long enough for both tweens to have finished had they survived the return, which would have
    // moved the body and counted landings.
    world.step(1);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(body.position(), parked);
    EXPECT_EQ(arm.local_scale(), arm_scale);

    // Handed out again, it is the same object, seen by the handles of its new use.
    ASSERT_EQ(&pools().spwnObj_zombie(walker_kind, "walker", &tray), &walker);
    const engine::Ref<Side_Dish> new_dish(*arm.get_component<Side_Dish>());
    world.tweens().move(body, {9, 9, 0}, 1).on_complete([&] { ++landed; });
    // Outlasts the new one-second flight. The count reaches 1 and not more, so the tweens of the
    // first use have not come back with the object.
    world.step(1.5f);
    EXPECT_TRUE(engine::Ref<Shambler>(walker));
    EXPECT_TRUE(new_dish);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(body.position(), (Vec3{9, 9, 0}));
}

// The spawn or push call picks the queue within the key, so an idle object of one kind can neither
// be handed out as another nor hide that the other kind's queue is empty.
TEST_F(PoolTest, TwoKindsUnderOneKeyKeepSeparateQueues) {
    auto& dish_template = make_template("dish_template").add_component<Side_Dish>();
    auto& walker_template = make_template("walker_template").add_component<Shambler>();
    GameObject& plain = pools().spwnObj(bullet, "mixed", &tray);
    Side_Dish& dish = pools().spwnObj_food(dish_template, "mixed", &tray);
    pools().PushObj(plain, "mixed");
    pools().PushObj_Food(dish, "mixed");
    EXPECT_EQ(pool("mixed").PoolQueue.size(), 1u);
    EXPECT_EQ(pool("mixed").PoolQueue_Food.size(), 1u);
    EXPECT_TRUE(pool("mixed").PoolQueue_zombie.empty());
    EXPECT_TRUE(pool("mixed").PoolQueue_image.empty());

    // The key has a pool, but this kind's queue is empty: a fresh clone of the template.
    Shambler& walker = pools().spwnObj_zombie(walker_template, "mixed", &tray);
    EXPECT_EQ(walker.game_object().name(), "mixed");
    EXPECT_EQ(walker.game_object().local_position(), kTemplateAt);
    EXPECT_EQ(pool("mixed").PoolQueue.size(), 1u);
    EXPECT_EQ(pool("mixed").PoolQueue_Food.size(), 1u);

    // Each kind comes back as its own type.
    EXPECT_EQ(&pools().spwnObj_food(dish_template, "mixed", &tray), &dish);
}

TEST_F(PoolTest, OnlyTheImageMovesToItsNewParentsOrigin) {
    auto& icon_template = make_template("icon_template").add_component<engine::ui::Image>();
    auto& dish_template = make_template("dish_template").add_component<Side_Dish>();
    auto& walker_template = make_template("walker_template").add_component<Shambler>();
    GameObject& bubble = world.create_object("bubble");
    // Off the origin, so that keeping the world position and keeping the local one give different
    // results: a local (3, 4) carried over to this parent would show at (13, -1).
    bubble.set_position({10, -5, 0});
    const Vec3 dropped_at{3, 4, 0};

    auto& icon = pools().spwnObj_image(icon_template, "icon", &tray);
    GameObject& pea = pools().spwnObj(bullet, "pea", &tray);
    auto& dish = pools().spwnObj_food(dish_template, "dish", &tray);
    auto& walker = pools().spwnObj_zombie(walker_template, "walker", &tray);
    for (GameObject* o : {&icon.game_object(), &pea, &dish.game_object(), &walker.game_object()}) o->set_position(dropped_at);
    pools().PushObj_Image(icon, "icon");
    pools().PushObj(pea, "pea");
    pools().PushObj_Food(dish, "dish");
    pools().PushObj_zombie(walker, "walker");

    EXPECT_EQ(&pools().spwnObj_image(icon_template, "icon", &bubble), &icon);
    EXPECT_EQ(icon.game_object().parent(), &bubble);
    // The image drops the place it was left at and sits at its parent's origin. The other three
    // kinds stay at dropped_at in the world, so a caller that wants them elsewhere must place them
    // after the take.
    EXPECT_EQ(icon.game_object().local_position(), Vec3{});

    EXPECT_EQ(&pools().spwnObj(bullet, "pea", &bubble), &pea);
    EXPECT_EQ(&pools().spwnObj_food(dish_template, "dish", &bubble), &dish);
    EXPECT_EQ(&pools().spwnObj_zombie(walker_template, "walker", &bubble), &walker);
    for (GameObject* o : {&pea, &dish.game_object(), &walker.game_object()}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(o->parent(), &bubble);
        EXPECT_EQ(o->position(), dropped_at);
    }
}

// Clearing forgets the keys and their queues but keeps the root object. The parked pea still
// exists, inactive, yet no queue leads to it any more, so the next spawn clones the template.
TEST_F(PoolTest, AfterClearPoolASpawnClonesAfreshDespiteIdleObjects) {
    GameObject& pea = pools().spwnObj(bullet, "pea", &tray);
    pools().PushObj(pea, "pea");
    GameObject* pool_object = pools().poolObject.get();
    pools().ClearPool();
    EXPECT_TRUE(pools().PoolDic.empty());
    EXPECT_EQ(pools().poolObject.get(), pool_object);

    GameObject& next = pools().spwnObj(bullet, "pea", &tray);
    EXPECT_NE(&next, &pea);
    EXPECT_EQ(next.local_position(), kTemplateAt);
    EXPECT_FALSE(pea.active_self());
    EXPECT_TRUE(pools().PoolDic.empty());
}

// The day manager clears the pools before each scene change; these two mend what happens when
// a scene goes without that.
TEST_F(PoolTest, HoldersLostWithTheirSceneAreMadeAgainAtTheNextReturn) {
    world.register_scene("next", [](World&) {});
    pools().PushObj(pools().spwnObj(bullet, "pea", nullptr), "pea");
    world.load_scene_now("next");
    EXPECT_FALSE(pools().poolObject);
    // The key's entry outlives the scene while its holder does not. Finding the key is therefore
    // no proof that there is a holder to park under, and the next return has to make both the root
    // and the holder again.
    EXPECT_FALSE(pool("pea").PoolDataObj);

    GameObject& bullet_again = make_template("bullet_template");
    GameObject& pea = pools().spwnObj(bullet_again, "pea", nullptr);
    pools().PushObj(pea, "pea");
    GameObject* holder = world.find_path("Pool/pea");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(pools().poolObject.get(), holder->parent());
    EXPECT_EQ(pea.parent(), holder);
}

TEST_F(PoolTest, ADeadIdleObjectIsLoggedAsMissAndAFreshCloneHandedOut) {
    GameObject& pea = pools().spwnObj(bullet, "pea", &tray);
    pools().PushObj(pea, "pea");
    world.destroy(pea);
    // A step of no time lets the destruction take effect before the objects are counted.
    world.step(0);
    const std::size_t objects_before = world.object_count();

    // The queue still has an entry for the destroyed object. The take uses up that entry and falls
    // back to the template. A living single spare would have brought two copies with it; here the
    // count grows by the one clone.
    GameObject& next = pools().spwnObj(bullet, "pea", &tray);
    EXPECT_TRUE(world.log().contains("miss"));
    EXPECT_EQ(next.name(), "pea");
    EXPECT_EQ(next.parent(), &tray);
    EXPECT_EQ(next.local_position(), kTemplateAt);
    EXPECT_EQ(world.object_count(), objects_before + 1);  // no copies of the dead one
    EXPECT_TRUE(pool("pea").PoolQueue.empty());
}

}  // namespace
