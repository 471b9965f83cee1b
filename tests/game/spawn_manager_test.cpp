/*
 * Checks how the spawn manager turns templates into coins, order icons, projectiles, side dishes,
 * customers and camera splashes. A test first puts templates into the spawner's fields, then
 * spawns by kind and compares names, parents and state. Most kinds are returned and spawned again,
 * and the same object is expected back from the pool. Coins are the exception, as each is a new
 * object that is destroyed when collected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/serving/food_info.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/shawema_tag.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// Fixed step in seconds, used by every run in these tests.
constexpr float kFrame = 1.0f / 90;

/// A coin that records its set-up: (silver, thief) for each coin, in the order they drop.
class TestCoin final : public engine::Component, public PayoutCoin {
    ENGINE_COMPONENT(TestCoin, engine::Component)

    std::vector<std::pair<bool, bool>>* drops = nullptr;

    // Writes through drops, so the template must be given its list before the first payout; the
    // spawned copies carry the same pointer and all report to one list.
    void inite_Coin(bool _is_ying, bool is_Thief) override { drops->emplace_back(_is_ying, is_Thief); }
};

/// A customer type with the one field the spawn manager reads.
class TestCustomer final : public engine::Component {
    ENGINE_COMPONENT(TestCustomer, engine::Component)

    zombie_type type = zombie_type::普遍;
};

/// A kitchen with only the spawn manager and the templates a test asks for.
class SpawnManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture and its world are new for each test, but the singletons are not, so they are
        // reset before the new spawner is created.
        test_support::reset_game_singletons();
        world_ = std::make_unique<World>(World::Options{.seed = 3, .data_dir = {}, .echo_log = false});
        {
            World::ConstructionScope scope(*world_);
            spawner_ = &world_->create_object("spawn").add_component<Spawn_Manager>();
        }
        world_->step(kFrame);
    }

    void run(float seconds) {
        // Adds up frame time until it reaches `seconds`, so the time covered can run over by part
        // of a frame.
        for (float t = 0; t < seconds; t += kFrame) world_->step(kFrame);
    }

    engine::ui::Image& icon_template(const char* name, Vec3 scale = {1, 1, 1}) {
        GameObject& icon = world_->create_template(name);
        // The scale is set on the template itself, since that is what a reused icon has to return
        // to.
        icon.set_local_scale(scale);
        return icon.add_component<engine::ui::Image>();
    }

    std::unique_ptr<World> world_;
    Spawn_Manager* spawner_ = nullptr;
};

TEST_F(SpawnManagerTest, PaymentSplitsIntoSilverAndGoldCoinsDroppedOneByOne) {
    struct Case {
        int cost;
        std::vector<std::pair<bool, bool>> at_once;  // (silver, thief)
        std::vector<std::pair<bool, bool>> in_all;
        bool done_at_once;
    };
    const std::pair silver{true, false}, gold{false, false};
    // A gold coin stands for 2 and a silver one for the odd 1: a cost of 5 gives 5 % 2 = 1 silver
    // and 5 / 2 = 2 gold. The silver and the first gold drop at once, later gold follows with
    // time. Zero or a negative cost drops nothing but still reports completion at once.
    const std::vector<Case> cases{
        {1, {silver}, {silver}, true},
        {2, {gold}, {gold}, false},
        {5, {silver, gold}, {silver, gold, gold}, false},
        {0, {}, {}, true},
        {-3, {}, {}, true},
    };
    std::vector<std::pair<bool, bool>> drops;
    auto& coin = world_->create_template("coin").add_component<TestCoin>();
    // Only the template is wired to the list; the coins made from it record there too.
    coin.drops = &drops;
    spawner_->coin_obj = &coin;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        drops.clear();
        int done = 0;
        // The callback counts its calls, so the checks catch both a missing completion and a
        // repeated one. With any gold in the payment it comes later, even if that single coin has
        // already dropped.
        spawner_->calcution_Coin_Count(
            c.cost, {1, 1.2f, 0}, [&done] { ++done; }, false);
        EXPECT_EQ(drops, c.at_once);
        EXPECT_EQ(done, c.done_at_once ? 1 : 0);
        // Gives the remaining gold time to drop and the callback time to arrive.
        run(0.5f);
        EXPECT_EQ(drops, c.in_all);
        EXPECT_EQ(done, 1);
    }

    // Every coin is a fresh object at the payout point; collecting one destroys it.
    drops.clear();
    // An empty callback is allowed here, and the thief flag reaches the coin along with silver.
    spawner_->calcution_Coin_Count(1, {2, 1.2f, 0}, {}, true);
    EXPECT_EQ(drops, (std::vector<std::pair<bool, bool>>{{true, true}}));
    const auto coins = world_->find_objects_of_type<TestCoin>();
    // The cases paid 1 + 1 + 3 coins and this call one more, which makes 6. The template is not
    // among the objects found.
    ASSERT_EQ(coins.size(), 6u) << "one object per coin paid, none reused";
    // The newest coin comes last in the list, as its position, different from the earlier payouts,
    // confirms.
    TestCoin* dropped = coins.back();
    EXPECT_EQ(dropped->game_object().position(), (Vec3{2, 1.2f, 0}));
    // The Ref turns false once its object is destroyed, so it can be tested after the raw pointer
    // has become useless.
    engine::Ref<TestCoin> collected(dropped);
    spawner_->return_Coin(*dropped);
    world_->step(kFrame);
    EXPECT_FALSE(collected);
}

TEST_F(SpawnManagerTest, OrderIconsComeBackOpaqueAtTemplateScaleWithTheirRefusalMark) {
    engine::ui::Image& shawarma = icon_template("shawarma_icon", {0.8f, 0.8f, 1});
    auto& tag = shawarma.game_object().add_component<Shawema_tag>();
    tag.tag_root = &world_->create_object("marks", &shawarma.game_object());
    // The mark's place in the list has to equal the number of its creat_Item value, because the
    // refused filling selects its mark by index.
    for (int i = 0; i < 4; ++i) tag.tag_list.emplace_back(&world_->create_object("mark", tag.tag_root.get()));
    spawner_->shawema_food = &shawarma;
    spawner_->Coca_food = &icon_template("cola_icon");
    spawner_->coffe_food = &icon_template("coffee_icon");
    GameObject& bubble = world_->create_object("bubble");

    engine::ui::Image* icon = spawner_->spawn_Food_image(food_type::沙威玛, &bubble, water_type::caco, creat_Item::玉米);
    ASSERT_NE(icon, nullptr);
    const auto& marks = icon->game_object().get_component<Shawema_tag>()->tag_list;
    EXPECT_TRUE(icon->game_object().get_component<Shawema_tag>()->tag_root->active_self());
    // Exactly one mark may be on, the one whose index matches the refused filling.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(marks[i]->active_self(), i == static_cast<int>(creat_Item::玉米)) << i;

    // Faded and shrunk by its last bubble, then reused under another.
    icon->color.a = 0.2f;
    // Changes the scale on top of the alpha, so the respawn has to restore both. A reset to a
    // scale of 1 would fail too, since the template uses 0.8.
    icon->game_object().set_local_scale(0.1f);
    spawner_->return_Image(*icon);
    GameObject& other_bubble = world_->create_object("other_bubble");
    // The new parent stands away from the origin, so a local position of zero shows that the icon
    // was placed afresh under it.
    other_bubble.set_position({4, 2, 0});
    engine::ui::Image* reused = spawner_->spawn_Food_image(food_type::沙威玛, &other_bubble, water_type::caco, creat_Item::Null);
    EXPECT_EQ(reused, icon);
    EXPECT_EQ(reused->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(reused->game_object().local_scale(), (Vec3{0.8f, 0.8f, 1}));
    EXPECT_EQ(reused->game_object().parent(), &other_bubble);
    EXPECT_EQ(reused->game_object().local_position(), Vec3{});
    // Null means nothing is refused: the whole mark root is hidden, which also covers the mark
    // left on by the previous order.
    EXPECT_FALSE(reused->game_object().get_component<Shawema_tag>()->tag_root->active_self());

    // Only coffee picks the coffee template; a kind without an icon gives none.
    EXPECT_EQ(spawner_->spawn_Food_image(food_type::饮料, &bubble, water_type::caco, creat_Item::Null)->game_object().name(),
              "cola_icon");
    EXPECT_EQ(spawner_->spawn_Food_image(food_type::饮料, &bubble, water_type::coffe, creat_Item::Null)->game_object().name(),
              "coffee_icon");
    // Callers have to be ready for a null pointer when the order kind has no icon.
    EXPECT_EQ(spawner_->spawn_Food_image(food_type::NUll, &bubble, water_type::caco, creat_Item::Null), nullptr);
}

TEST_F(SpawnManagerTest, TemplatesAreChosenByKindAndPooledByName) {
    spawner_->wandoi_bullet = &world_->create_template("pea_bullet");
    spawner_->yumi_bullet = &world_->create_template("corn_bullet");
    spawner_->juanxcai_bullet = &world_->create_template("cabbage_bullet");
    spawner_->Yumibin_bullet = &world_->create_template("tortilla_bullet");
    // The spawner's fields hold plain Component references, so the concrete type is named at the
    // call, as in spawn_Food_info<Food_Info>.
    auto food = [this](const char* name) {
        return engine::Ref<engine::Component>(world_->create_template(name).add_component<Food_Info>());
    };
    spawner_->Dashuan = food("garlic");
    spawner_->water = food("cup");
    spawner_->sumer = food("sunshroom");

    const std::vector<std::pair<creat_Item, const char*>> bullets{
        {creat_Item::豌豆, "pea_bullet"},        {creat_Item::玉米, "corn_bullet"}, {creat_Item::卷心菜, "cabbage_bullet"},
        {creat_Item::玉米饼, "tortilla_bullet"}, {creat_Item::番茄酱, nullptr},     {creat_Item::阳光菇, nullptr}};
    GameObject& slot = world_->create_object("slot");
    // A null name marks a filling without a projectile, for which the spawner has to return null.
    for (auto [filling, name] : bullets) {
        GameObject* bullet = spawner_->spawn_bullet(filling, &slot);
        if (!name) {
            EXPECT_EQ(bullet, nullptr) << enum_name(filling);
            continue;
        }
        ASSERT_NE(bullet, nullptr) << enum_name(filling);
        EXPECT_EQ(bullet->name(), name);
        EXPECT_EQ(bullet->parent(), &slot);
        spawner_->return_Obj(*bullet);
        // The second spawn passes no parent and must still find the object just returned.
        EXPECT_EQ(spawner_->spawn_bullet(filling, nullptr), bullet) << "the returned projectile is reused";
    }

    // The kinds here belong to another enum than the fillings above: 阳光菇 has no projectile, but as
    // a food type it has a template.
    const std::vector<std::pair<food_type, const char*>> sides{
        {food_type::大蒜, "garlic"}, {food_type::饮料, "cup"}, {food_type::阳光菇, "sunshroom"}, {food_type::沙威玛, nullptr}};
    for (auto [kind, name] : sides) {
        Food_Info* item = spawner_->spawn_Food_info<Food_Info>(kind, nullptr);
        if (!name) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->game_object().name(), name);
        spawner_->return_Food(*item);
        // Returning a side dish switches it off at once, without a frame being stepped.
        EXPECT_FALSE(item->game_object().active_self());
    }

    // Customers: the first template of the type, under the customers' parent.
    spawner_->zombiecontain = &world_->create_object("customers");
    auto customer = [this](const char* name, zombie_type type) {
        auto& c = world_->create_template(name).add_component<TestCustomer>();
        c.type = type;
        return engine::Ref<engine::Component>(c);
    };
    // Two templates share the giant type, so the name check shows that the first one in the list
    // wins.
    spawner_->spawn_zombie_list = {customer("ordinary", zombie_type::普遍), customer("giant", zombie_type::巨人),
                                   customer("giant_too", zombie_type::巨人)};
    TestCustomer* giant = spawner_->Spawn_Zombie<TestCustomer>(zombie_type::巨人);
    ASSERT_NE(giant, nullptr);
    EXPECT_EQ(giant->game_object().name(), "giant");
    EXPECT_EQ(giant->game_object().parent(), spawner_->zombiecontain.get());
    // A type without a template in the list gives null instead of some other customer.
    EXPECT_EQ(spawner_->Spawn_Zombie<TestCustomer>(zombie_type::雪人), nullptr);
    spawner_->Return_Zombie(*giant);
    // The returned giant comes back as the same object, not as a new copy.
    EXPECT_EQ(spawner_->Spawn_Zombie<TestCustomer>(zombie_type::巨人), giant);
}

TEST_F(SpawnManagerTest, CameraSplashesShowAtDepthNineAndFadeBackIntoTheirPool) {
    GameObject& camera = world_->create_object("camera");
    camera.add_component<engine::Camera>();
    auto& splash = world_->create_template("splash").add_component<engine::SpriteRenderer>();
    // The template is fully transparent, so the alpha of 1 checked below must have been set by the
    // spawn.
    splash.color.a = 0;
    spawner_->camare_splash = &splash;

    // The z given here is -4 and later 30, yet both splashes end up at 9: only x and y are taken
    // from the caller.
    spawner_->spawn_camare_vxf({1, 2, -4});
    auto shown = world_->find_objects_of_type<engine::SpriteRenderer>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->game_object().position(), (Vec3{1, 2, 9}));
    EXPECT_EQ(shown[0]->game_object().parent(), &camera);
    EXPECT_EQ(shown[0]->color.a, 1);

    // A second splash while the first still fades is another one.
    run(1);
    spawner_->spawn_camare_vxf({-2, 0, 30});
    shown = world_->find_objects_of_type<engine::SpriteRenderer>();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->game_object().position(), (Vec3{-2, 0, 9}));

    // Keeps both addresses now, because splashes that are back in the pool no longer turn up in
    // the search.
    engine::GameObject* first = &shown[0]->game_object();
    engine::GameObject* second = &shown[1]->game_object();
    // Long enough for the later splash to fade out completely; the earlier one has had a second
    // more.
    run(3.1f);
    EXPECT_TRUE(world_->find_objects_of_type<engine::SpriteRenderer>().empty());
    EXPECT_TRUE(test_support::pooled(*first));
    EXPECT_TRUE(test_support::pooled(*second));
}

}  // namespace
