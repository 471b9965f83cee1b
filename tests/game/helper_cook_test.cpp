/*
 * Exercises the helper cook together with the menu, planting slots and stations that give it work,
 * in a small kitchen built by hand. SetUp builds the objects, binds the stations' auto_fill
 * requests to the helper and points the menu at it. A test then hands equipment levels to the
 * Equipment_Manager, sends an order through the menu, an auto_fill or the event bus, and steps the
 * world where the result takes time. Results are read back from animator parameters, slot state
 * and recorded refills. Game singletons outlive a world, so they are reset before each new one is
 * built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_manager.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipment_base.h"
#include "game/kitchen/equipment_cook_slot.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plan_menu.h"
#include "game/kitchen/plant_shooter.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;
using E = Equipment_Name;

namespace {

// Length of one world step in seconds; run turns durations into steps of this size, and the refill
// timing check takes its tolerance from it.
constexpr float kFrame = 1 / 90.0f;

/// Stands in for the garlic container and the sun-shroom grill, whose own classes are not in the
/// kitchen yet: it writes down when the helper refills it.
class RefillCounter final : public Equipment_Base {
    ENGINE_COMPONENT(RefillCounter, Equipment_Base)
    std::vector<double> fills;
    // Stamps are world time, which moves only when the world is stepped, so the gaps between
    // refills can be compared exactly with the expected rhythm.
    void fill_Itme() override { fills.push_back(world().time().time()); }
};

// Builds a controller with the given parameters and one bare state. With no transition listed to
// consume a trigger, a fired one can still be read through get_bool after frames have run.
std::shared_ptr<const engine::AnimatorController> controller_with(std::vector<engine::AnimatorParameter> parameters) {
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController{.parameters = std::move(parameters), .states = {{"idle"}}});
}

/// A kitchen corner with the helper cook, its menu, the three planted slots, the cutting board
/// and two side stations, all unplaced until `place` starts the day.
class HelperCookTest : public ::testing::Test {
protected:
    // Has to be repeatable within one test: the tests that loop over cases call TearDown and SetUp
    // themselves to get a fresh kitchen for each case.
    void SetUp() override {
        test_support::reset_game_singletons();
        world_ = std::make_unique<World>(World::Options{.seed = 1, .data_dir = "", .echo_log = false});

        // Registers a bare template holding just a Plan_shoot under each plant's resource name, so
        // planting needs no asset files; data_dir is empty above.
        for (const char* plant : {"Plan/豌豆", "Plan/玉米", "Plan/卷心菜"})
            world_->resources().add(plant, [](World& w) -> GameObject& {
                GameObject& t = w.create_template("plant");
                t.add_component<Plan_shoot>();
                return t;
            });

        // The scope lasts until SetUp returns, so every component below gets its fields and
        // bindings while it is still open.
        World::ConstructionScope scope(*world_);
        GameObject& managers = world_->create_object("managers");
        // The manager must come first, because piece passes it on for each station created below.
        manager_ = &managers.add_component<Equipment_Manager>();
        zombies_ = &managers.add_component<Zombie_Manager>();

        helper_ = &piece<Equipt_Bromm>(E::Bromm, {-7.5f, -2.3f});
        helper_an_ = &helper_->game_object().add_component<engine::Animator>();
        helper_an_->controller =
            controller_with({{"put", engine::ParameterKind::Trigger}, {"eat", engine::ParameterKind::Trigger}});
        helper_->bromm_an = *helper_an_;
        // The seeds and the cob board start inactive, so a seed that turns active in a test shows
        // that an order was taken.
        helper_->wandou = hidden("wandou");
        helper_->yumi = hidden("yumi");
        helper_->juanxcai = hidden("juanxcai");
        helper_->Yumi_ban = hidden("Yumi_ban");
        // The helper's reach for dropped food. The shawarma test drags to a point 0.4 above the
        // helper, well within this radius of 0.8.
        auto& reach = helper_->game_object().add_component<engine::CircleCollider2D>();
        reach.is_trigger = true;
        reach.radius = 0.8f;

        pea_ = &slot(E::豌豆槽, {-5.8f, -1.2f});
        corn_ = &slot(E::玉米槽, {-3.4f, -1.2f});
        cabbage_ = &slot(E::卷心菜槽, {-4.6f, -1.2f});
        board_ = &piece<Equip_Cuttable>(E::菜板, {-7.6f, -4.17f});
        garlic_ = &piece<RefillCounter>(E::大蒜, {4.2f, -4.3f});
        sun_grill_ = &piece<RefillCounter>(E::阳光菇烤架, {6.4f, -4.3f});

        // Only these four stations can ask the helper for a refill. The pea slot is left unbound,
        // so peas get planted here through the menu alone.
        corn_->auto_fill.bind<&Equipt_Bromm::auto_plant_yumi>(*helper_);
        cabbage_->auto_fill.bind<&Equipt_Bromm::auto_plant_juanxcai>(*helper_);
        garlic_->auto_fill.bind<&Equipt_Bromm::auto_fill_duanshuan>(*helper_);
        sun_grill_->auto_fill.bind<&Equipt_Bromm::auto_fill_Sumer>(*helper_);

        GameObject& menu = world_->create_object("Plan_Menu");
        menu_ = &menu.add_component<Plan_Menu>();
        menu_an_ = &menu.add_component<engine::Animator>();
        menu_an_->controller = controller_with({{"show", engine::ParameterKind::Bool},
                                                {"hide", engine::ParameterKind::Bool},
                                                {"put", engine::ParameterKind::Trigger}});
        menu_->an = *menu_an_;
        menu_->Bromm_equip = *helper_;
        // Both cards are children of the menu, since the card test compares their local positions
        // with start_poimt.
        menu_->card_dashuan = hidden("card_dashuan", &menu);
        menu_->card_sumer = hidden("card_sumer", &menu);
        menu_->start_poimt = {2.3f, 0, 0};
        menu_->gap = 1.15f;
    }

    // Destroying the world leaves the raw pointers below dangling. After a manual call, SetUp must
    // run before any of them is used again.
    void TearDown() override { world_.reset(); }

    template <class T>
    T& piece(Equipment_Name kind, Vec3 at) {
        return test_support::place_piece<T>(*world_, *manager_, kind, at);
    }

    Equipt_Item_Slot& slot(Equipment_Name kind, Vec3 at) {
        // The plant point is a child raised by 0.6, so the pea slot at y -1.2 has its point at y
        // -0.6. That point is both the seed's target and the plant's parent.
        Equipt_Item_Slot& s = piece<Equipt_Item_Slot>(kind, at);
        s.Max_Count = 9;
        GameObject& point = world_->create_object("plant_point", &s.game_object());
        point.set_local_position({0, 0.6f, 0});
        s.plant_point = point;
        return s;
    }

    engine::Ref<GameObject> hidden(const char* name, GameObject* parent = nullptr) {
        GameObject& object = world_->create_object(name, parent);
        object.set_active(false);
        return object;
    }

    /// Day start: the helper at `helper_level`, everything else at level 1.
    void place(int helper_level) {
        // This call is what gives each piece its level; pieces left out of the list stay unplaced.
        // It can be called again for a further piece, as the shawarma test does for its pan.
        manager_->inite_equipte_mana({{E::Bromm, helper_level},
                                      {E::豌豆槽, 1},
                                      {E::卷心菜槽, 1},
                                      {E::玉米槽, 1},
                                      {E::菜板, 1},
                                      {E::大蒜, 1},
                                      {E::阳光菇烤架, 1}});
    }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest step instead of cutting down: run(0.1f) gives 9 steps
        // even if the division lands just under 9, and run(kFrame) gives exactly 1.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world_->step(kFrame);
    }

    // Owns every object that the pointers below refer to.
    std::unique_ptr<World> world_;
    Equipment_Manager* manager_ = nullptr;
    Zombie_Manager* zombies_ = nullptr;
    Equipt_Bromm* helper_ = nullptr;
    engine::Animator* helper_an_ = nullptr;
    Equipt_Item_Slot* pea_ = nullptr;
    Equipt_Item_Slot* corn_ = nullptr;
    Equipt_Item_Slot* cabbage_ = nullptr;
    Equip_Cuttable* board_ = nullptr;
    RefillCounter* garlic_ = nullptr;
    RefillCounter* sun_grill_ = nullptr;
    Plan_Menu* menu_ = nullptr;
    engine::Animator* menu_an_ = nullptr;
};

TEST_F(HelperCookTest, ThePeaSeedFliesToThePlantPointAndOnlyThenPlants) {
    place(1);
    GameObject& seed = *helper_->wandou;

    menu_->plan_wandou();
    // No step has run yet, so the order itself must show the seed at the helper and fire both put
    // triggers.
    EXPECT_TRUE(seed.active_self());
    EXPECT_EQ(seed.position(), helper_->game_object().position());
    EXPECT_TRUE(helper_an_->get_bool("put"));
    EXPECT_TRUE(menu_an_->get_bool("put"));

    // The two waits bracket the flight: the seed must still be under way after 0.15 s and have
    // landed by 0.35 s in total.
    run(0.15f);
    EXPECT_TRUE(seed.active_self());
    EXPECT_FALSE(pea_->plan_is_play()) << "planted before the seed arrived";

    run(0.2f);
    const Vec3 point = pea_->plant_point->position();
    EXPECT_FALSE(seed.active_self());
    EXPECT_NEAR(seed.position().x, point.x, 1e-4f);
    EXPECT_NEAR(seed.position().y, point.y, 1e-4f);
    ASSERT_TRUE(pea_->plan_is_play());
    EXPECT_EQ(pea_->Plan->game_object().parent(), pea_->plant_point.get());

    // The plant is still playing: a second order sends no seed.
    menu_->plan_wandou();
    EXPECT_FALSE(seed.active_self());
}

// Level 1 plants only on the player's orders; from level 2 the helper answers the corn and
// cabbage slots' own refill requests (both ask at day start, being empty) and ignores the menu's
// orders for them. Peas he never plants unasked, so the pea order works at every level.
TEST_F(HelperCookTest, HandPlantingAtLevelOneSelfPlantingFromLevelTwo) {
    struct Case {
        int level;
        bool self_planting;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(c.level);
        // Drops the kitchen built before the loop or by the previous case, so no plant or trigger
        // carries over to the next level.
        TearDown();
        SetUp();
        place(c.level);
        // Gives the empty slots time to send their requests before the result is read.
        run(0.1f);
        EXPECT_EQ(corn_->plan_is_play(), c.self_planting);
        EXPECT_EQ(cabbage_->plan_is_play(), c.self_planting);

        menu_->plan_wandou();
        run(0.4f);
        EXPECT_TRUE(pea_->plan_is_play());
        // An order for corn: taken at level 1 (the helper reaches for it), refused from level 2.
        helper_an_->reset_trigger("put");
        menu_->plan_yumi();
        EXPECT_EQ(helper_an_->get_bool("put"), !c.self_planting);
    }
}

// Better equipment brings customers faster: each helper upgrade and the self-cutting board.
TEST_F(HelperCookTest, UpgradesSpeedUpTheCustomers) {
    struct Case {
        Equipment_Name kind;
        int level;
        float rate;
    };
    // The rates are totals for a level, not steps: 0.1 for each level above the first, so the
    // helper at level 3 gives 0.2.
    for (const Case c :
         {Case{E::Bromm, 1, 0}, Case{E::Bromm, 2, 0.1f}, Case{E::Bromm, 3, 0.2f}, Case{E::菜板, 1, 0}, Case{E::菜板, 2, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << enum_name(c.kind) << " " << c.level);
        TearDown();
        SetUp();
        // Placing a single piece in a fresh kitchen means the whole rate comes from that piece.
        manager_->inite_equipte_mana({{c.kind, c.level}});
        EXPECT_NEAR(manager_->Up_Spawn_CD_Rate, c.rate, 1e-6f);
    }
}

// Nobody in the kitchen raises "put_anim"; it is there for the helper alone.
TEST_F(HelperCookTest, PutAnimEventFiresThePutTrigger) {
    place(1);
    EXPECT_FALSE(helper_an_->get_bool("put"));
    bus().InvokEvent(event_names::put_anim);
    EXPECT_TRUE(helper_an_->get_bool("put"));

    // A helper that is gone has stopped listening.
    world_->destroy(helper_->game_object());
    // One step lets the destruction take effect before the listeners are inspected.
    run(kFrame);
    // The event's entry is expected to remain after its last listener has gone, as at() throws on
    // a missing key. The cast gives null unless the event was registered without arguments.
    auto* entry = dynamic_cast<EventAction<>*>(bus().EventDic.at(std::string(event_names::put_anim)).get());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->action.empty());
}

// The release over the helper feeds it the shawarma, which leaves its cook slot for the pool.
TEST_F(HelperCookTest, AShawarmaDroppedOnTheHelperIsEatenAndFreesItsCookSlot) {
    Equipment_cook_slot* grill = nullptr;
    com_shawema* shawarma = nullptr;
    {
        // This scope closes with the block, so the cooking line is complete before place hands out
        // levels.
        World::ConstructionScope scope(*world_);
        GameObject& managers = world_->create_object("line");
        managers.add_component<Spawn_Manager>();
        auto& line = managers.add_component<Shawema_Manager>();
        line.max_Create_Shawema = 1;
        line.Max_Complite_Shawema = 3;
        grill = &piece<Equipment_cook_slot>(E::烤盘, {-1.5f, -2.6f});
        for (int i = 0; i < Equipment_cook_slot::slot_count; ++i) {
            GameObject& place = world_->create_object("cook_place", &grill->game_object());
            // Spreads the cook places 0.8 apart, starting left of the pan: index 0 sits at x -0.8
            // and index 1 at its centre.
            place.set_local_position({0.8f * static_cast<float>(i - 1), 0, 0});
            grill->shawema_shader.emplace_back(place);
        }
        GameObject& wrap = world_->create_object("com_shawema");
        wrap.set_position({0, -3.5f, 0});
        shawarma = &wrap.add_component<com_shawema>();
        shawarma->Hit_Time = 3;
        // The tagged collider sits on a child of the wrap, so it moves along whenever the wrap is
        // dragged.
        GameObject& drop = world_->create_object("drop", &wrap);
        drop.set_tag("shawema_off");
        drop.add_component<engine::CircleCollider2D>().radius = 0.2f;
    }
    place(1);
    manager_->inite_equipte_mana({{E::烤盘, 1}});
    ASSERT_TRUE(grill->add_shawema_slot(*shawarma));
    // Leaves time for the shawarma to settle in its slot; the slot's entry is the baseline for the
    // check that eating clears it.
    run(0.6f);
    ASSERT_EQ(grill->cook_shawemas[0].get(), shawarma);

    const Vec3 over_helper = helper_->game_object().position() + Vec3{0, 0.4f, 0};
    shawarma->Drag_Moth(over_helper);
    run(kFrame);
    EXPECT_TRUE(shawarma->is_bromm_rage);
    // Leaving and coming back shows that the mark follows the overlap rather than sticking after
    // the first touch. A step is needed after each move for the physics to notice it.
    shawarma->Drag_Moth({2, 2, 0});
    run(kFrame);
    EXPECT_FALSE(shawarma->is_bromm_rage) << "still marked after leaving the helper";
    shawarma->Drag_Moth(over_helper);
    run(kFrame);
    ASSERT_TRUE(shawarma->is_bromm_rage);

    // Nothing is stepped after the release, so the shake, the eat trigger, the freed slot and the
    // return to the pool must all happen within this call.
    shawarma->Up_Trigger();
    EXPECT_TRUE(world_->tweens().is_tweening(helper_->game_object())) << "the helper does not shake";
    EXPECT_TRUE(helper_an_->get_bool("eat"));
    EXPECT_FALSE(shawarma->game_object().active_self());
    EXPECT_EQ(grill->cook_shawemas[0].get(), nullptr);
    EXPECT_TRUE(test_support::pooled(shawarma->game_object()));
}

TEST_F(HelperCookTest, SideStationRequestsAreAnsweredOnlyAtLevelThree) {
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        place(level);
        const double asked_at = world_->time().time();
        // The argument is the number of refills wanted: 3 must lead to three recorded fills, and 2
        // to two.
        garlic_->auto_fill.invoke(3);
        sun_grill_->auto_fill.invoke(2);
        // Long enough for three refills 0.2 s apart, the last due at 0.4 s, and it also gives the
        // lower levels a full second in which nothing may arrive.
        run(1);
        if (level < 3) {
            EXPECT_TRUE(garlic_->fills.empty());
            EXPECT_TRUE(sun_grill_->fills.empty());
            continue;
        }
        ASSERT_EQ(garlic_->fills.size(), 3u);
        // The refills are due 0, 0.2 and 0.4 s after the request, with two frames, about 0.022 s,
        // of slack.
        for (std::size_t i = 0; i < garlic_->fills.size(); ++i)
            EXPECT_NEAR(garlic_->fills[i] - asked_at, 0.2 * static_cast<double>(i), 2 * kFrame);
        EXPECT_EQ(sun_grill_->fills.size(), 2u);
    }
}

TEST_F(HelperCookTest, MenuOrdersSunShroomsButNotForAnUnplacedGrill) {
    // The grill object exists but is missing from this list, so the order has to be dropped
    // because the grill is unplaced.
    manager_->inite_equipte_mana({{E::Bromm, 1}});
    menu_->plan_sumer();
    EXPECT_TRUE(sun_grill_->fills.empty());

    TearDown();
    SetUp();
    place(1);
    menu_->plan_sumer();
    // A menu order works at level 1, where the grill's own requests go unanswered, and it refills
    // at once without a step. The unknown name below must leave the count at 1.
    EXPECT_EQ(sun_grill_->fills.size(), 1u);
    menu_->plan_Btn("not a filling");
    EXPECT_EQ(sun_grill_->fills.size(), 1u);
}

// Whichever station is set up first takes the first place.
TEST_F(HelperCookTest, SideCardsAppearWithTheirStationsFirstComeFirstPlace) {
    // Copied by value before the loop, because each SetUp replaces the menu. The places are x 2.3
    // and 2.3 + 1.15 = 3.45.
    const Vec3 first = menu_->start_poimt;
    const Vec3 second = first + Vec3{menu_->gap, 0, 0};
    struct Case {
        bool garlic_first;
        Vec3 garlic_at, sun_shroom_at;
    };
    for (const Case c : {Case{true, first, second}, Case{false, second, first}}) {
        SCOPED_TRACE(c.garlic_first);
        TearDown();
        SetUp();
        EXPECT_FALSE(menu_->card_dashuan->active_self());
        EXPECT_FALSE(menu_->card_sumer->active_self());

        // Raises both station events in the order of the case. With garlic_first false the
        // sun-shroom event comes first, so its card takes x 2.3 and the garlic card x 3.45.
        for (const bool garlic : {c.garlic_first, !c.garlic_first})
            bus().InvokEvent(garlic ? event_names::had_dashuan_equip : event_names::had_sumer_equip);

        EXPECT_TRUE(menu_->card_dashuan->active_self());
        EXPECT_TRUE(menu_->card_sumer->active_self());
        EXPECT_EQ(menu_->card_dashuan->local_position(), c.garlic_at);
        EXPECT_EQ(menu_->card_sumer->local_position(), c.sun_shroom_at);
    }
}

TEST_F(HelperCookTest, ShowPanelTogglesTheMenu) {
    EXPECT_FALSE(menu_->is_show);
    menu_->show_panel();
    // show and hide are separate bools, so each toggle has to set one and clear the other; both
    // are checked every time.
    EXPECT_TRUE(menu_an_->get_bool("show"));
    EXPECT_FALSE(menu_an_->get_bool("hide"));
    menu_->show_panel();
    EXPECT_FALSE(menu_->is_show);
    EXPECT_FALSE(menu_an_->get_bool("show"));
    EXPECT_TRUE(menu_an_->get_bool("hide"));
}

}  // namespace
