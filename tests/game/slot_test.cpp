/*
 * Drives kitchen slots through stocking, refilling, firing, freezing, burning and planting in a
 * small world that the tests step by hand. A test makes a slot, may stand a plant on it, and then
 * calls place, which applies the level to the slot and to a plant already there. Stock arrives
 * either directly through Add_Item or by way of fill_Itme and a plant's shots, which need stepped
 * time to land. Firing a filling also needs an open wrap on the shared shawarma line. Refill
 * requests are merely recorded in refill_asks, so an ask never changes the stock by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_manager.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plant_shooter.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;
using E = Equipment_Name;

namespace {

// Fixed step in seconds; the timings in the tests assume that world time moves by this amount per
// step.
constexpr float kFrame = 1 / 90.0f;

std::shared_ptr<const engine::AnimatorController> plant_controller() {
    // Built once and shared by the plants. It has a single state and no transitions, so parameters
    // keep what the code under test wrote and the tests can read them back.
    static const auto controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
        .parameters = {{"shoot", engine::ParameterKind::Bool},
                       {"solo_shoot", engine::ParameterKind::Trigger},
                       {"lv", engine::ParameterKind::Int}},
        .states = {{"idle"}},
    });
    return controller;
}

/// Builds a plant on `root`: an animator and `looks` look children, each with a renderer that
/// takes the frost.
Plan_shoot& dress_plant(GameObject& root, int looks) {
    World& world = root.world();
    auto& plant = root.add_component<Plan_shoot>();
    auto& animator = root.add_component<engine::Animator>();
    animator.controller = plant_controller();
    plant.an = animator;
    plant.shoot_point = {0.5f, 0.7f, 0};
    // Look i and its renderer are pushed in the same pass, so index i means the same look in
    // lv_modle and effect_image.
    for (int i = 0; i < looks; ++i) {
        GameObject& look = world.create_object("look_" + std::to_string(i), &root);
        plant.lv_modle.emplace_back(look);
        plant.effect_image.emplace_back(look.add_component<engine::SpriteRenderer>());
    }
    return plant;
}

/// A kitchen reduced to what a filling slot talks to: the spawner with its projectiles and
/// wraps, the shawarma line, the equipment manager's two looks and the customer spawner.
class SlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The singletons and the pool outlive a single test, while the world is a fixture member
        // built anew each time. Both are emptied before anything is created, so nothing from an
        // earlier world is left to be handed out.
        test_support::reset_game_singletons();
        PoolManager::instatnce().ClearPool();

        GameObject& managers = world.create_object("managers");
        spawner = &managers.add_component<Spawn_Manager>();
        line = &managers.add_component<Shawema_Manager>();
        line->max_Create_Shawema = 1;
        line->Max_Complite_Shawema = 3;
        equipment = &managers.add_component<Equipment_Manager>();
        zombies = &managers.add_component<Zombie_Manager>();
        // The fixture keeps ownership of both materials; the freezing test compares the renderers'
        // material pointers with these two.
        equipment->normal_mate = normal.get();
        equipment->frezon_mate = frozen.get();

        // The four projectile templates have different names, so a test can tell from an object's
        // name which template it was spawned from.
        spawner->wandoi_bullet = world.create_template("pea_bullet");
        spawner->yumi_bullet = world.create_template("corn_bullet");
        spawner->juanxcai_bullet = world.create_template("cabbage_bullet");
        spawner->Yumibin_bullet = world.create_template("tortilla_bullet");
        line->shawema_obj = world.create_template("wrap").add_component<shawema>();
        line->shawema_target = world.create_object("assembly_spot");
        line->shawema_target->set_position({0, -3, 0});

        // A cabbage plant as content registers it: a look per level index 0..3.
        world.resources().add("Plan/卷心菜", [](World& w) -> GameObject& {
            GameObject& root = w.create_template("cabbage_plant");
            dress_plant(root, 4);
            return root;
        });
        // Takes the managers through one frame before the test body starts making slots.
        world.step(kFrame);
    }

    // Misnamed animator parameters and missing templates only show as warnings.
    void TearDown() override {
        // Anything logged above Debug fails the test. Messages that tests look for on purpose,
        // such as fill_complite, therefore have to stay at Debug level.
        for (const auto& logged : world.log().lines()) EXPECT_EQ(logged.level, engine::Log::Level::Debug) << logged.text;
    }

    void run(float seconds) {
        // Rounds up and adds one frame, so a timer due exactly at the end has also run. For
        // example 0.35 s is 31.5 frames, which becomes 32 and then 33 steps, about 0.37 s.
        for (int i = 0, frames = static_cast<int>(std::ceil(seconds / kFrame)) + 1; i < frames; ++i) world.step(kFrame);
    }

    /// A slot as the scene leaves it: not yet set up, with a picture, a plant point and room for nine.
    Equipt_Item_Slot& make_slot(E kind, Vec3 at) {
        GameObject& object = world.create_object(std::string(enum_name(kind)));
        object.set_position(at);
        // The pea slot needs its own class, while the other kinds use the base slot. The look
        // table below shows the difference: at level 3 the pea slot becomes automatic and the
        // cabbage slot does not.
        Equipt_Item_Slot& slot =
            kind == E::豌豆槽 ? object.add_component<Equipt_wandou_slot>() : object.add_component<Equipt_Item_Slot>();
        slot.equip_name = kind;
        slot.Can_fire = slot.Can_Frezon = true;
        slot.Max_Count = 9;
        slot.stack_point = {-0.25f, -0.26f, 0};
        slot.gap_size = {0.28f, 0.17f};
        slot.row_offset = -0.055f;
        // Only the tortilla slot gets its item here. Other kinds start at Null and receive theirs
        // during set-up, as the planting test checks right after place.
        slot.fill_Object = kind == E::玉米饼槽 ? creat_Item::玉米饼 : creat_Item::Null;
        slot.slot_image = world.create_object("picture", &object);
        GameObject& point = world.create_object("plant_point", &object);
        point.set_local_position({-0.45f, -0.28f, 0});
        slot.plant_point = point;
        slot.effect_sprite.emplace_back(object.add_component<engine::SpriteRenderer>());
        // Records how many items the slot reports missing and does nothing else, so a test decides
        // itself whether and when stock arrives.
        slot.auto_fill.add_listener([this](int missing) { refill_asks.push_back(missing); });
        return slot;
    }

    /// A plant standing in the scene on `slot`, three looks, taking its look from the slot's level.
    Plan_shoot& stand_plant(Equipt_Item_Slot& slot, creat_Item item) {
        GameObject& root = world.create_object("standing_plant", slot.plant_point.get());
        // Three looks are enough because a standing plant shows level minus one: levels 1 to 3 use
        // looks 0 to 2.
        Plan_shoot& plant = dress_plant(root, 3);
        plant.self_inite = true;
        plant.parent_slot = slot;
        plant.item = item;
        // Slot and plant have to point at each other. Call this before place, since the tests
        // expect the look, the lv parameter and the automatic mode to be right as soon as place
        // returns.
        slot.Plan = plant;
        return plant;
    }

    // Set-up comes first and activation second. On a level 3 pea slot with a plant this already
    // starts the shooting, before any frame is stepped.
    void place(Equipt_Item_Slot& slot, int level) {
        slot.Inite_equipt({slot.equip_name, level});
        slot.isActive = true;
    }

    // Uses Add_Item rather than fill_Itme, because on a slot served by a plant fill_Itme starts
    // the plant instead of adding an item.
    void stock(Equipt_Item_Slot& slot, int items) {
        for (int i = 0; i < items; ++i) slot.Add_Item();
    }

    /// An open wrap on the assembly spot.
    shawema& open_wrap() {
        // The wrap starts five units to the right of the assembly spot and counts as open once
        // IS_inite is set, which the run below gives it time for.
        EXPECT_TRUE(line->add_Shaweima({5, -3, 0}));
        run(0.35f);
        shawema* wrap = line->On_Creat_Shawema.get();
        EXPECT_TRUE(wrap && wrap->IS_inite);
        return *wrap;
    }

    // Returns the index of the active look, or -1 if none is active, and fails the test when more
    // than one is active.
    static int shown_look(const Plan_shoot& plant) {
        int shown = -1;
        for (std::size_t i = 0; i < plant.lv_modle.size(); ++i)
            if (plant.lv_modle[i]->active_self()) {
                EXPECT_EQ(shown, -1) << "two looks at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }

    static bool shooting(const Plan_shoot& plant) { return plant.an->get_bool("shoot"); }

    World world{World::Options{.seed = 3, .data_dir = "", .echo_log = false}};
    std::unique_ptr<engine::Material> normal = std::make_unique<engine::Material>("normal", engine::Shading::Normal);
    std::unique_ptr<engine::Material> frozen = std::make_unique<engine::Material>("frozen", engine::Shading::Frozen);
    Spawn_Manager* spawner = nullptr;
    Shawema_Manager* line = nullptr;
    Equipment_Manager* equipment = nullptr;
    Zombie_Manager* zombies = nullptr;
    // Missing counts in the order they were asked for. Tests clear it just before the step they
    // measure, so earlier asks don't mix in.
    std::vector<int> refill_asks;
};

TEST_F(SlotTest, PileLaysThreeItemsARowBottomRowFirst) {
    Equipt_Item_Slot& slot = make_slot(E::玉米饼槽, {1, 2, 0.5f});
    slot.stack_point = {0.5f, 0.25f, 0.3f};
    slot.gap_size = {0.3f, 0.2f};
    slot.row_offset = 0.05f;
    place(slot, 1);
    for (int i = 0; i < 10; ++i) slot.fill_Itme();  // the fryer's projectiles: one item each
    ASSERT_EQ(slot.Itme_Count, 9);                  // the tenth finds the slot full
    ASSERT_EQ(slot.fill_items.size(), 9u);

    struct Case {
        int item, column, row;
    };
    // Item n sits in column (n - 1) % 3 + 1 and row (n - 1) / 3, so item 5 is in column 2 of row
    // 1. Columns count from 1 and rows from 0.
    for (const Case c : {Case{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 1, 1}, {5, 2, 1}, {7, 1, 2}, {9, 3, 2}}) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        const GameObject& pile_item = *slot.fill_items[c.item - 1];
        EXPECT_EQ(pile_item.name(), "tortilla_bullet");
        EXPECT_EQ(pile_item.parent(), &slot.game_object());
        const Vec3 p = pile_item.position();
        // Item 5 as an example: x = 1 + 0.5 + 2 * 0.3 + 0.05 = 2.15, y = 2 + 0.25 + 0.2 = 2.45 and
        // z = 0.5 + 0.3 - 0.02 - 0.1 = 0.68.
        EXPECT_NEAR(p.x, 1 + 0.5f + c.column * 0.3f + c.row * 0.05f, 1e-5f);
        EXPECT_NEAR(p.y, 2 + 0.25f + c.row * 0.2f, 1e-5f);
        // A row lowers z by 0.1 and a column by just 0.01, so z keeps falling along the pile even
        // from the end of one row (-0.03) to the start of the next (-0.11).
        EXPECT_NEAR(p.z, 0.5f + 0.3f - 0.01f * c.column - 0.1f * c.row, 1e-5f);
    }

    // The top of the pile goes back to the pool first.
    GameObject* top = slot.fill_items.back().get();
    // The removed object is switched off rather than destroyed, so the pointer taken above can
    // still be read.
    slot.Remove_Item();
    EXPECT_EQ(slot.Itme_Count, 8);
    EXPECT_FALSE(top->active_self());
    EXPECT_EQ(slot.fill_items.size(), 8u);
}

TEST_F(SlotTest, AsksForARefillOnceSixOrMoreAreMissing) {
    Equipt_Item_Slot& slot = make_slot(E::玉米饼槽, {});
    place(slot, 1);
    // Set_Auto checks the stock at once: 0 of 9 means an ask for 9.
    slot.Set_Auto();  // day start, empty
    EXPECT_EQ(refill_asks, std::vector<int>{9});

    stock(slot, 9);
    refill_asks.clear();
    std::vector<int> asks_by_stock_left;
    for (int left = 8; left >= 0; --left) {
        slot.Remove_Item();
        // A 0 stands for no ask at this stock. The first ask comes at 3 left, where 9 - 3 = 6 are
        // missing, and each removal after that asks again with the new total.
        asks_by_stock_left.push_back(refill_asks.empty() ? 0 : refill_asks.back());
        refill_asks.clear();
    }
    // Stock left:                          8  7  6  5  4  3  2  1  0
    EXPECT_EQ(asks_by_stock_left, (std::vector<int>{0, 0, 0, 0, 0, 6, 7, 8, 9}));

    slot.Remove_Item();  // an empty slot loses nothing and asks nothing more
    EXPECT_EQ(slot.Itme_Count, 0);
    EXPECT_TRUE(refill_asks.empty());
}

TEST_F(SlotTest, LevelThreePeaSlotShootsWheneverItFallsToTwo) {
    Equipt_Item_Slot& slot = make_slot(E::豌豆槽, {-2.7f, -0.94f, 0});
    slot.Max_Count = 4;
    // The plant has to stand before place, which turns it automatic at level 3 and sets it
    // shooting at the empty slot.
    Plan_shoot& plant = stand_plant(slot, creat_Item::豌豆);
    place(slot, 3);
    EXPECT_TRUE(slot.is_auto);
    EXPECT_TRUE(shooting(plant));
    // No animation message is sent here, unlike in the planting test; stepping time is enough for
    // the automatic plant's shot to land.
    run(0.35f);
    EXPECT_EQ(slot.Itme_Count, 2);  // one shot, two peas
    EXPECT_FALSE(shooting(plant));

    // Brings the slot to its maximum of 4, so the two removals that follow test both sides of the
    // threshold.
    stock(slot, 2);
    slot.Remove_Item();  // 4 -> 3: still enough
    EXPECT_FALSE(shooting(plant));
    run(0.35f);
    EXPECT_EQ(slot.Itme_Count, 3);

    slot.Remove_Item();  // 3 -> 2: shoot again
    EXPECT_TRUE(shooting(plant));
    run(0.35f);
    EXPECT_EQ(slot.Itme_Count, 4);

    // A shot that lands on a slot filled meanwhile adds nothing.
    slot.Remove_Item();
    slot.Remove_Item();
    // Going from 4 to 2 has started a shot, and these two direct adds fill the slot before it
    // lands. Without the limit at Max_Count the count would end at 6.
    stock(slot, 2);
    run(0.35f);
    EXPECT_EQ(slot.Itme_Count, 4);

    // Shooting at a full slot stops the cycle, but the automatic plant stays.
    plant.an->set_bool("shoot", true);
    plant.shoot_item();
    EXPECT_TRUE(world.log().contains("fill_complite"));
    EXPECT_FALSE(shooting(plant));
    // A planted plant is switched off in the same situation, as the planting test shows; an
    // automatic one has to stay to serve the next shortage.
    EXPECT_TRUE(plant.game_object().active_self());
}

TEST_F(SlotTest, PressFiresOneFillingAtAnOpenWrapThatLacksIt) {
    Equipt_Item_Slot& peas = make_slot(E::豌豆槽, {-2.7f, -0.94f, 0});
    Equipt_Item_Slot& corn = make_slot(E::玉米槽, {0.9f, -0.94f, 0});
    place(peas, 1);
    place(corn, 1);
    stock(peas, 2);
    EXPECT_EQ(peas.fill_Object, creat_Item::豌豆);

    // No open wrap: refused, the stock stays and the slot shakes back where it belongs.
    peas.game_object().set_position({-2.5f, -0.9f, 0});
    // The slot was moved off its place first, so the check after the shake shows that it ends at
    // the stored orignal_point and not where the press found it.
    peas.press();
    EXPECT_EQ(peas.Itme_Count, 2);
    EXPECT_TRUE(world.tweens().is_tweening(peas.game_object()));
    // Long enough for the shake to end. The later check that the slot object is not tweening
    // depends on that.
    run(0.8f);
    EXPECT_EQ(peas.game_object().position(), peas.orignal_point);

    open_wrap();
    peas.press();
    EXPECT_EQ(peas.Itme_Count, 1);
    // A successful press costs one item and enters the filling on the line. The picture tweens on
    // success and the slot object on refusal, which is how the checks tell the two apart.
    EXPECT_EQ(line->oncreat_fills, std::vector<creat_Item>{creat_Item::豌豆});
    EXPECT_TRUE(world.tweens().is_tweening(*peas.slot_image));  // the picture's punch
    EXPECT_FALSE(world.tweens().is_tweening(peas.game_object()));

    // The wrap has its peas already; an empty slot has nothing to fire.
    peas.press();
    corn.press();
    // The two refusals have different causes: the peas are in stock but already in the wrap, while
    // the corn is not in the wrap but out of stock.
    EXPECT_EQ(peas.Itme_Count, 1);
    EXPECT_EQ(corn.Itme_Count, 0);
    EXPECT_EQ(line->oncreat_fills, std::vector<creat_Item>{creat_Item::豌豆});
    EXPECT_TRUE(world.tweens().is_tweening(peas.game_object()));
    EXPECT_TRUE(world.tweens().is_tweening(corn.game_object()));
}

TEST_F(SlotTest, FrozenSlotRefusesEverythingUntilEightPressesThawIt) {
    Equipt_Item_Slot& slot = make_slot(E::豌豆槽, {-2.7f, -0.94f, 0});
    Plan_shoot& plant = stand_plant(slot, creat_Item::豌豆);
    place(slot, 1);
    stock(slot, 3);
    // An open wrap without peas would accept a shot, so fillings that stay empty prove that the
    // presses were spent on the ice.
    open_wrap();
    GameObject& holder = world.create_object("jumper_hand");
    refill_asks.clear();

    slot.frezon_state();
    // Freezing swaps the material on each of the plant's looks and sets the animator speed to 0;
    // thawing has to undo both.
    ASSERT_TRUE(slot.is_Frezon);
    for (const auto& look : plant.effect_image) EXPECT_EQ(look->material.get(), frozen.get());
    EXPECT_EQ(plant.an->speed, 0);

    // Seven presses leave the slot one short of thawing. The calls that follow try the other ways
    // in: a direct add, a fill, the clearing event and the automatic refill.
    for (int press = 0; press < 7; ++press) slot.press();
    slot.Add_Item();
    slot.fill_Itme();
    bus().InvokEvent<GameObject*>(event_names::Clear_Slot(E::豌豆槽), &holder);
    slot.Auto_Fill_Action();
    EXPECT_TRUE(slot.is_Frezon);
    EXPECT_EQ(slot.Itme_Count, 3);
    // The clearing event hands over an object to carry the pile, so a holder without children
    // shows that the frozen slot ignored it.
    EXPECT_EQ(holder.child_count(), 0u);
    EXPECT_FALSE(plant.isplay);
    EXPECT_TRUE(line->oncreat_fills.empty());
    EXPECT_TRUE(refill_asks.empty());

    slot.press();  // the eighth breaks the ice, and the thawed slot asks for what it lacks
    EXPECT_FALSE(slot.is_Frezon);
    for (const auto& look : plant.effect_image) EXPECT_EQ(look->material.get(), normal.get());
    EXPECT_EQ(plant.an->speed, 1);
    // The ask for 6 also shows that the eighth press fired nothing, since 9 - 6 leaves the
    // original 3 in stock.
    EXPECT_EQ(refill_asks, std::vector<int>{6});

    slot.press();
    EXPECT_EQ(slot.Itme_Count, 2);
    EXPECT_EQ(line->oncreat_fills, std::vector<creat_Item>{creat_Item::豌豆});
}

TEST_F(SlotTest, PressOnABurningSlotPutsTheFireOutInsteadOfFiring) {
    Equipt_Item_Slot& slot = make_slot(E::豌豆槽, {});
    place(slot, 1);
    stock(slot, 3);
    open_wrap();
    slot.Fire_Item();
    ASSERT_TRUE(slot.is_fire);
    // The wrap is open and the slot has peas, so this press would fire if the fire did not come
    // first.
    slot.press();
    EXPECT_FALSE(slot.is_fire);
    EXPECT_EQ(slot.Itme_Count, 3);
    EXPECT_TRUE(line->oncreat_fills.empty());

    // Each fire tick takes an item, through the same removal as a press.
    slot.destroy_Item();
    EXPECT_EQ(slot.Itme_Count, 2);
    // Itme_Count and fill_items have to shrink together; a removal that changed just one would
    // leave the pile and the count apart.
    EXPECT_EQ(slot.fill_items.size(), 2u);
}

TEST_F(SlotTest, JumperCarriesThePileOffAndTheAutomaticPlantRestocks) {
    Equipt_Item_Slot& peas = make_slot(E::豌豆槽, {-2.7f, -0.94f, 0});
    Equipt_Item_Slot& corn = make_slot(E::玉米槽, {0.9f, -0.94f, 0});
    Plan_shoot& plant = stand_plant(peas, creat_Item::豌豆);
    place(peas, 3);
    place(corn, 1);
    run(0.35f);
    // The automatic plant's first shot has brought 2 peas, so 3 more make the 5 checked below.
    stock(peas, 3);
    stock(corn, 4);
    ASSERT_EQ(peas.Itme_Count, 5);
    // A copy, because the slot empties its own list when the pile is carried off.
    const std::vector<engine::Ref<GameObject>> pile = peas.fill_items;
    refill_asks.clear();

    GameObject& holder = world.create_object("jumper_hand");
    bus().InvokEvent<GameObject*>(event_names::Clear_Slot(E::豌豆槽), &holder);
    EXPECT_EQ(peas.Itme_Count, 0);
    EXPECT_TRUE(peas.fill_items.empty());
    for (const auto& item : pile) {
        EXPECT_EQ(item->parent(), &holder);
        EXPECT_TRUE(item->active_self());  // carried off, not back in the pool
    }
    EXPECT_EQ(refill_asks, std::vector<int>{9});
    // An empty slot is below the threshold of two, so the plant starts again without any call from
    // the test.
    EXPECT_TRUE(shooting(plant));
    EXPECT_EQ(corn.Itme_Count, 4);  // another slot's event
    run(0.35f);
    EXPECT_EQ(peas.Itme_Count, 2);

    // A slot that is gone hears its event no more.
    world.destroy(peas.game_object());
    // Lets the destruction take effect before the event is sent again.
    world.step(kFrame);
    bus().InvokEvent<GameObject*>(event_names::Clear_Slot(E::豌豆槽), &holder);
    // Still the 5 items of the first pile: the 2 peas shot since then were not handed over.
    EXPECT_EQ(holder.child_count(), pile.size());
}

TEST_F(SlotTest, StandingPlantWearsTheLookOfItsSlotsLevel) {
    struct Case {
        E kind;
        int level;
        int look;
        bool plant_auto, slot_auto;
    };
    float rate = 0;
    // The look is the level minus one, held at 0 for level 0. At level 3 the plant becomes
    // automatic on either kind, but the slot does so, and starts shooting, just for peas.
    for (const Case c : {Case{E::豌豆槽, 1, 0, false, false},
                         {E::豌豆槽, 2, 1, false, false},
                         {E::豌豆槽, 3, 2, true, true},
                         {E::卷心菜槽, 3, 2, true, false},
                         {E::玉米槽, 0, 0, false, false}}) {
        SCOPED_TRACE(std::string(enum_name(c.kind)) + " level " + std::to_string(c.level));
        Equipt_Item_Slot& slot = make_slot(c.kind, {});
        Plan_shoot& plant = stand_plant(slot, creat_Item::豌豆);
        place(slot, c.level);
        EXPECT_EQ(shown_look(plant), c.look);
        EXPECT_EQ(plant.an->get_integer("lv"), c.look);
        EXPECT_EQ(plant.is_auto, c.plant_auto);
        EXPECT_EQ(slot.is_auto, c.slot_auto);
        EXPECT_EQ(shooting(plant), c.slot_auto);
        // Every slot placed adds 0.05 per level to the one manager, and the sum carries on from
        // case to case: 0.05, 0.15, 0.30, 0.45, and still 0.45 after level 0.
        rate += c.level * 0.05f;
        EXPECT_FLOAT_EQ(equipment->Up_Spawn_CD_Rate, rate);
    }
}

TEST_F(SlotTest, PlantingGrowsAPlantThatShootsOnceAndLeavesAFullSlot) {
    Equipt_Item_Slot& slot = make_slot(E::卷心菜槽, {0, -1, 0});
    slot.Max_Count = 4;
    place(slot, 2);
    EXPECT_EQ(slot.fill_Object, creat_Item::卷心菜);
    EXPECT_FALSE(slot.plan_is_play());

    // With no plant there yet, the fill creates one from the registered cabbage resource and
    // starts it; no item is added until its shot lands.
    slot.fill_Itme();
    Plan_shoot* plant = slot.Plan.get();
    ASSERT_NE(plant, nullptr);
    GameObject& body = plant->game_object();
    EXPECT_EQ(body.parent(), slot.plant_point.get());
    EXPECT_EQ(body.local_position(), Vec3{});
    EXPECT_TRUE(body.active_in_hierarchy());
    EXPECT_TRUE(slot.plan_is_play());
    EXPECT_TRUE(shooting(*plant));
    EXPECT_EQ(plant->parent_slot.get(), &slot);
    EXPECT_EQ(plant->item, creat_Item::卷心菜);
    // A standing plant at level 2 would show look 1, so the two kinds of plant must not share one
    // level-to-look rule.
    EXPECT_EQ(shown_look(*plant), 2);  // a planted plant's looks go by the level itself
    EXPECT_EQ(plant->an->get_integer("lv"), 2);

    slot.fill_Itme();  // still playing: nothing
    EXPECT_EQ(slot.Plan.get(), plant);
    EXPECT_EQ(slot.plant_point->child_count(), 1u);

    // The shot comes when the animation says so.
    body.send_message("shoot_item");
    run(0.35f);
    EXPECT_EQ(slot.Itme_Count, 2);
    EXPECT_FALSE(slot.plan_is_play());
    // One shot is enough here: the slot holds 2 of 4, yet this plant is not automatic and stops.
    EXPECT_FALSE(shooting(*plant));

    // A single shot, asked for by a press on the plant, brings one item in 0.5 s.
    plant->solo_shoot_anim();
    EXPECT_TRUE(plant->an->get_bool("solo_shoot"));
    body.send_message("solo_shoot");
    run(0.35f);
    // About 0.37 s have passed, so the item is still on its way; the next run takes the total past
    // 0.5 s.
    EXPECT_EQ(slot.Itme_Count, 2);
    run(0.2f);
    EXPECT_EQ(slot.Itme_Count, 3);

    slot.Add_Item();
    // Clears the trigger raised by the first single shot, so the check below sees just what the
    // call on a full slot does.
    plant->an->reset_trigger("solo_shoot");
    plant->solo_shoot_anim();  // full: no single shot
    EXPECT_FALSE(plant->an->get_bool("solo_shoot"));

    // Planted on a full slot, the plant finds nothing to do and goes; the next planting brings it back.
    slot.fill_Itme();
    body.send_message("shoot_item");
    EXPECT_TRUE(world.log().contains("fill_complite"));
    EXPECT_FALSE(body.active_self());
    EXPECT_FALSE(slot.plan_is_play());
    // Makes room again, 4 to 3, so that the plant has a reason to return.
    slot.Remove_Item();
    slot.fill_Itme();
    EXPECT_TRUE(body.active_self());
    // The same plant object is switched back on; no second one is created.
    EXPECT_EQ(slot.Plan.get(), plant);
}

}  // namespace
