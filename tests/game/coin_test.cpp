/*
 * Follows the player's money from its source to the saved record. A coin is thrown by the spawn
 * manager, lands, is swept by the counter and flies to the takings, which the end of the day
 * banks; a gem pays by itself and returns to a pool; the menu's reward goes straight to the
 * record. PickupTest supplies a world on a temporary data folder, and the two fixtures derived
 * from it add the kitchen or the menu panel. Time moves only when a test steps the world, so
 * checks between steps see one exact frame.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/input/counter_control.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/coin.h"
#include "game/spawn/pickups.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// At this rate 45 frames are half a second.
constexpr float frame_seconds = 1.0f / 90;
const Vec3 takings_display{6, 4, 0};
const Vec3 payment_point{0, 1, 0};

/// A world on a fresh temporary data folder holding the progress record, as the menu leaves it.
class PickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        // The test's name and the process id together give a folder of its own to tests that run
        // side by side.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("coin_test_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir_);
        open_world();
    }
    void TearDown() override {
        // The world has to go first, since it works on the folder deleted next.
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// A new world on the same data folder, with a new record accessor: the game run again.
    void open_world() {
        System_ArchiveData_StoreData::reset_for_tests();
        // Dropped before the new one is built: a plain assignment would construct the second world
        // while the first still used the same data folder.
        world_.reset();
        world_ = std::make_unique<World>(World::Options{.seed = 5, .data_dir = dir_.string(), .echo_log = false});
        // 441 zero samples at 44100 a second make a hundredth of a second of silence, enough for a
        // play to be recorded.
        for (const char* cue : {"pay", "coin", "show"})
            world_->audio().add_clip(engine::AudioClip{cue, 44100, 1, std::vector<std::int16_t>(441)});
        World::ConstructionScope scope(*world_);
        // The world owns the accessor, so record_ and other pointers into the old world are stale
        // after this method; record_ is renewed here, the rest is up to the caller.
        record_ = &world_->create_object("archive").add_component<System_ArchiveData_StoreData>();
        record_->initialCoins = 100;
    }

    void run(float seconds) {
        // Steps whole frames until the time is reached, so it may run up to a frame longer than
        // asked. Tests leave a margin around the moments they check.
        for (float t = 0; t < seconds; t += frame_seconds) world_->step(frame_seconds);
    }

    // Counts from the creation of the current world, so the expected numbers in a test are running
    // totals.
    int plays_of(const std::string& clip) const {
        const auto& events = world_->audio().recorder()->events();
        return static_cast<int>(std::ranges::count_if(events, [&](const engine::SilentBackend::Event& e) {
            return e.action == engine::SilentBackend::Action::Play && e.clip == clip;
        }));
    }

    // The cue names must match the clips that open_world registers.
    Audio_player& sound_player(GameObject& object) {
        auto& player = object.add_component<Audio_player>();
        player.audipsouce = object.add_component<engine::AudioSource>();
        player.audio_lists = {{"pay", "pay"}, {"coin", "coin"}, {"show", "show"}};
        return player;
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    System_ArchiveData_StoreData* record_ = nullptr;
};

/// The kitchen's part of the payment: the day manager, the spawn manager with a coin and a gem
/// template, and the counter sweep.
class CoinTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        World& w = *world_;
        World::ConstructionScope scope(w);

        // Spawned coins are copies of this template, so whatever is set on it here, or later by a
        // test, is carried by the coins spawned afterwards.
        GameObject& coin = w.create_template("coin");
        coin.set_layer("coin");
        auto& shape = coin.add_component<engine::CircleCollider2D>();
        shape.radius = 0.2f;
        auto& c = coin.add_component<Coin>();
        c.colider = shape;
        c.audio_play = sound_player(coin);
        c.speed = 2;
        c.botton_value = 1.2f;

        GameObject& gem = w.create_template("diadomd");
        // The model is a child of the gem: the show moves and scales the model, which is why its
        // local position and scale are checked when a gem is reused.
        GameObject& model = w.create_object("modle", &gem);
        model.set_local_position(gem_home);
        auto& g = gem.add_component<diadomd>();
        g.modle = model;
        g.show_point = {0, 0.5f, 0};
        g.audio_play = sound_player(gem);

        day_ = &w.create_object("day_manager").add_component<Game_Manager>();
        day_->is_test = true;  // the day start leaves the record alone
        spawner_ = &w.create_object("spawn_manager").add_component<Spawn_Manager>();
        // Where swept coins fly to.
        spawner_->coin_return_point = takings_display;
        spawner_->coin_obj = c;
        spawner_->diadamnd_obj = gem;
        sweep_ = &w.create_object("counter").add_component<Counter_Control>();
    }

    // Takes the last coin the world lists as the one just thrown, so it relies on new objects
    // being listed last.
    Coin& spawn_coin(bool silver, bool thief = false) {
        spawner_->Spawn_Coin(payment_point, silver, thief);
        return *world_->find_objects_of_type<Coin>().back();
    }

    /// Runs until the coin has landed.
    void land(const Coin& coin) {
        // The limit of 1000 frames, about 11 seconds, turns a coin that never lands into a failure
        // instead of an endless loop. The assertion ends only this helper, not the test that
        // called it.
        for (int frame = 0; frame < 1000 && !coin.can_Get; ++frame) world_->step(frame_seconds);
        ASSERT_TRUE(coin.can_Get);
    }

    // Sends the coin's present position through the counter's own input handling. Tests also call
    // Get_To_UI directly, so both ways of collecting are tried.
    void sweep_over(const Coin& coin) { sweep_->get_input_point(coin.game_object().position()); }

    // Away from the origin, so a model put back at zero instead of at its place in the template
    // would be noticed.
    static constexpr Vec3 gem_home{0, 0.25f, 0};
    Game_Manager* day_ = nullptr;
    Spawn_Manager* spawner_ = nullptr;
    Counter_Control* sweep_ = nullptr;
};

TEST_F(CoinTest, ACoinCanBeCollectedOnlyOnceItHasLanded) {
    // Spawning comes after one frame, so that the managers have had their start.
    world_->step(frame_seconds);  // the managers start
    Coin& coin = spawn_coin(false);
    // Turns false when the coin is destroyed; the plain reference must not be used after that.
    engine::Ref<Coin> alive(coin);
    EXPECT_EQ(plays_of("pay"), 1);

    // beiser is the progress along the arc and reaches 1 at its end. Both ways of collecting are
    // tried on each frame of the flight and must change nothing.
    while (coin.beiser < 1) {
        sweep_over(coin);
        coin.Get_To_UI();
        EXPECT_FALSE(coin.can_Get);
        EXPECT_FALSE(coin.colider->enabled());
        EXPECT_FALSE(world_->tweens().is_tweening(coin.game_object()));
        world_->step(frame_seconds);
    }
    // The arc is complete; the coin lands on the next frame.
    EXPECT_FALSE(coin.can_Get);
    EXPECT_EQ(plays_of("pay"), 1);
    world_->step(frame_seconds);
    EXPECT_TRUE(coin.can_Get);
    EXPECT_TRUE(coin.colider->enabled());
    // The cue sounds once at the throw and once at the landing.
    EXPECT_EQ(plays_of("pay"), 2);

    sweep_over(coin);
    EXPECT_FALSE(coin.can_Get);
    EXPECT_EQ(plays_of("coin"), 1);
    // The flight to the display takes about a second, so this covers it. The gold coin then adds
    // 2.
    run(1.2f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(day_->coin_count, 2);
}

TEST_F(CoinTest, ASweptCoinPaysItsWorthOnceEvenWhenSweptAgainInFlight) {
    struct Case {
        bool silver;
        int worth;
    };
    world_->step(frame_seconds);
    for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.silver ? "silver" : "gold");
        // The takings carry over from the silver coin to the gold one, so each case is measured
        // from its own start.
        const int before = day_->coin_count;
        Coin& coin = spawn_coin(c.silver);
        engine::Ref<Coin> alive(coin);
        EXPECT_EQ(coin.worth(), c.worth);
        land(coin);

        sweep_over(coin);
        for (int frame = 0; frame < 45; ++frame) {  // half its way to the display
            world_->step(frame_seconds);
            sweep_over(coin);
            coin.Get_To_UI();
        }
        EXPECT_EQ(day_->coin_count, before);
        // With the 45 frames above this makes 1.1 seconds, just over one flight. Had a later sweep
        // restarted the flight, the coin would still be on its way here.
        run(0.6f);
        EXPECT_FALSE(alive);
        EXPECT_EQ(day_->coin_count, before + c.worth);
    }
    // One sound per coin, despite the repeated sweeps.
    EXPECT_EQ(plays_of("coin"), 2);
}

// The day ends (its time stops) while a swept coin is still on its way to the takings: it is the
// player's, so it reaches the takings before they are banked. A coin nobody swept stays unpaid.
TEST_F(CoinTest, ACoinSweptAsTheDayEndsIsBankedWithTheDay) {
    world_->step(frame_seconds);
    Coin& swept = spawn_coin(false);
    // Lands but is never swept, so its worth of 1 must appear in neither total.
    Coin& lying = spawn_coin(true);
    engine::Ref<Coin> swept_alive(swept);
    land(swept);
    land(lying);
    sweep_over(swept);
    run(0.3f);  // on its way
    ASSERT_TRUE(swept_alive);
    // Read before the day ends, so the difference below is exactly what was banked.
    const int balance = record_->GetData_currentCoins();

    // No frame is stepped after this call: the coin in flight has to be paid inside it, and before
    // the banking, or the record would miss its 2.
    day_->game_over(false, 0);
    EXPECT_FALSE(swept.is_inite);  // paid and gone (destroyed at the frame's end)
    EXPECT_EQ(day_->coin_count, 2);
    EXPECT_EQ(record_->GetData_currentCoins(), balance + 2);
    EXPECT_TRUE(lying.can_Get);
}

TEST_F(CoinTest, APaymentOfSevenIsOneSilverAndThreeGoldCoinsWorthSeven) {
    world_->step(frame_seconds);
    int finished = 0;
    // 7 splits into three gold coins of 2 and one silver coin of 1. The callback has to come once
    // for the whole payment, not once per coin.
    spawner_->calcution_Coin_Count(
        7, payment_point, [&finished] { ++finished; }, false);
    run(0.3f);
    EXPECT_EQ(finished, 1);
    std::vector<Coin*> coins = world_->find_objects_of_type<Coin>();
    ASSERT_EQ(coins.size(), 4u);
    // is_ying marks the silver coin.
    EXPECT_EQ(std::ranges::count_if(coins, [](const Coin* c) { return c->is_ying; }), 1);

    run(1);
    // The pointers are still good here, as a coin is destroyed only after it has been collected
    // and has arrived.
    for (const Coin* coin : coins) ASSERT_TRUE(coin->can_Get);
    for (const Coin* coin : coins) sweep_over(*coin);
    run(1.2f);
    EXPECT_TRUE(world_->find_objects_of_type<Coin>().empty());
    EXPECT_EQ(day_->coin_count, 7);
}

TEST_F(CoinTest, CoinsLandBelowTheCustomerOrNextToTheThiefDropPoint) {
    world_->step(frame_seconds);
    const engine::Vec3 thief_drop{-4, 2, 0};
    // Set on the template, so the coins thrown below carry it.
    spawner_->coin_obj->game_object().get_component<Coin>()->thief_drop = thief_drop;

    bool thief_left_of_drop = false;
    bool thief_below_drop = false;
    // The landing points are partly random. Sixty rounds with the world's fixed seed give both
    // thief outcomes a chance to appear, and the flags check that they did.
    for (int i = 0; i < 60; ++i) {
        const Coin& paid = spawn_coin(i % 2 == 0);
        EXPECT_EQ(paid.Start_point, payment_point);
        // Starting at y 1 with botton_value 1.2, a coin lands between -0.2 and -0.35, and its arc
        // peaks a third of 1.2 higher, at 1.4. The small tolerance is for float rounding.
        const float drop = paid.Start_point.y - paid.End_point.y;
        EXPECT_GE(drop, paid.botton_value - 1e-5f);
        EXPECT_LE(drop, paid.botton_value + 0.15f + 1e-5f);
        EXPECT_LE(std::abs(paid.End_point.x - paid.Start_point.x), paid.X_offset + 1e-5f);
        EXPECT_FLOAT_EQ(paid.Top_point.y, paid.Start_point.y + paid.botton_value / 3);

        const Coin& loot = spawn_coin(true, true);
        // From the drop point (-4, 2) the loot lands between y 1.8 and 1.65, at x -4 or exactly
        // one unit to the left at -5.
        const float below = thief_drop.y - loot.End_point.y;
        EXPECT_GE(below, 0.2f - 1e-5f);
        EXPECT_LE(below, 0.35f + 1e-5f);
        const float aside = loot.End_point.x - thief_drop.x;
        EXPECT_TRUE(aside == 0 || aside == -1) << aside;
        thief_below_drop |= aside == 0;
        thief_left_of_drop |= aside == -1;
        EXPECT_FLOAT_EQ(loot.Top_point.y, loot.Start_point.y + 1.7f);
        EXPECT_FLOAT_EQ(loot.Top_point.x, (loot.Start_point.x + loot.End_point.x) / 2);
    }
    EXPECT_TRUE(thief_below_drop);
    EXPECT_TRUE(thief_left_of_drop);
}

TEST_F(CoinTest, ACoinTheThiefTakesIsGoneWithoutPaying) {
    world_->step(frame_seconds);
    Coin& coin = spawn_coin(false);
    engine::Ref<Coin> alive(coin);
    land(coin);

    coin.Return_Coin();
    // The object still exists until the frame ends, so the coin itself has to refuse being
    // collected after it was taken.
    sweep_over(coin);  // the same frame, before the coin is destroyed
    coin.Get_To_UI();
    EXPECT_FALSE(world_->tweens().is_tweening(coin.game_object()));
    world_->step(frame_seconds);
    EXPECT_FALSE(alive);
    // Longer than a flight to the display, so a payment still on its way would have arrived.
    run(1.2f);
    EXPECT_EQ(day_->coin_count, 0);
}

TEST_F(CoinTest, AGemPaysAHundredByItselfAndAgainWhenReused) {
    world_->step(frame_seconds);
    spawner_->spawn_diadamnd({2, -1, 0});
    // Not a handle: the pool ends those of a gem it takes back, and the same gem comes out again.
    diadomd* gem = world_->find_object_of_type<diadomd>();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(plays_of("show"), 1);

    // The show ends about 2.5 seconds after the spawn: nothing is paid just before, and the full
    // hundred just after.
    run(2.4f);
    EXPECT_EQ(day_->coin_count, 0);
    run(0.2f);
    EXPECT_EQ(day_->coin_count, 100);
    EXPECT_FALSE(gem->game_object().active_self());  // back in its pool
    // A gem resting in its pool must not pay a second time.
    run(1);
    EXPECT_EQ(day_->coin_count, 100);

    // The pool hands out the same gem, then copies of it made while its model stood at the
    // display; each shows again from where the template holds the model.
    spawner_->spawn_diadamnd({-2, -1, 0});
    ASSERT_TRUE(gem->game_object().active_self());
    // The only pooled gem is in use again, so this one has to be a new copy.
    spawner_->spawn_diadamnd({-3, -1, 0});
    const std::vector<diadomd*> shown = world_->find_objects_of_type<diadomd>();
    ASSERT_EQ(shown.size(), 2u);
    for (const diadomd* each : shown) {
        EXPECT_EQ(each->modle->local_position(), gem_home);
        EXPECT_EQ(each->modle->local_scale(), (Vec3{1, 1, 1}));
    }
    run(2.6f);
    // The first hundred plus one from each of the two gems shown now.
    EXPECT_EQ(day_->coin_count, 300);
}

// A day about to stop its time pays a gem still in its show at once (the boss's win panel): once,
// and the rest of its show never comes.
TEST_F(CoinTest, AGemPaidBeforeItsShowEndsPaysOnceAndGoesBack) {
    world_->step(frame_seconds);
    engine::GameObject* object = spawner_->spawn_diadamnd({2, -1, 0});
    ASSERT_NE(object, nullptr);
    // The handle ends when the pool takes the gem back, while the plain object pointer stays
    // usable because the pool only deactivates the object.
    engine::Ref<diadomd> gem(*object->get_component<diadomd>());
    run(1.2f);  // risen, swelling
    gem->pay_now();
    EXPECT_EQ(day_->coin_count, 100);
    EXPECT_FALSE(object->active_self());  // back in its pool
    EXPECT_FALSE(gem);
    // Outlasts the whole show, so a payment left over from it would be seen.
    run(3);
    EXPECT_EQ(day_->coin_count, 100);
}

/// The menu's reward panel, its messages and its backdrop; "update_info" calls are counted.
class SanlianTest : public PickupTest {
protected:
    // Lives in the fixture, not in the world, so its count goes on when a test opens a second
    // world.
    struct InfoCounter {
        int calls = 0;
        void refresh() { ++calls; }
    };

    void SetUp() override {
        PickupTest::SetUp();
        // The same object and method identify the listener again when TearDown removes it. The
        // base SetUp has to come first, as the panel is built in its world.
        bus().AddEvent(event_names::update_info, Listener<>(&info_, &InfoCounter::refresh));
        open_panel();
    }
    // The bus outlives the test; leave no listener pointing at it.
    void TearDown() override {
        bus().RemoveEvent(event_names::update_info, Listener<>(&info_, &InfoCounter::refresh));
        PickupTest::TearDown();
    }

    // Also called after open_world, since the earlier panel went with the old world.
    void open_panel() {
        World& w = *world_;
        World::ConstructionScope scope(w);
        GameObject& mask = w.create_object("mask");
        // The panel is a child of the mask, so switching the mask off hides both.
        GameObject& panel_object = w.create_object("sanlian", &mask);
        panel_ = &panel_object.add_component<sanlian_panel>();
        panel_->mask = mask;
        panel_->parent = panel_object;
        panel_->complite_sanlian_text = w.create_object("complite_text", &panel_object);
        panel_->had_sanlian_text = w.create_object("had_text", &panel_object);
        // Both messages start hidden, so one that shows later was switched on by the panel.
        panel_->complite_sanlian_text->set_active(false);
        panel_->had_sanlian_text->set_active(false);
    }

    /// The reward animation reaching its end, as its clip reports it.
    void animation_ends() { panel_->game_object().send_message("complite_anim"); }

    sanlian_panel* panel_ = nullptr;
    InfoCounter info_;
};

TEST_F(SanlianTest, TheRewardIsCreditedOnceAtThePress) {
    world_->step(frame_seconds);
    const int balance = record_->GetData_currentCoins();
    EXPECT_FALSE(panel_->had_sanlian_text->active_self());

    panel_->trigger_sanlian();
    // The coins and the taken flag are in the record at the press, before the animation has ended,
    // and the end adds nothing.
    EXPECT_EQ(record_->GetData_currentCoins(), balance + 300);
    EXPECT_TRUE(record_->get_sanlian());
    EXPECT_EQ(info_.calls, 1);
    EXPECT_TRUE(panel_->complite_sanlian_text->active_self());

    // The panel stays up until the animation has ended.
    panel_->hide_panel();
    EXPECT_TRUE(panel_->mask->active_self());
    animation_ends();
    EXPECT_FALSE(panel_->is_play);
    EXPECT_EQ(record_->GetData_currentCoins(), balance + 300);
    EXPECT_EQ(info_.calls, 1);

    // With the reward taken, a press only swaps the message: no coins and no update_info.
    panel_->trigger_sanlian();
    EXPECT_EQ(record_->GetData_currentCoins(), balance + 300);
    EXPECT_EQ(info_.calls, 1);
    EXPECT_TRUE(panel_->had_sanlian_text->active_self());
    EXPECT_FALSE(panel_->complite_sanlian_text->active_self());

    // is_play is false now, so the same call closes the panel.
    panel_->hide_panel();
    EXPECT_FALSE(panel_->mask->active_self());
    EXPECT_FALSE(panel_->game_object().active_in_hierarchy());
}

TEST_F(SanlianTest, APressDuringTheAnimationOnlySaysTheRewardWasTaken) {
    world_->step(frame_seconds);
    const int balance = record_->GetData_currentCoins();
    panel_->trigger_sanlian();
    panel_->trigger_sanlian();
    EXPECT_EQ(record_->GetData_currentCoins(), balance + 300);
    EXPECT_EQ(info_.calls, 1);
    EXPECT_TRUE(panel_->had_sanlian_text->active_self());
    // The second press neither credits again nor ends the running animation.
    EXPECT_TRUE(panel_->is_play);
}

TEST_F(SanlianTest, TheRewardStaysTakenAfterTheGameIsRunAgain) {
    world_->step(frame_seconds);
    panel_->trigger_sanlian();
    animation_ends();
    const int balance = record_->GetData_currentCoins();

    // The data folder is kept, so the new world can know of the reward only from the saved record.
    open_world();
    open_panel();
    // The panel picks up the taken flag at its start and shows the message before any press.
    world_->step(frame_seconds);
    EXPECT_TRUE(panel_->complite_sanlian);
    EXPECT_TRUE(panel_->had_sanlian_text->active_self());
    panel_->trigger_sanlian();
    EXPECT_EQ(record_->GetData_currentCoins(), balance);
    // Still the one call from the first run, as the press in the second world sent none.
    EXPECT_EQ(info_.calls, 1);
}

}  // namespace
