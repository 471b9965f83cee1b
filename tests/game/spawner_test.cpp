/*
 * Drives the customer spawner in a bare kitchen, moving the clock in quarter-second steps and
 * reading the managers' fields afterwards. A test calls build() to create the record and the
 * managers; tests that need a running day then write the day and the boss clock with store() and
 * start it with inite_zombie_mana(), which reads both from the record. Customers are fakes that
 * note their calls, so a customer on its way can be told from one that has arrived. The counter
 * points in Counter_state are the shared state: spawning holds one, leaving frees it, and the
 * boss's hand waits on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/customers/customer_types.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/customers/zombie_base.h"
#include "game/customers/zombie_king.h"
#include "game/customers/zombie_manager.h"
#include "game/customers/zombie_sheet.h"
#include "game/kitchen/equipment_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;
using ::testing::ElementsAre;
using ::testing::FloatEq;

namespace {

using E = Equipment_Name;
using Z = zombie_type;

/// A customer that only notes what the spawner asks of it.
class FakeCustomer final : public Zombie_Base {
    ENGINE_COMPONENT(FakeCustomer, Zombie_Base)

    int inited_at = -1;
    // Counts calls rather than setting a flag, so a customer made to enter twice would show as 2.
    int arrivals = 0;

    // on_number has to be set here: the tests find a customer's point through it, and a fake that
    // kept it unset could not be matched to the point it holds.
    void inite_Zombie(int counter_id) override {
        on_number = counter_id;
        inited_at = counter_id;
    }
    void enter_shop() override { ++arrivals; }
};

/// A kitchen with only the spawner and what it reads: the record (in a temp data folder), the
/// equipment layout, the spawn manager with one ordinary customer template, and, when a test
/// asks for it, the day manager (never stepped, so its own day start does not run).
class SpawnerTest : public ::testing::Test {
protected:
    // Leaves build() to the test, because the boss-day table needs a fresh world and scene for
    // every case.
    void SetUp() override { open_world(); }
    // The world goes before its data folder, so the folder is not removed under a living world.
    void TearDown() override {
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// A new world over an empty data folder, forgetting the last one's managers.
    void open_world() {
        // From here until the next build(), record_, equipment_, spawner_ and zombies_ still point
        // into the world just destroyed and must not be used.
        world_.reset();
        test_support::reset_game_singletons();

        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("spawner_test_" + std::to_string(::getpid()) + "_" + test);
        // Removes what an earlier case of the same test saved; otherwise its day and boss clock
        // would be read back by the new world.
        std::filesystem::remove_all(dir_);
        // The fixed seed makes the random draws the same on every run.
        world_ = std::make_unique<World>(World::Options{.seed = 3, .data_dir = dir_.string(), .echo_log = false});
    }

    // Call once per open_world(). It wires the scene but starts no day: Counter_state is filled
    // later by inite_zombie_mana().
    void build() {
        World::ConstructionScope scope(*world_);
        record_ = &world_->create_object("archive").add_component<System_ArchiveData_StoreData>();

        auto& managers = world_->create_object("managers");
        equipment_ = &managers.add_component<Equipment_Manager>();
        spawner_ = &managers.add_component<Spawn_Manager>();
        spawner_->zombiecontain = world_->create_object("zombiecontain");
        spawner_->zombiecontain->set_position({0, 5, 0});
        GameObject& customer = world_->create_template("customer");
        // With a single template in the list, a spawned customer is a FakeCustomer, which is what
        // customers() looks for.
        spawner_->spawn_zombie_list.emplace_back(customer.add_component<FakeCustomer>());

        zombies_ = &managers.add_component<Zombie_Manager>();
        // Counter points are laid out from here, Gap apart along x: point i is at x = -3 + 2i with
        // y = 1, so point 0 is at -3 and point 3 at 3.
        zombies_->zero_point = world_->create_object("zero_point");
        zombies_->zero_point->set_position({-3, 1, 0});
        zombies_->Gap = 2;
        // Weights for orders of one to four foods. They add up to 110, not 100, so the manager has
        // to scale them; the order-size test depends on that.
        zombies_->one_food_rate = 50;
        zombies_->two_food_rate = 30;
        zombies_->three_food_rate = 20;
        zombies_->four_food_rate = 10;
        // The bounds, in seconds, of the interval drawn for the thief clock.
        zombies_->spawn_rage = {2, 4};
        GameObject& boss = world_->create_object("boss");
        // The boss starts hidden, so finding it active later shows that the day was decided to be
        // a boss day.
        boss.set_active(false);
        zombies_->King_zombie = boss;
    }

    // Reads the whole record, changes two fields and writes it back, so the rest of the save is
    // kept. Call it before inite_zombie_mana(), which takes the day and the clock from the record.
    void store(int day, int boss_clock) {
        ArchiveData_StoreData data = record_->LoadData();
        data.cur_day = day;
        data.zombie_king_clock = boss_clock;
        record_->SaveData(data);
    }

    /// Steps at 0.25 s, a fraction exact in binary, until the clock reads `time`.
    void run_until(double time) {
        while (world_->time().time() < time - 1e-9) world_->step(0.25f);
    }

    // Customers back in the pool are expected not to be listed: the boss-hand test counts one
    // customer per point after a leaving one has been pooled with its old number still set.
    std::vector<FakeCustomer*> customers() const { return world_->find_objects_of_type<FakeCustomer>(); }

    std::filesystem::path dir_;
    // Owns the scene; the raw pointers below are borrowed from it.
    std::unique_ptr<World> world_;
    System_ArchiveData_StoreData* record_ = nullptr;
    Equipment_Manager* equipment_ = nullptr;
    Spawn_Manager* spawner_ = nullptr;
    Zombie_Manager* zombies_ = nullptr;
};

// ---- the type draw and the type table ----

TEST_F(SpawnerTest, TypeDrawUsesOpenSharesAndFallsBackToOrdinary) {
    build();
    // Two equal weights give each type half of the 100, so the first covers the draws between 0
    // and 50 and the second those between 50 and 100.
    zombies_->zombie_list = {{Z::报纸, 1, 1}, {Z::雪人, 1, 1}};
    struct Case {
        int a;
        zombie_type expected;
    };
    // The bounds themselves belong to neither share: 49 is still the first type and 51 the second,
    // while 0 and 50 fall through to the ordinary customer.
    for (const Case& c : {Case{1, Z::报纸}, {49, Z::报纸}, {51, Z::雪人}, {99, Z::雪人}, {0, Z::普遍}, {50, Z::普遍}})
        EXPECT_EQ(zombies_->Random_zombie(c.a), c.expected) << "draw " << c.a;

    // An empty list has no share to hit, so any draw must still give a usable type.
    zombies_->zombie_list.clear();
    EXPECT_EQ(zombies_->Random_zombie(42), Z::普遍);
}

TEST_F(SpawnerTest, RowsOfLaterDaysAreLeftOutOfTheDay) {
    build();
    Zombie_Sheet sheet;
    // The last number of a row is its first day, and that day counts: on day 3 the rows of days 1
    // and 3 are in and the row of day 5 is out.
    sheet.zombie_Datas = {{Z::普遍, 5, 1}, {Z::报纸, 1, 3}, {Z::雪人, 1, 5}};
    zombies_->zombie_sheet = sheet;

    zombies_->inite_zombie_rate(3);
    std::vector<zombie_type> today;
    for (const zombie_data& row : zombies_->zombie_list) today.push_back(row.zomb_type);
    EXPECT_THAT(today, ElementsAre(Z::普遍, Z::报纸));

    // Without a sheet the list must be emptied, not left holding the rows of the day before.
    zombies_->zombie_sheet = nullptr;
    zombies_->inite_zombie_rate(3);
    EXPECT_TRUE(zombies_->zombie_list.empty());
}

// Raising the weights must start from the table each morning: a raise written into the shared
// rows would pile up day after day and across scenes.
TEST_F(SpawnerTest, DayRaisesOfTheWeightsNeverTouchTheTable) {
    build();
    Zombie_Sheet sheet;
    sheet.zombie_Datas = {{Z::普遍, 100, 1}, {Z::报纸, 10, 2}, {Z::雪人, 20, 4}};
    // Copied before the manager gets the sheet, to compare with once all the days have run.
    const std::vector<zombie_data> table = sheet.zombie_Datas;
    zombies_->zombie_sheet = sheet;
    // The raise is 10 % for each day past day 5 and stops at 50 %. Day 7 gives 20 %, so 10 becomes
    // 12 and 20 becomes 24; the cap is reached on day 10. The ordinary row stays at 100
    // throughout.
    zombies_->up_rate_day = 5;
    zombies_->up_rate_value = 10;
    zombies_->max_up_rate_value = 50;

    // Starts the given day and returns the day's own weights, in the order of the list, not those
    // of the sheet.
    auto weights_on = [&](int day) {
        zombies_->inite_zombie_rate(day);
        std::vector<float> weights;
        for (const zombie_data& row : zombies_->zombie_list) weights.push_back(row.spawn_rate);
        return weights;
    };
    // Day 5 itself brings no raise yet: the count starts on the day after.
    EXPECT_THAT(weights_on(5), ElementsAre(100, 10, 20));
    EXPECT_THAT(weights_on(7), ElementsAre(100, FloatEq(12), FloatEq(24)));
    const std::vector<float> day_9 = weights_on(9);

    // The results are dropped; the loop is there to give a raise that leaks into the sheet 400
    // chances to show.
    for (int day = 1; day <= 400; ++day) weights_on(day);
    EXPECT_EQ(sheet.zombie_Datas, table);
    // An exact comparison works because each day is computed anew from the same table values, so
    // no rounding builds up between the two calls.
    EXPECT_EQ(weights_on(9), day_9);
    EXPECT_THAT(weights_on(400), ElementsAre(100, FloatEq(15), FloatEq(30)));  // capped at +50 %
}

// The shipped table: ordinary customers from day 1 and a newcomer on each of the first days,
// and ordinary customers stay the majority on every day, the grown weights included.
TEST_F(SpawnerTest, ShippedTypesArriveOneByOneAndOrdinaryCustomersStayTheMajority) {
    build();
    Zombie_Sheet sheet = content::customer_types();
    zombies_->zombie_sheet = sheet;
    // The growth settings come from the shipped content too, so a change to either the table or
    // the growth is checked here.
    zombies_->up_rate_day = content::customer_type_growth.after_day;
    zombies_->up_rate_value = content::customer_type_growth.percent_per_day;
    zombies_->max_up_rate_value = content::customer_type_growth.cap_percent;

    // Types in the order they first appear, collected across the days; a type is added once and
    // stays.
    std::vector<zombie_type> arrived;
    for (int day = 1; day <= 60; ++day) {
        zombies_->inite_zombie_rate(day);
        float ordinary = 0, special = 0;
        for (const zombie_data& row : zombies_->zombie_list) {
            (row.zomb_type == Z::普遍 ? ordinary : special) += row.spawn_rate;
            if (std::find(arrived.begin(), arrived.end(), row.zomb_type) == arrived.end()) arrived.push_back(row.zomb_type);
        }
        // On day 1 there are no special rows, so this also demands that the ordinary weight is
        // above zero.
        EXPECT_GT(ordinary, special) << "day " << day;
        if (day == 1) {
            EXPECT_THAT(arrived, ElementsAre(Z::普遍));
        } else if (day == 6) {
            // By day 6 there must be exactly these five, in this order, so moving a newcomer's
            // first day past 6 or swapping two of them fails here.
            EXPECT_THAT(arrived, ElementsAre(Z::普遍, Z::报纸, Z::投篮, Z::巨人, Z::雪人));
        }
    }
}

// ---- side foods and counter points ----

TEST_F(SpawnerTest, OrderSizeSharesFollowTheSideKindsPlaced) {
    build();
    struct Case {
        std::vector<Equipment_Data> layout;
        std::vector<food_type> kinds;
        std::vector<float> shares;
    };
    // With k side kinds, orders of up to k + 1 foods are possible, and their weights are scaled to
    // 100. One kind leaves 50 and 30, a sum of 80, so 62.5 and 37.5; two kinds sum to 100 and stay
    // as they are; three sum to 110. Equipment without a side food adds no kind, and the kinds
    // keep the order of the layout.
    const std::vector<Case> cases{
        {{{E::Bromm, 1}, {E::辣椒, 1}}, {}, {100, 0, 0, 0}},
        {{{E::饮料机, 1}}, {food_type::饮料}, {62.5f, 37.5f, 0, 0}},
        {{{E::大蒜, 1}, {E::烤盘, 1}, {E::饮料机, 2}}, {food_type::大蒜, food_type::饮料}, {50, 30, 20, 0}},
        {{{E::饮料机, 1}, {E::阳光菇烤架, 1}, {E::大蒜, 1}},
         {food_type::饮料, food_type::阳光菇, food_type::大蒜},
         {50 * 100 / 110.0f, 30 * 100 / 110.0f, 20 * 100 / 110.0f, 10 * 100 / 110.0f}},
    };
    // One manager serves all the cases, so kinds or shares left over from the case before would
    // fail the next.
    for (const Case& c : cases) {
        equipment_->Test_list = c.layout;
        zombies_->Inite_Need_pool();
        EXPECT_EQ(zombies_->need_list, c.kinds);
        // There are four entries whatever the kinds, with 0 for sizes that cannot be ordered. The
        // assertion stops the test before the loop would read past a shorter list.
        ASSERT_EQ(zombies_->food_Count_rate.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(zombies_->food_Count_rate[k], c.shares[k]) << c.kinds.size() << " side kinds, entry " << k;
    }
}

TEST_F(SpawnerTest, RandomFoodIsNoneWithoutSideKinds) {
    build();
    zombies_->need_list.clear();
    // An empty list has nothing to draw from and gives the empty food instead.
    EXPECT_EQ(zombies_->Get_Random_food(), food_type::NUll);
    zombies_->need_list = {food_type::阳光菇};
    EXPECT_EQ(zombies_->Get_Random_food(), food_type::阳光菇);
}

TEST_F(SpawnerTest, ThreeCounterPointsBeforeDayFifteenAndFourFromIt) {
    build();
    // 14 and 15 are the two sides of the step from three points to four.
    for (auto [day, points] : {std::pair{1, 3}, {14, 3}, {15, 4}, {40, 4}}) {
        store(day, 5);
        zombies_->inite_zombie_mana();
        ASSERT_EQ(zombies_->Counter_state.size(), static_cast<std::size_t>(points)) << "day " << day;
        for (int i = 0; i < points; ++i) {
            EXPECT_EQ(zombies_->Counter_state[i].number, i);
            // Despite its name, the flag is true while a customer holds the point and false while
            // it is free. A new day starts with all points free.
            EXPECT_FALSE(zombies_->Counter_state[i].is_emopty);
        }
    }
    // The last day of the loop left four points, so point 3 exists: x = -3 + 2 × 3 = 3.
    EXPECT_EQ(zombies_->get_counter_point(3), Vec3(3, 1, 0));
}

// ---- the spawn tick ----

TEST_F(SpawnerTest, SpawnTickRestartsEvenWhenNoPointIsFreeAndWalksTheNextCustomerIn) {
    build();
    store(3, 5);
    equipment_->spwan_zombie_level = 2;
    equipment_->Up_Spawn_CD_Rate = 0.3f;  // 15 s × 0.7 = 10.5 s
    zombies_->inite_zombie_mana();
    // Holds every point, so that the first tick finds no room.
    for (counter_point& point : zombies_->Counter_state) point.is_emopty = true;

    run_until(10.5);
    EXPECT_EQ(zombies_->last_spawn_time, 0);
    run_until(10.75);  // the first frame strictly after the interval: a tick, with nowhere to go
    EXPECT_EQ(zombies_->last_spawn_time, 10.75);
    EXPECT_TRUE(customers().empty());

    // The blocked tick at 10.75 restarted the clock, so the next one is due after 21.25, not on
    // the first frame with a free point. At 21.25 exactly the interval is reached but not passed;
    // the frame at 21.5 spawns.
    zombies_->Counter_state[1].is_emopty = false;
    run_until(21.25);
    EXPECT_TRUE(customers().empty());
    run_until(21.5);
    ASSERT_EQ(customers().size(), 1u);
    FakeCustomer& customer = *customers().front();
    EXPECT_EQ(customer.inited_at, 1);
    // The point is held from the moment of spawning, while the customer is still walking, so no
    // other customer can be sent to it.
    EXPECT_TRUE(zombies_->Counter_state[1].is_emopty);
    EXPECT_EQ(customer.game_object().parent(), spawner_->zombiecontain.get());
    EXPECT_EQ(customer.arrivals, 0);

    run_until(23.75);  // the 2-second walk is over
    EXPECT_EQ(customer.arrivals, 1);
    EXPECT_EQ(customer.game_object().position(), zombies_->get_counter_point(1));
}

TEST_F(SpawnerTest, LeavingFreesThePointAtOnceAndTheCustomerGoesBackAfterItsWalk) {
    build();
    store(3, 5);
    zombies_->inite_zombie_mana();
    // Puts a customer on a chosen point without waiting for a tick.
    zombies_->spawn_zombie_point(2);
    ASSERT_EQ(customers().size(), 1u);
    FakeCustomer& customer = *customers().front();
    ASSERT_TRUE(zombies_->Counter_state[2].is_emopty);

    // The second argument says whether the point is to be freed. With false the flag stays as it
    // is, because by then the point could belong to somebody else.
    zombies_->return_Zombie(customer, false);  // a customer that freed its point already
    EXPECT_TRUE(zombies_->Counter_state[2].is_emopty);
    zombies_->return_Zombie(customer, true);
    EXPECT_FALSE(zombies_->Counter_state[2].is_emopty);

    run_until(2.75);  // still on its way out
    EXPECT_TRUE(customer.game_object().active_self());
    EXPECT_LT(customer.game_object().position().y, 5.8f);
    // The customer object is reused, not destroyed, so the reference taken at the start can still
    // be read.
    run_until(3.25);
    EXPECT_FALSE(customer.game_object().active_self());  // back in the customer pool
}

// ---- boss days ----

TEST_F(SpawnerTest, BossDayDecision) {
    // Outside the test scene, a boss day comes from a boss run, or from having the equipment once
    // the clock is at 0. Without the equipment a clock at 0 is put back to 1, so the boss does not
    // become due; in the test scene the clock is left alone.
    struct Case {
        const char* name;
        bool boss_run;
        bool boss_equipment;
        int clock;
        bool test_scene;
        bool boss_day;
        int clock_after;
    };
    const Case cases[] = {
        {"boss run from the menu", true, false, 4, false, true, 4},
        {"equipment, clock run out", false, true, 0, false, true, 0},
        {"equipment, clock running", false, true, 3, false, false, 3},
        {"no equipment, clock run out", false, false, 0, false, false, 1},
        {"no equipment, clock running", false, false, 2, false, false, 2},
        {"test scene", true, true, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        // Each case needs its own world: the boss's active state, the record's clock and the log
        // lines of one case would otherwise decide the next.
        open_world();
        build();
        store(3, c.clock);
        record_->is_zombieking = c.boss_run;
        equipment_->had_zombie_king_equip = c.boss_equipment;

        // This form takes the day and the test-scene flag directly instead of reading the day from
        // the record.
        zombies_->inite_zombie_mana(3, c.test_scene);
        EXPECT_EQ(zombies_->is_zombie_king, c.boss_day) << c.name;
        EXPECT_EQ(zombies_->King_zombie->active_self(), c.boss_day) << c.name;
        EXPECT_EQ(record_->get_zombie_clock(), c.clock_after) << c.name;
        // The log line belongs to the boss run, not to boss days in general: a boss day reached
        // through the equipment does not write it.
        EXPECT_EQ(world_->log().contains("zombie_time"), c.boss_run && !c.test_scene) << c.name;
    }
}

TEST_F(SpawnerTest, BossDaySpawnsNothingByItselfButPlacesWhereTheBossSays) {
    build();
    store(3, 0);
    equipment_->had_zombie_king_equip = true;
    // Thieves are allowed on purpose, so a thief clock that stands still can be due to the boss
    // day alone.
    zombies_->is_event_zombie = true;
    zombies_->inite_zombie_mana();
    ASSERT_TRUE(zombies_->is_zombie_king);
    const double thief_clock = zombies_->last_thief_CD;

    // Far longer than the 10.5 s of the spawn tick test and the thief interval of at most 4 s, so
    // either clock would have ticked if it ran.
    run_until(60);
    EXPECT_TRUE(customers().empty());
    EXPECT_EQ(zombies_->last_spawn_time, 0);
    EXPECT_EQ(zombies_->last_thief_CD, thief_clock);

    // Leaves point 2 as the single free one, which makes the answer of Get_emopty_point() certain.
    zombies_->Counter_state[0].is_emopty = true;
    zombies_->Counter_state[1].is_emopty = true;
    EXPECT_TRUE(zombies_->has_free_point());
    EXPECT_EQ(zombies_->Get_emopty_point(), 2);
    zombies_->spawn_zombie_point(1);  // held: nobody is put in front of its customer
    EXPECT_TRUE(customers().empty());
    zombies_->spawn_zombie_point(2);
    ASSERT_EQ(customers().size(), 1u);
    const FakeCustomer& customer = *customers().front();
    EXPECT_EQ(customer.inited_at, 2);
    // No frame has passed since the call: on a boss day the customer is put straight on its point
    // and enters at once, without the 2-second walk.
    EXPECT_EQ(customer.arrivals, 1);
    EXPECT_EQ(customer.game_object().position(), zombies_->get_counter_point(2));
    EXPECT_TRUE(zombies_->Counter_state[2].is_emopty);

    EXPECT_FALSE(zombies_->has_free_point());
    // 0 is also a real point, so a caller must ask has_free_point() before it trusts this number.
    EXPECT_EQ(zombies_->Get_emopty_point(), 0);  // none free reads as point 0
}

// The boss's hand puts a wave bigger than the counter: once every point is held it waits (its
// step comes back every frame), and the next customer comes to the point a leaving one frees.
TEST_F(SpawnerTest, TheBossHandWaitsForAFreePointAndNeverPutsTwoOnOne) {
    build();
    store(3, 0);
    equipment_->had_zombie_king_equip = true;
    zombies_->inite_zombie_mana();
    ASSERT_EQ(zombies_->Counter_state.size(), 3u);
    zombie_king* king = nullptr;
    {
        World::ConstructionScope scope(*world_);
        king = &world_->create_object("boss_fight").add_component<zombie_king>();
    }
    // A wave of five against three points; both fields are set before inite_zombie_king() runs.
    king->Max_Zombie = king->stage_zombe = 5;
    king->inite_zombie_king();
    // The foot body's put animation: the customer is put, then the hand is back.
    auto play_put = [&] {
        // A failed assertion leaves this lambda, not the test, so the lines after the call still
        // run.
        ASSERT_TRUE(king->on_Run_action);
        king->spwan_zombie_trigger();
        king->Back_idle();
    };
    auto points = [&] {
        std::vector<int> held;
        for (const FakeCustomer* c : customers()) held.push_back(c->on_number);
        // Sorted, so the checks do not depend on the order in which the world lists its objects.
        std::sort(held.begin(), held.end());
        return held;
    };

    run_until(5);  // the fight's first step
    for (int i = 0; i < 3; ++i) {
        play_put();
        // The step lets the king begin its next put, which the following play_put() requires.
        world_->step(0.25f);
    }
    EXPECT_THAT(points(), ElementsAre(0, 1, 2));
    run_until(40);
    EXPECT_FALSE(king->on_Run_action);  // the hand waits
    // Waiting does not count as a put: the count stays at the three customers really placed.
    EXPECT_EQ(king->Cur_Zombie, 3);
    EXPECT_THAT(points(), ElementsAre(0, 1, 2));

    FakeCustomer* leaving = nullptr;
    for (FakeCustomer* c : customers())
        if (c->on_number == 1) leaving = c;
    ASSERT_NE(leaving, nullptr);
    // The point is free right away while the customer is still walking off, so one step is enough
    // for the hand to pick it.
    zombies_->return_Zombie(*leaving, true);
    world_->step(0.25f);
    EXPECT_EQ(king->Cur_put_zombie_id, 1);
    play_put();
    EXPECT_EQ(king->Cur_Zombie, 4);
    // Until that walk ends two customers carry number 1, the leaving one and its successor, so the
    // points are read afterwards.
    run_until(45);  // the one who left has walked off
    EXPECT_THAT(points(), ElementsAre(0, 1, 2));
    // The fourth customer took the last free point, so the fifth of the wave waits in turn.
    EXPECT_FALSE(king->on_Run_action);
}

// ---- troublemakers ----

TEST_F(SpawnerTest, ThiefClockRunsOnlyWhenThievesAreAllowed) {
    build();
    store(2, 5);
    zombies_->inite_zombie_mana();
    // Taken after the day has started, because that is what the clock must still show while
    // thieves are not allowed.
    const double started = zombies_->last_thief_CD;
    run_until(9);
    EXPECT_EQ(zombies_->last_thief_CD, started);

    zombies_->is_event_zombie = true;
    run_until(18);
    // A value above 9 means the clock ticked after thieves were allowed, since at 9 s it still had
    // its starting value.
    EXPECT_GT(zombies_->last_thief_CD, 9);
    EXPECT_GE(zombies_->Spawn_thief_CD, 2);
    EXPECT_LE(zombies_->Spawn_thief_CD, 4);
    EXPECT_FALSE(zombies_->is_thiefing);  // no thief is sent yet
}

TEST_F(SpawnerTest, FlyingThiefLandsAndReturnsToItsPool) {
    build();
    GameObject& carrier = world_->create_template("fly_thief");
    zombies_->fly_thief_obj = carrier;
    zombies_->thief_drop_coin = {4, 1, 0};
    // Set by hand so that the landing has something to clear.
    zombies_->is_thiefing = true;

    zombies_->tank_spawn_thief({-8, 3, 0});
    GameObject* flying = world_->find("fly_thief");
    ASSERT_NE(flying, nullptr);
    // The object found has to be a copy; moving the template itself would spoil it for the next
    // flight.
    ASSERT_NE(flying, &carrier);
    EXPECT_TRUE(flying->active_self());
    run_until(2.25);
    EXPECT_TRUE(test_support::pooled(*flying));
    // It lands 3 units to the left of the drop point, 4 - 3 = 1, and keeps that position in the
    // pool.
    EXPECT_EQ(flying->position(), Vec3(1, 1, 0));
    EXPECT_FALSE(zombies_->is_thiefing);
}

}  // namespace
