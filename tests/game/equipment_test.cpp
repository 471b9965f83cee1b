/*
 * Exercises the kitchen equipment: placing a layout, clearing, burning and freezing pieces, and
 * picking filling slots at random. The fixture registers one inactive probe per kind with the
 * manager; inite_equipte_mana then activates those a layout names, and the strikes are tried on
 * the placed pieces. Probes record what they are asked in a shared journal or in their own fields,
 * and hand set-up and the frozen look on to the base class. Fire and shaking are timed by stepping
 * the world, so a test must run frames before it reads their results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/catalogue/catalogue.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/kitchen/equipment_base.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::World;
using E = Equipment_Name;

namespace {

// One list for all probes, so the order of calls between different pieces can be checked. The
// fixture empties it before each of its tests.
std::vector<std::string> g_journal;

/// A kind that writes down what the manager and the damage states ask of it.
class Probe_Equipment final : public Equipment_Base {
    ENGINE_COMPONENT(Probe_Equipment, Equipment_Base)

    std::vector<double> destroyed_at;
    int cleared = 0;
    std::vector<bool> looks;  // Frezon_action calls, in order

    void awake() override { note("awake"); }
    // The base runs first, so the journal entry marks a set-up that has finished.
    void Inite_equipt(Equipment_Data data) override {
        Equipment_Base::Inite_equipt(data);
        note("inite");
    }
    void Auto_Fill_Action() override { note("auto"); }
    // Stores the world time instead of a count, so the fire test can measure the gaps between
    // losses.
    void destroy_Item() override { destroyed_at.push_back(world().time().time()); }
    void Clear_Item() override { ++cleared; }
    // Forwards after recording; without the base call its own handling of the look would be
    // skipped, and the renderer test relies on that.
    void Frezon_action(bool Is_frezon) override {
        looks.push_back(Is_frezon);
        Equipment_Base::Frezon_action(Is_frezon);
    }

private:
    void note(const char* what) { g_journal.push_back(game_object().name() + "." + what); }
};

/// A kitchen with one probe piece of every kind, all inactive as the scene leaves them.
class EquipmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal.clear();
        test_support::reset_game_singletons();
        auto& managers = world.create_object("managers");
        zombies = &managers.add_component<Zombie_Manager>();
        manager = &managers.add_component<Equipment_Manager>();
        manager->normal_mate = normal.get();
        manager->frezon_mate = frozen.get();
        // Pieces are added in enum order, so a piece's index in Has_equipment equals its kind. The
        // piece() helper depends on this.
        for (int kind = 0; kind <= static_cast<int>(E::饮料机); ++kind) {
            auto& object = world.create_object(std::string(enum_name(static_cast<E>(kind))));
            // Deactivated before the component is added, so awake waits until a layout places the
            // piece.
            object.set_active(false);
            auto& piece = object.add_component<Probe_Equipment>();
            piece.equip_name = static_cast<E>(kind);
            manager->Has_equipment.emplace_back(piece);
        }
        world.step(1 / 64.0f);
    }

    Probe_Equipment& piece(E kind) { return static_cast<Probe_Equipment&>(*manager->Has_equipment[static_cast<int>(kind)]); }
    // Lists kinds in Has_equipment order, which is enum order, whatever the order of the layout.
    std::vector<E> placed() {
        std::vector<E> out;
        for (const auto& p : manager->Has_equipment)
            if (p->isActive) out.push_back(p->equip_name);
        return out;
    }
    /// A placed piece, working, ready to be struck.
    Probe_Equipment& placed_piece(E kind, bool can_fire, bool can_freeze) {
        // The abilities are set after placing, so the test's values stand whatever the set-up did
        // to them.
        manager->inite_equipte_mana({{kind, 1}});
        Probe_Equipment& p = piece(kind);
        p.Can_fire = can_fire;
        p.Can_Frezon = can_freeze;
        return p;
    }
    /// Frames of 1/64 s, a step the clock adds up exactly.
    void run(double seconds) {
        // 1/64 is a power of two and so has an exact float value. run(7.5) takes 480 steps and
        // run(0.0625) takes 4; a part of a frame is dropped.
        for (int i = 0, n = static_cast<int>(seconds * 64); i < n; ++i) world.step(1 / 64.0f);
    }

    World world{World::Options{.seed = 3, .data_dir = "", .echo_log = false}};
    std::unique_ptr<engine::Material> normal = std::make_unique<engine::Material>("normal", engine::Shading::Normal);
    std::unique_ptr<engine::Material> frozen = std::make_unique<engine::Material>("frozen", engine::Shading::Frozen);
    Equipment_Manager* manager = nullptr;
    Zombie_Manager* zombies = nullptr;
};

}  // namespace

// ---- placing the layout ----

TEST_F(EquipmentTest, EveryPieceIsSetUpBeforeAnyPieceAsksForItsRefill) {
    // 菜板 comes before Bromm here although the enum has them the other way round, so the journal
    // shows that set-up follows the layout. Both refills come after both set-ups, so a refill can
    // count on its neighbours being ready.
    const std::vector<Equipment_Data> layout{{E::菜板, 2}, {E::zombie, 1}, {E::Bromm, 3}};
    manager->inite_equipte_mana(layout);

    // Activation runs the piece's own set-up before it hears its level; the line with no piece
    // places nothing.
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"菜板.awake", "菜板.inite", "Bromm.awake", "Bromm.inite", "菜板.auto", "Bromm.auto"}));
    // The stored list keeps the whole layout, including the zombie line that placed nothing.
    EXPECT_EQ(manager->Test_list, layout);
    EXPECT_EQ(placed(), (std::vector<E>{E::Bromm, E::菜板}));
    EXPECT_EQ(piece(E::菜板).equipment_lv, 2);
    EXPECT_EQ(piece(E::Bromm).equipment_lv, 3);
    EXPECT_TRUE(piece(E::Bromm).game_object().active_self());
    EXPECT_FALSE(piece(E::豌豆槽).game_object().active_self());

    // The result says whether the piece is placed, while the pointer says whether it exists. A
    // caller must test the result, since a false one can still come with a non-null pointer; a
    // kind with no piece resets the pointer to null.
    Equipment_Base* found = nullptr;
    EXPECT_TRUE(manager->Get_Equipment(E::菜板, found));
    EXPECT_EQ(found, &piece(E::菜板));
    EXPECT_FALSE(manager->Get_Equipment(E::饮料机, found));
    EXPECT_EQ(found, &piece(E::饮料机));  // present but not placed
    EXPECT_FALSE(manager->Get_Equipment(E::zombie, found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(EquipmentTest, StationsSlowTheCustomersAndTheThreeSideStationsUnlockTheBoss) {
    struct Case {
        std::vector<E> kinds;
        bool flag_before;
        int level;
        bool flag_after;
    };
    // In these rows 辣椒, 烤盘, 大蒜 and 饮料机 each add one to the level: all four give 4, 大蒜 alone gives
    // 1, and the row without them gives 0. Adding 菜板 and 阳光菇烤架 to the first row leaves the level
    // at 4 but turns the flag on.
    const Case cases[] = {
        {{E::辣椒, E::烤盘, E::大蒜, E::饮料机}, false, 4, false},
        {{E::辣椒, E::烤盘, E::大蒜, E::饮料机, E::菜板, E::阳光菇烤架}, false, 4, true},
        {{E::Bromm, E::豌豆槽, E::卷心菜槽, E::玉米槽, E::玉米饼槽, E::圆饼, E::菜板, E::阳光菇烤架}, false, 0, false},
        // Lacking one of the three leaves the flag as it was, set or not.
        {{E::大蒜, E::阳光菇烤架}, true, 1, true},
    };
    for (const Case& c : cases) {
        std::vector<Equipment_Data> layout;
        for (E kind : c.kinds) layout.emplace_back(kind, 1);
        manager->had_zombie_king_equip = c.flag_before;
        // The same manager serves all rows, so the level has to be worked out afresh for each
        // layout; adding to the old value would give 8 in the second row.
        manager->inite_equipte_mana(layout);
        EXPECT_EQ(manager->spwan_zombie_level, c.level) << c.kinds.size();
        EXPECT_EQ(manager->had_zombie_king_equip, c.flag_after) << c.kinds.size();
    }
}

TEST(EquipmentNewGame, ANewGamePlacesOnlyTheStartingKitchenAtLevelOne) {
    test_support::reset_game_singletons();
    // The process id keeps runs at the same time out of each other's directory. It is emptied
    // first because leftover saved data would mean this is no new game.
    const auto dir = std::filesystem::temp_directory_path() / ("equipment_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        World world(World::Options{.seed = 1, .data_dir = dir.string(), .echo_log = false});
        SOData_StoreData catalogue = content::store_catalogue(world.log());
        Equipment_Manager* manager = nullptr;
        Game_Manager* day = nullptr;
        {
            // The scene is built inside one scope that closes before the day asks for its
            // equipment, so the catalogue and all the pieces are in place by then.
            World::ConstructionScope scope(world);
            world.create_object("archive").add_component<System_ArchiveData_StoreData>().data_StoreData = catalogue;
            auto& managers = world.create_object("managers");
            manager = &managers.add_component<Equipment_Manager>();
            day = &managers.add_component<Game_Manager>();
            for (int kind = 0; kind <= static_cast<int>(E::饮料机); ++kind) {
                auto& object = world.create_object(std::string(enum_name(static_cast<E>(kind))));
                object.set_active(false);
                auto& piece = object.add_component<Probe_Equipment>();
                piece.equip_name = static_cast<E>(kind);
                manager->Has_equipment.emplace_back(piece);
            }
        }
        // No layout is passed in here: the day supplies it, which is what this test is about.
        day->inite_equip_info();

        std::vector<Equipment_Data> placed;
        for (const auto& piece : manager->Has_equipment)
            if (piece->isActive) placed.emplace_back(piece->equip_name, piece->equipment_lv);
        EXPECT_EQ(
            placed,
            (std::vector<Equipment_Data>{
                {E::Bromm, 1}, {E::豌豆槽, 1}, {E::卷心菜槽, 1}, {E::玉米槽, 1}, {E::玉米饼槽, 1}, {E::圆饼, 1}, {E::菜板, 1}}));
        EXPECT_EQ(manager->spwan_zombie_level, 0);
    }
    // Runs after the inner block, so the world is already destroyed when its data directory goes.
    std::filesystem::remove_all(dir);
}

// ---- striking the kitchen ----

TEST_F(EquipmentTest, ClearingAndBurningReachOnlyPlacedPieces) {
    manager->inite_equipte_mana({{E::大蒜, 1}, {E::饮料机, 1}, {E::菜板, 1}});
    // Unplaced pieces are made able to burn too, so not being placed is the only thing that can
    // keep them from catching fire below.
    for (const auto& p : manager->Has_equipment) p->Can_fire = true;

    // This call passes over 菜板 even though it is placed, while fly_all_Item further down reaches
    // it. The counters are not reset in between, so 大蒜 goes from 1 to 2 and 菜板 from 0 to 1.
    manager->fly_Equip_item();
    EXPECT_EQ(piece(E::大蒜).cleared, 1);
    EXPECT_EQ(piece(E::饮料机).cleared, 1);
    EXPECT_EQ(piece(E::菜板).cleared, 0);
    EXPECT_EQ(piece(E::阳光菇烤架).cleared, 0);  // not placed

    manager->fly_all_Item();
    EXPECT_EQ(piece(E::大蒜).cleared, 2);
    EXPECT_EQ(piece(E::菜板).cleared, 1);
    EXPECT_EQ(piece(E::Bromm).cleared, 0);

    manager->Fire_all_Item();
    for (const auto& p : manager->Has_equipment) EXPECT_EQ(p->is_fire, p->isActive) << enum_name(p->equip_name);
}

TEST_F(EquipmentTest, TheRandomFreezeFallsOnlyOnPlacedFreezablePieces) {
    manager->Frezon_Random_equip();  // nothing placed: nothing happens
    manager->inite_equipte_mana({{E::大蒜, 1}, {E::饮料机, 1}, {E::菜板, 1}});
    piece(E::大蒜).Can_Frezon = true;
    piece(E::饮料机).Can_Frezon = true;
    piece(E::阳光菇烤架).Can_Frezon = true;  // freezable but not placed

    std::set<E> struck;
    // With two candidates picked evenly, 40 draws make it practically certain that both turn up.
    // The frost is cleared by hand after each draw so the piece is a fresh candidate next time.
    for (int i = 0; i < 40; ++i) {
        manager->Frezon_Random_equip();
        for (const auto& p : manager->Has_equipment) {
            if (!p->is_Frezon) continue;
            struck.insert(p->equip_name);
            p->is_Frezon = false;
        }
    }
    EXPECT_EQ(struck, (std::set<E>{E::大蒜, E::饮料机}));
}

TEST_F(EquipmentTest, AFireDestroysAnItemEveryBurstAfterAOneSecondGraceAndOnePressPutsItOut) {
    Probe_Equipment& p = placed_piece(E::烤盘, true, true);
    // One second of grace plus a burst of 2 puts the first loss at 3 seconds, then 5 and 7. The
    // run of 7.5 seconds therefore sees three, and the fourth would come at 9.
    p.Burst_time = 2;
    const double lit = world.time().time();
    p.Fire_Item();
    p.Fire_Item();  // already burning: the clock is not restarted
    run(7.5);
    ASSERT_EQ(p.destroyed_at.size(), 3u);
    const double frame = 1 / 64.0;
    // Each wait ends on a frame, a little late, and the next one starts from there, so the
    // allowance grows by two frames per loss: about 0.03 seconds for the first and 0.09 for the
    // third.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.destroyed_at[i] - lit, 3 + 2 * i, 2 * frame * (i + 1)) << i;
    EXPECT_GT(p.destroyed_at[0] - lit, 3);

    p.Unlock_damage_state();
    EXPECT_FALSE(p.is_fire);
    // Five more seconds go well past the 9 second mark, so a fire still running would have added a
    // loss.
    run(5);
    EXPECT_EQ(p.destroyed_at.size(), 3u);
}

TEST_F(EquipmentTest, ABurningPieceShowsAPooledFireUntilItIsPutOut) {
    auto& spawner = world.create_object("spawner").add_component<Spawn_Manager>();
    spawner.fire_vxf = world.create_template("fire");
    Probe_Equipment& p = placed_piece(E::大蒜, true, true);
    // Away from the origin, so a local position of zero shows the fire sits on the piece and not
    // at the centre of the world.
    p.game_object().set_position({2, 1, 0});

    // The raw pointer is kept because the piece drops its own reference when the fire goes out,
    // and the test still has to look at the effect afterwards.
    p.Fire_Item();
    engine::GameObject* fire = p.cur_fire_vxf.get();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->parent(), &p.game_object());
    EXPECT_EQ(fire->local_position(), engine::Vec3{});
    EXPECT_TRUE(fire->active_in_hierarchy());

    p.frezon_state();  // frost puts the fire out as a press does
    EXPECT_FALSE(p.cur_fire_vxf);
    EXPECT_FALSE(fire->active_self());
    p.Fire_Item();
    EXPECT_EQ(p.cur_fire_vxf.get(), fire);  // the same effect, back from its pool
    p.Unlock_damage_state();
    EXPECT_FALSE(fire->active_self());
}

TEST_F(EquipmentTest, TheEighthPressBreaksTheIceAndAFreshFreezeRestartsTheCount) {
    Probe_Equipment& p = placed_piece(E::饮料机, true, true);
    // The resting place is noted before any shake, as the point the piece must come back to.
    const engine::Vec3 at = p.game_object().local_position();
    p.frezon_state();
    ASSERT_TRUE(p.is_Frezon);
    for (int i = 0; i < 7; ++i) p.Unlock_damage_state();
    EXPECT_TRUE(p.is_Frezon);
    EXPECT_EQ(p.frezon_hit_count, 7);

    p.frezon_state();  // frozen again: the ice is whole again
    EXPECT_EQ(p.frezon_hit_count, 0);
    // The second freeze resets the count but does not ask for the frozen look again, as the piece
    // already has it.
    EXPECT_EQ(p.looks, (std::vector<bool>{true}));
    // Each press shakes the piece briefly; quick presses still leave it where it stood.
    for (int i = 0; i < 7; ++i) {
        p.Unlock_damage_state();
        // Four frames are too short for the shake to finish, so each press lands on a piece that
        // is out of place. If a shake took its current position as the place to return to, the
        // piece would drift.
        run(0.0625);
        EXPECT_NE(p.game_object().local_position(), at) << i;
    }
    EXPECT_TRUE(p.is_Frezon);
    run(0.25);
    EXPECT_EQ(p.game_object().local_position(), at);

    // The eighth press since the second freeze; the seven before the first reset no longer count.
    p.Unlock_damage_state();
    EXPECT_FALSE(p.is_Frezon);
    EXPECT_EQ(p.frezon_hit_count, 0);
    EXPECT_EQ(p.looks, (std::vector<bool>{true, false}));
}

TEST_F(EquipmentTest, FireAndFrostExcludeEachOther) {
    enum class Strike { Fire, Freeze };
    struct Case {
        const char* what;
        bool can_fire, can_freeze;
        bool burning, frozen;
        Strike strike;
        bool burning_after, frozen_after;
    };
    const Case cases[] = {
        {"fire thaws and lights a frozen piece that burns", true, true, false, true, Strike::Fire, true, false},
        {"fire only thaws a frozen piece that cannot burn", false, true, false, true, Strike::Fire, false, false},
        {"fire passes over a piece that cannot burn", false, false, false, false, Strike::Fire, false, false},
        {"frost puts out the fire and freezes", true, true, true, false, Strike::Freeze, false, true},
        {"frost only puts out the fire of a piece that cannot freeze", true, false, true, false, Strike::Freeze, false, false},
    };
    for (const Case& c : cases) {
        Probe_Equipment& p = placed_piece(E::大蒜, true, true);
        // The same piece is reused from row to row, so the state left by the last strike is wiped
        // first.
        p.is_fire = p.is_Frezon = false;
        // The starting state is reached while both abilities are on, and only then are the row's
        // abilities applied. Otherwise a row such as a frozen piece that cannot burn, or a burning
        // one that cannot freeze, might not be set up.
        if (c.burning) p.Fire_Item();
        if (c.frozen) p.frezon_state();
        p.Can_fire = c.can_fire;
        p.Can_Frezon = c.can_freeze;
        // A count above zero makes the reset visible in the rows where the ice goes.
        p.frezon_hit_count = 3;
        if (c.strike == Strike::Fire)
            p.Fire_Item();
        else
            p.frezon_state();
        EXPECT_EQ(p.is_fire, c.burning_after) << c.what;
        EXPECT_EQ(p.is_Frezon, c.frozen_after) << c.what;
        if (c.frozen && !c.frozen_after) {
            EXPECT_EQ(p.frezon_hit_count, 0) << c.what;
        }
    }
}

TEST_F(EquipmentTest, TheFrozenLookGoesOnlyToRenderersThatShow) {
    Probe_Equipment& p = placed_piece(E::饮料机, false, true);
    auto& shown = world.create_object("shown", &p.game_object()).add_component<engine::SpriteRenderer>();
    auto& hidden_object = world.create_object("hidden", &p.game_object());
    hidden_object.set_active(false);
    auto& hidden = hidden_object.add_component<engine::SpriteRenderer>();
    shown.material = normal.get();
    hidden.material = normal.get();
    p.effect_sprite = {shown, hidden};

    p.frezon_state();
    EXPECT_EQ(shown.material, frozen.get());
    EXPECT_EQ(hidden.material, normal.get());
    // Given the frozen material by hand, so a thaw that touched hidden renderers would show up as
    // a change back to normal.
    hidden.material = frozen.get();
    // Eight presses, the number that breaks the ice.
    for (int i = 0; i < 8; ++i) p.Unlock_damage_state();
    EXPECT_EQ(shown.material, normal.get());
    EXPECT_EQ(hidden.material, frozen.get());
}

// ---- random filling slots ----

namespace {

/// Filling slots at distinct spots with the given stock, left inactive: only their stock and
/// position are read.
std::vector<Equipt_Item_Slot*> add_slots(World& world, Equipment_Manager& manager, const std::vector<int>& stock) {
    // Slot i gets the kind i places after 豌豆槽 and stands at x = i. Subtracting 豌豆槽 from a returned
    // kind therefore gives the index of its slot in this list, which the tests below use to match
    // names with points.
    std::vector<Equipt_Item_Slot*> slots;
    for (std::size_t i = 0; i < stock.size(); ++i) {
        auto& object = world.create_object("slot" + std::to_string(i));
        object.set_active(false);
        object.set_position({static_cast<float>(i), 2, 0});
        auto& slot = object.add_component<Equipt_Item_Slot>();
        slot.equip_name = static_cast<E>(static_cast<int>(E::豌豆槽) + static_cast<int>(i));
        slot.Itme_Count = stock[i];
        manager.equip_slot.emplace_back(slot);
        slots.push_back(&slot);
    }
    return slots;
}

}  // namespace

TEST_F(EquipmentTest, OneRandomSlotPrefersSlotsThatHoldItems) {
    const std::vector<Equipt_Item_Slot*> slots = add_slots(world, *manager, {0, 3, 0, 5});
    std::set<E> picked;
    for (int i = 0; i < 60; ++i) {
        // No slot has this kind, so a call that failed to write the name would put zombie in the
        // picked set.
        E name = E::zombie;
        const engine::Vec3 at = manager->random_a_slot_point(name);
        picked.insert(name);
        EXPECT_EQ(at, slots[static_cast<int>(name) - static_cast<int>(E::豌豆槽)]->game_object().position());
    }
    // A stock of 0, 3, 0, 5 leaves the slots at index 1 and 3, which are these two kinds.
    EXPECT_EQ(picked, (std::set<E>{E::卷心菜槽, E::玉米饼槽}));

    // With no stock anywhere the choice widens to all the slots instead of failing. Sixty even
    // draws would miss one of the four only about once in eight million runs.
    for (Equipt_Item_Slot* slot : slots) slot->Itme_Count = 0;
    picked.clear();
    for (int i = 0; i < 60; ++i) {
        E name = E::zombie;
        manager->random_a_slot_point(name);
        picked.insert(name);
    }
    EXPECT_EQ(picked.size(), 4u);
}

TEST_F(EquipmentTest, ThreeRandomSlotsAreThreeDifferentSlots) {
    const std::vector<Equipt_Item_Slot*> slots = add_slots(world, *manager, {0, 3, 0, 5});
    std::set<E> ever;
    for (int i = 0; i < 30; ++i) {
        // Starts with a stale entry, so the size of 3 below shows that the list is replaced and
        // not added to.
        std::vector<E> names{E::zombie};
        const std::vector<engine::Vec3> points = manager->random_many_slot_point(names);
        ASSERT_EQ(points.size(), 3u);
        ASSERT_EQ(names.size(), 3u);
        // A set drops duplicates, so a size of 3 means no slot was picked twice.
        EXPECT_EQ(std::set<E>(names.begin(), names.end()).size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(points[k], slots[static_cast<int>(names[k]) - static_cast<int>(E::豌豆槽)]->game_object().position());
        ever.insert(names.begin(), names.end());
    }
    EXPECT_EQ(ever.size(), 4u);  // empty slots are picked too
}
