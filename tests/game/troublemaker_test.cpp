// The coin thief's run (what it grabs, what a beaten one drops, how it gets away), the spawner's
// sending of troublemakers without templates, and the boss's head: what it takes, and a third
// order finished during an attack still winning.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/world/world.h"
#include "game/customers/troublemakers.h"
#include "game/customers/zombie_king.h"
#include "game/customers/zombie_manager.h"
#include "game/spawn/coin.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;
using test_support::RecordingCoin;

namespace {

constexpr float kFrame = 1.0f / 90;

class TroublemakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        world_ = std::make_unique<World>(World::Options{.seed = 3, .data_dir = "", .echo_log = false});
        World::ConstructionScope scope(*world_);
        GameObject& managers = world_->create_object("managers");
        spawn_ = &managers.add_component<Spawn_Manager>();
        zombies_ = &managers.add_component<Zombie_Manager>();
        auto& coin = world_->create_template("payout").add_component<RecordingCoin>();
        coin.paid = &paid_;
        spawn_->coin_obj = &coin;
    }

    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world_->step(kFrame);
    }

    /// A coin lying on the counter at `x`, ready to be collected.
    Coin& coin_at(float x, bool silver) {
        GameObject& o = world_->create_object(silver ? "silver" : "gold");
        o.set_layer("coin");
        o.set_position({x, 1.2f, 0});
        auto& collider = o.add_component<engine::CircleCollider2D>();
        collider.radius = 0.2f;
        auto& coin = o.add_component<Coin>();
        coin.is_ying = silver;
        coin.can_Get = true;
        return coin;
    }

    /// A thief on the counter at `x` walking left, as the scene's template does.
    Zombie_Thief& thief_at(float x) {
        GameObject& o = world_->create_object("thief");
        o.set_local_scale({-1, 1, 1});
        o.set_position({x, 1.2f, 0});
        auto& thief = o.add_component<Zombie_Thief>();
        thief.speed = 2;
        thief.collect_rage = 0.4f;
        thief.max_health = 3;
        world_->start_pending();
        thief.inite_thief();
        return thief;
    }

    int paid_worth() const {
        int worth = 0;
        for (int coin : paid_) worth += coin;
        return worth;
    }

    std::unique_ptr<World> world_;
    Spawn_Manager* spawn_ = nullptr;
    Zombie_Manager* zombies_ = nullptr;
    std::vector<int> paid_;  // 1 per silver coin dropped, 2 per gold
};

TEST_F(TroublemakerTest, ABeatenThiefDropsWhatItTook) {
    coin_at(1, false);
    coin_at(0, true);
    coin_at(-1, false);
    Zombie_Thief& thief = thief_at(2);
    run(2);  // it walks four units left, over all three
    EXPECT_EQ(thief.Collect_Count, 5);
    EXPECT_TRUE(world_->find_objects_of_type<Coin>().empty());

    thief.On_Hit();
    thief.On_Hit();
    EXPECT_FALSE(thief.is_dead) << "three taps beat it, two do not";
    thief.On_Hit();
    EXPECT_TRUE(thief.is_dead);
    run(3);
    EXPECT_EQ(paid_worth(), 5);
    thief.On_Hit();  // a beaten thief takes no more taps
    EXPECT_EQ(thief.Cur_health, 0);
}

TEST_F(TroublemakerTest, AThiefThatGetsAwayTakesItsLoot) {
    coin_at(1, false);
    Zombie_Thief& thief = thief_at(2);
    run(9.4f);  // 18.8 units
    EXPECT_FALSE(thief.is_dead);
    run(0.2f);  // past 19
    EXPECT_TRUE(thief.is_dead);
    EXPECT_FALSE(thief.is_inite);
    EXPECT_EQ(thief.Collect_Count, 2);
    thief.On_Hit();
    run(2);
    EXPECT_TRUE(paid_.empty());
}

TEST_F(TroublemakerTest, AThiefBeatenEmptyHandedLeavesAtOnce) {
    Zombie_Thief& thief = thief_at(2);
    for (int i = 0; i < 3; ++i) thief.On_Hit();
    EXPECT_TRUE(thief.is_dead);
    EXPECT_FALSE(thief.is_inite);
    run(2);
    EXPECT_TRUE(paid_.empty());
}

TEST_F(TroublemakerTest, WithoutTemplatesNothingIsSentAndItIsSaidOnce) {
    world_->start_pending();
    zombies_->spawn_Thief_Zombie();
    zombies_->spawn_Thief_Zombie();
    zombies_->Spaw_Baseketball({0, 0, 0});
    EXPECT_FALSE(zombies_->is_thiefing);
    int warnings = 0;
    for (const auto& line : world_->log().lines()) warnings += line.level == engine::Log::Level::Warning;
    EXPECT_EQ(warnings, 2) << "one for the thief, one for the ball";
}

// The boss's head: any wrap serves a shawarma line, an item it has no line for is refused, and
// the third order finished while an attack plays still wins the day.
TEST_F(TroublemakerTest, TheBossHeadTakesAnyWrapAndItsThirdOrderWinsDuringAnAttack) {
    World::ConstructionScope scope(*world_);
    auto& king = world_->create_object("boss").add_component<zombie_king>();
    auto& head = world_->create_object("head").add_component<king_head_anim_trigger>();
    head.zombie_parent = &king;
    king.head_control = &head;
    head.stage_lv = 3;
    head.is_complite_order = false;
    head.order_menu = {food_Item(food_type::沙威玛, nullptr, creat_Item::Null, water_type::caco),
                       food_Item(food_type::饮料, nullptr, water_type::coffe)};
    head.on_skill_state = true;  // an ice attack is playing

    EXPECT_FALSE(head.Get_Item(food_type::大蒜, {}, false, false));
    EXPECT_FALSE(head.Get_Water(water_type::caco));
    EXPECT_TRUE(head.Get_Item(food_type::沙威玛, {creat_Item::玉米, creat_Item::豌豆}, false, false));
    EXPECT_FALSE(head.is_over);
    EXPECT_TRUE(head.Get_Water(water_type::coffe));
    EXPECT_TRUE(head.is_over);
    EXPECT_TRUE(head.is_complite_order);
    EXPECT_FLOAT_EQ(king.stage_CD, 99);

    // The attack ends: the fight is over, so the foot body does not come back.
    king.is_head_state = true;
    head.exit_skill_state();
    EXPECT_TRUE(king.is_head_state);
    EXPECT_FALSE(king.is_foot_state);
}

}  // namespace
