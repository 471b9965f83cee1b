/*
 * Plays a drink machine frame by frame in a small simulated world and checks how it sets, fills,
 * loses and hands over cups. The fixture builds the managers, the machine and a cup template; a
 * test then calls `place` with a level, steps frames with `run` or `run_until`, and reads the
 * machine's flags and the cups' own state. At level 1 the tests must ask for a cup and press to
 * pour, while at level 2 both drinks set and fill themselves. Time is counted in fixed 1/90 s
 * frames, so the expected durations carry a tolerance of two frames. Cup pointers are kept across
 * pooling to see what became of the same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_base.h"
#include "game/customers/zombie_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equipment_manager.h"
#include "game/serving/food_info.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "game/stations/equip_water_match.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

constexpr float kFrame = 1 / 90.0f;
constexpr float kCupFlight = 0.5f;
// The machine takes fill_time squared seconds to fill a cup: 1.5 * 1.5 = 2.25 s here, and 1.2 *
// 1.2 = 1.44 s with the level 2 value.
constexpr float kHandFillTime = 1.5f;  // a 2.25 s pour
const Vec3 kMachine{7.3f, -1.59f, 0};
const Vec3 kLeftNozzle{7.3f, -1.22f, 0};
const Vec3 kStack{6.4f, -1.6f, 0};

// Accepts null, so it can be polled on a cup pointer that may not be set.
bool draggable(const Food_Info* cup) { return cup && cup->inpute && cup->inpute->Can_Drag; }

/// The drink machine on its shelf with its cup stack, nozzles, pictures and pouring animator, the
/// managers it talks to, and a cup template; unplaced until `place` starts the day.
class DrinkMachineTest : public ::testing::Test {
protected:
    // Some tests call this again inside a loop to get a fresh machine for each case. That destroys
    // the previous world, so cup references and pointers taken before the call must not be used
    // afterwards.
    void SetUp() override {
        // The old world goes before the singletons are reset and before the new world is built, so
        // two worlds never overlap.
        world_.reset();
        test_support::reset_game_singletons();
        // The fixed seed gives each run of the tests the same random sequence.
        world_ = std::make_unique<World>(World::Options{.seed = 3, .data_dir = "", .echo_log = false});
        World& w = *world_;
        {
            World::ConstructionScope scope(w);
            GameObject& managers = w.create_object("managers");
            equipment_ = &managers.add_component<Equipment_Manager>();
            zombies_ = &managers.add_component<Zombie_Manager>();
            spawner_ = &managers.add_component<Spawn_Manager>();
            // Cups come from this template through the spawner, so it has to be set before the
            // first cup is asked for.
            spawner_->water = &cup_template();

            GameObject& object = w.create_object("饮料机");
            object.set_position(kMachine);
            // The machine starts inactive and its level is not chosen here; both wait for `place`.
            object.set_active(false);
            machine_ = &object.add_component<Equip_Water_match>();
            // `place` names the machine by this same value, which ties the level in its list to
            // this object.
            machine_->equip_name = Equipment_Name::饮料机;
            machine_->Can_fire = true;
            machine_->Can_Frezon = true;
            machine_->Burst_time = 2;
            // Level 1 keeps this value, while level 2 replaces it with 1.2.
            machine_->fill_time = kHandFillTime;
            an_ = &object.add_component<engine::Animator>();
            // Two bool parameters and a single idle state without transitions are enough, because
            // the tests read the parameters and the animator's speed rather than any played state.
            an_->controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
                .parameters = {{"fill_coca", engine::ParameterKind::Bool}, {"fill_coffe", engine::ParameterKind::Bool}},
                .states = {{"idle"}}});
            machine_->an = *an_;
            machine_->cup_stack = &child(object, "cup_stack", kStack);
            machine_->cup_fill_left_point = &child(object, "left", kLeftNozzle);
            // Both nozzles start at the same point, so the spread at level 2 is measured from one
            // x: 7.3 - 0.4 = 6.9 on the left and 7.3 + 0.4 = 7.7 on the right.
            machine_->cup_fill_right_point = &child(object, "right", kLeftNozzle);
            machine_->coca_anim = &child(object, "coca_anim", kLeftNozzle);
            machine_->coffe_anim = &child(object, "coffe_anim", kLeftNozzle);
            // All three pictures start hidden, so whichever one is visible after `place` was
            // switched on by the level.
            for (auto* picture : {&machine_->lv1_image, &machine_->lv2_image, &machine_->coffe_cup_stack}) {
                *picture = &child(object, "picture", kMachine);
                (*picture)->set_active(false);
            }
            equipment_->Has_equipment = {machine_};
        }
        // The first frame runs after the construction scope has closed, when every field of the
        // machine is already filled in.
        w.step(kFrame);
    }

    void TearDown() override { world_.reset(); }

    // The position is set after parenting and is a world position: the stack reads back as kStack
    // although its parent stands at kMachine.
    GameObject& child(GameObject& parent, const char* name, Vec3 at) {
        GameObject& object = world_->create_object(name, &parent);
        object.set_position(at);
        return object;
    }

    // Builds the cup with both drinks' water and cup pictures, since one template serves cola and
    // coffee and the machine decides which drink a given cup becomes.
    Food_Info& cup_template() {
        GameObject& t = world_->create_template("cup");
        t.set_layer("equip");
        t.add_component<engine::CircleCollider2D>().radius = 0.3f;
        auto& info = t.add_component<Food_Info>();
        info.type = food_type::饮料;
        info.inpute = &t.add_component<input_contol>();
        auto& part = t.add_component<Wate_food>();
        part.water_value = 0.5f;
        part.fill_mask = &world_->create_object("mask", &t);
        part.coca_water = &world_->create_object("cola", &t);
        part.coffe_water = &world_->create_object("coffee", &t);
        part.coca_cup = &world_->create_object("cola_cup", &t).add_component<engine::SpriteRenderer>();
        part.coffe_cup = &world_->create_object("coffee_cup", &t).add_component<engine::SpriteRenderer>();
        info.water_obj = &part;
        info.effect_item = part.coca_cup;
        return info;
    }

    void place(int level) { equipment_->inite_equipte_mana({{Equipment_Name::饮料机, level}}); }

    void run(float seconds) {
        // Rounds to the nearest whole frame. One kFrame gives 1 + 0.5, cut to 1 frame, and half a
        // second gives 45; without the 0.5, a quotient just under a whole number would lose a
        // frame.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world_->step(kFrame);
    }

    /// Seconds of frames until `done` holds (at most `limit`).
    template <class Done>
    float run_until(Done done, float limit = 5) {
        int frames = 0;
        // The condition is tested before each step, so a state that already holds returns 0.
        // Reaching the limit is not reported as a failure; the caller has to check the returned
        // time or the condition itself.
        while (!done() && frames * kFrame < limit) {
            world_->step(kFrame);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    // Press and release happen with no frame between them, the shortest press possible.
    void tap() {
        machine_->press();
        machine_->Stop_put_water();
    }

    /// A level-1 cola cup set under the nozzle and arrived.
    Food_Info& hand_cup() {
        machine_->Fill_Cup_caco();
        run(kCupFlight + 0.05f);
        // EXPECT is used because ASSERT can only stand in a function returning void, and this one
        // returns the cup.
        EXPECT_TRUE(machine_->had_caco_Cup);
        return *machine_->coca_Cup;
    }

    /// A customer at `at` whose order holds `wanted` and a shawarma, so that one sale leaves it
    /// waiting.
    Zombie_Base& customer(Vec3 at, food_type wanted, water_type drink = water_type::caco) {
        GameObject& object = world_->create_object("customer");
        object.set_layer("zombie");
        object.set_position(at);
        object.add_component<engine::CircleCollider2D>().radius = 0.5f;
        auto& zombie = object.add_component<Zombie_Base>();
        // The shawarma takes index 0, so the wanted item is at order_menu[1], where the tests look
        // for it. `drink` matters only when the wanted item is a drink.
        zombie.order_menu.emplace_back(food_type::沙威玛, nullptr, creat_Item::Null, water_type::caco);
        if (wanted == food_type::饮料)
            zombie.order_menu.emplace_back(wanted, nullptr, drink);
        else
            zombie.order_menu.emplace_back(wanted, nullptr, creat_Item::Null, water_type::caco);
        return zombie;
    }

    // Owns the objects the raw pointers below refer to; they are valid from SetUp until this is
    // reset.
    std::unique_ptr<World> world_;
    Equipment_Manager* equipment_ = nullptr;
    Zombie_Manager* zombies_ = nullptr;
    Spawn_Manager* spawner_ = nullptr;
    Equip_Water_match* machine_ = nullptr;
    engine::Animator* an_ = nullptr;
};

TEST_F(DrinkMachineTest, LevelsDecideDrinksPicturesAndPour) {
    struct Case {
        int level;
        bool both_drinks;
        float fill_time;
        const char* sound;
        float nozzle_spread;
    };
    for (const Case& c : {Case{1, false, kHandFillTime, "water_1", 0}, Case{2, true, 1.2f, "water_2", 0.4f}}) {
        SCOPED_TRACE(c.level);
        // Each level gets a new world, so the pictures, nozzle positions and spawn rate of the
        // first case cannot leak into the second.
        SetUp();
        // Read before `place`, because the bonus is applied during placement and is checked as a
        // difference.
        const float rate_before = equipment_->Up_Spawn_CD_Rate;
        place(c.level);

        EXPECT_EQ(equipment_->water_mathci_lv_2, c.both_drinks);
        EXPECT_EQ(machine_->is_auto, c.both_drinks);
        EXPECT_EQ(machine_->fill_time, c.fill_time);
        EXPECT_EQ(machine_->fill_audio, c.sound);
        EXPECT_EQ(machine_->lv1_image->active_self(), !c.both_drinks);
        EXPECT_EQ(machine_->lv2_image->active_self(), c.both_drinks);
        EXPECT_EQ(machine_->coffe_cup_stack->active_self(), c.both_drinks);
        EXPECT_NEAR(equipment_->Up_Spawn_CD_Rate - rate_before, c.both_drinks ? 0.05f : 0, 1e-6f);
        EXPECT_NEAR(machine_->cup_fill_left_point->position().x, kLeftNozzle.x - c.nozzle_spread, 1e-5f);
        EXPECT_NEAR(machine_->coca_anim->position().x, kLeftNozzle.x - c.nozzle_spread, 1e-5f);
        EXPECT_NEAR(machine_->cup_fill_right_point->position().x, kLeftNozzle.x + c.nozzle_spread, 1e-5f);
        EXPECT_NEAR(machine_->coffe_anim->position().x, kLeftNozzle.x + c.nozzle_spread, 1e-5f);
        EXPECT_EQ(machine_->cup_stack_orignal, kStack);

        // Only the two-drink machine sets cups by itself, both at the next frame.
        run(kFrame);
        EXPECT_EQ(machine_->coca_Cup != nullptr, c.both_drinks);
        EXPECT_EQ(machine_->coffe_Cup != nullptr, c.both_drinks);
    }
}

TEST_F(DrinkMachineTest, LevelTwoPoursBothCupsFullIn144SecondsAfterTheyArrive) {
    place(2);
    run(kFrame);
    Food_Info* cola = machine_->coca_Cup.get();
    Food_Info* coffee = machine_->coffe_Cup.get();
    ASSERT_TRUE(cola && coffee);
    EXPECT_EQ(cola->water, water_type::caco);
    EXPECT_EQ(coffee->water, water_type::coffe);
    EXPECT_TRUE(coffee->water_obj->coffe_cup->game_object().active_self());
    EXPECT_FALSE(coffee->water_obj->coca_cup->game_object().active_self());
    EXPECT_EQ(cola->water_obj->fill_time, 1.2f);
    EXPECT_EQ(cola->water_obj->audio_name, "water_2");
    EXPECT_FALSE(draggable(cola));

    // Counting starts one frame after placement, when the cups have just been set; the two-frame
    // tolerance covers that offset and the rounding to frames.
    const float flight = run_until([&] { return machine_->had_caco_Cup && machine_->had_coffe_Cup; });
    EXPECT_NEAR(flight, kCupFlight, 2 * kFrame);
    EXPECT_EQ(cola->game_object().position(), machine_->cup_fill_left_point->position());
    EXPECT_EQ(coffee->Orignal, machine_->cup_fill_right_point->position());

    // Stops about halfway through the 1.44 s pour to see both animations running; these 0.7 s are
    // added back to the total below.
    run(0.7f);
    EXPECT_TRUE(an_->get_bool("fill_coca"));
    EXPECT_TRUE(an_->get_bool("fill_coffe"));
    EXPECT_TRUE(cola->water_obj->fill_wate);
    const float pour = 0.7f + run_until([&] { return draggable(cola) && draggable(coffee); });
    EXPECT_NEAR(pour, 1.44f, 2 * kFrame);
    EXPECT_FALSE(an_->get_bool("fill_coca"));
    EXPECT_FALSE(an_->get_bool("fill_coffe"));

    // The shake flags and the end of the pour are read one frame after the cups become draggable,
    // which gives the machine an update in which to notice that they are full.
    run(kFrame);
    EXPECT_TRUE(machine_->cup_caco_shack);
    EXPECT_TRUE(machine_->cup_coffe_shack);
    EXPECT_FALSE(cola->water_obj->fill_wate);
    EXPECT_TRUE(cola->water_obj->is_fill);
}

TEST_F(DrinkMachineTest, ReturnCocaCupPoolsTheCupAndFreesOnlyItsNozzle) {
    place(2);
    // 2.5 s covers the flight of 0.5 s and the pour of 1.44 s, so both cups are full.
    run(kCupFlight + 2);
    Food_Info* cola = machine_->coca_Cup.get();
    Food_Info* coffee = machine_->coffe_Cup.get();
    ASSERT_TRUE(draggable(cola) && draggable(coffee));

    // Both drinks share one event name and the payload picks the side. Coffee goes first to show
    // that the cola side is left untouched.
    bus().InvokEvent<water_type>(event_names::Return_coca_Cup, water_type::coffe);
    EXPECT_FALSE(machine_->had_coffe_Cup);
    EXPECT_FALSE(machine_->cup_coffe_shack);
    EXPECT_EQ(machine_->coffe_Cup, nullptr);
    EXPECT_FALSE(coffee->game_object().active_self()) << "the coffee cup is back in its pool";
    EXPECT_EQ(machine_->coca_Cup, cola);
    EXPECT_TRUE(machine_->had_caco_Cup);

    bus().InvokEvent<water_type>(event_names::Return_coca_Cup, water_type::caco);
    EXPECT_EQ(machine_->coca_Cup, nullptr);
    EXPECT_FALSE(cola->game_object().active_self());

    // Both come back at the next frame, empty and flying in from the stack.
    run(kFrame);
    ASSERT_TRUE(machine_->coca_Cup && machine_->coffe_Cup);
    EXPECT_EQ(machine_->coca_Cup->water, water_type::caco);
    EXPECT_EQ(machine_->coffe_Cup->water, water_type::coffe);
    // The pool may hand a used cup back, so the cleared flag and the zero fill values show that
    // nothing is carried over from the previous pour.
    EXPECT_FALSE(machine_->had_caco_Cup);
    EXPECT_EQ(machine_->fill_Caco_Value, 0);
    EXPECT_EQ(machine_->coffe_Cup->water_obj->cur_time, 0);
}

// One tap is enough and holding changes nothing: the pour goes on until the cup is full.
TEST_F(DrinkMachineTest, LevelOneOneTapOrAHoldPoursTheCupFullInTheSameTime) {
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "hold" : "tap");
        SetUp();
        place(1);
        Food_Info& cup = hand_cup();
        EXPECT_EQ(machine_->fill_Caco_Value, 0) << "nothing pours before a press";
        EXPECT_EQ(cup.water_obj->audio_name, "water_1");

        // A hold is a press whose release is held back until the cup is full; both cases must then
        // meet the same 2.25 s.
        if (hold)
            machine_->press();
        else
            tap();
        run(1);
        EXPECT_TRUE(an_->get_bool("fill_coca"));
        EXPECT_TRUE(machine_->is_put);
        EXPECT_FALSE(draggable(&cup));
        const float pour = 1 + run_until([&] { return draggable(&cup); });
        EXPECT_NEAR(pour, kHandFillTime * kHandFillTime, 2 * kFrame);
        if (hold) machine_->Stop_put_water();
        run(kFrame);
        EXPECT_FALSE(machine_->is_put);
        EXPECT_FALSE(an_->get_bool("fill_coca"));
    }
}

TEST_F(DrinkMachineTest, LevelOneCupStackPressesAndTapsWithoutACup) {
    place(1);
    machine_->Fill_Cup_caco();
    Food_Info* flying = machine_->coca_Cup.get();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->game_object().position(), kStack);

    // The cup is still flying in: a tap only shakes the stack.
    run(0.2f);
    tap();
    run(kFrame);
    EXPECT_TRUE(machine_->stack_shack);
    EXPECT_FALSE(machine_->is_put);
    EXPECT_TRUE(world_->tweens().is_tweening(*machine_->cup_stack));
    machine_->Fill_Cup_caco();
    EXPECT_EQ(machine_->coca_Cup, flying) << "a second cup while one exists";

    run(kCupFlight);
    ASSERT_TRUE(machine_->had_caco_Cup);
    // The tap made during the flight is not remembered: the arrived cup stays empty until a new
    // press.
    EXPECT_EQ(machine_->fill_Caco_Value, 0);
    EXPECT_EQ(machine_->cup_stack->position(), kStack) << "the stack settles back after its shake";

    // A full cup tapped again jumps to the nozzle, in front of the machine, and shakes.
    tap();
    run(kHandFillTime * kHandFillTime + 0.1f);
    ASSERT_TRUE(draggable(flying));
    // Moved off the nozzle so that the return caused by the tap can be seen in its position.
    flying->game_object().set_position({5, -1, 0});
    tap();
    run(kFrame);
    EXPECT_TRUE(machine_->cup_caco_shack);
    run(0.35f);
    // The z of -0.4 differs from the nozzle's own 0.
    EXPECT_EQ(flying->game_object().position(), (Vec3{kLeftNozzle.x, kLeftNozzle.y, -0.4f}));
}

TEST_F(DrinkMachineTest, ADamagedMachineTakesPressesAsRescuesAndPoursNothing) {
    for (bool fire : {true, false}) {
        SCOPED_TRACE(fire ? "burning" : "frozen");
        SetUp();
        place(1);
        hand_cup();
        int rescues = 1;
        if (fire) {
            machine_->Fire_Item();
        } else {
            machine_->frezon_state();
            // A fire ends with one press and frost with eight. The loop expects the damage to be
            // present before each press, so ending earlier fails as well as ending later.
            rescues = 8;
        }
        for (int i = 0; i < rescues; ++i) {
            EXPECT_TRUE(machine_->is_fire || machine_->is_Frezon) << "press " << i;
            machine_->press();
            run(kFrame);
        }
        EXPECT_FALSE(machine_->is_fire || machine_->is_Frezon);
        // The press that ends the damage must not also start a pour; the separate tap below does
        // that.
        EXPECT_FALSE(machine_->is_put);
        EXPECT_EQ(machine_->fill_Caco_Value, 0);

        tap();
        run(kFrame);
        EXPECT_GT(machine_->fill_Caco_Value, 0) << "the rescued machine pours again";
    }
}

TEST_F(DrinkMachineTest, AFireTickWithBothCupsDestroysOnlyTheColaCup) {
    place(2);
    run(kCupFlight + 0.5f);
    ASSERT_TRUE(machine_->had_caco_Cup && machine_->had_coffe_Cup);
    Food_Info* coffee = machine_->coffe_Cup.get();

    machine_->Fire_Item();
    run(2.9f);
    EXPECT_TRUE(machine_->had_caco_Cup) << "the first tick comes 3 s after the fire starts";
    // Taken just before the tick at 3 s. The 0.2 s that follow carry the time to 3.1 s, past the
    // tick.
    const float coffee_progress = machine_->fill_coffe_Value;
    run(0.2f);
    // The cola cup went back to its pool and a new one is on its way from the stack.
    EXPECT_FALSE(machine_->had_caco_Cup);
    ASSERT_NE(machine_->coca_Cup, nullptr);
    EXPECT_EQ(machine_->coca_Cup->water_obj->cur_time, 0);
    EXPECT_LT(machine_->fill_Caco_Value, 0.1f);
    EXPECT_EQ(machine_->coffe_Cup, coffee);
    EXPECT_TRUE(machine_->had_coffe_Cup);
    // Greater or equal holds whether the coffee is still pouring or already stands full; what it
    // rules out is a reset.
    EXPECT_GE(machine_->fill_coffe_Value, coffee_progress);
}

TEST_F(DrinkMachineTest, AClearThrowsTheArrivedCupsAway) {
    place(2);
    run(kCupFlight + 0.1f);
    Food_Info* cola = machine_->coca_Cup.get();
    Food_Info* coffee = machine_->coffe_Cup.get();

    machine_->Clear_Item();
    // The machine lets go of the cups at once, while the cup objects live on for their throw. That
    // is why the earlier raw pointers are needed to follow them.
    EXPECT_EQ(machine_->coca_Cup, nullptr);
    EXPECT_EQ(machine_->coffe_Cup, nullptr);
    EXPECT_FALSE(machine_->had_caco_Cup || machine_->had_coffe_Cup);
    EXPECT_FALSE(draggable(cola));
    run(1.1f);
    EXPECT_FALSE(cola->game_object().active_self()) << "thrown, landed and pooled";
    EXPECT_FALSE(coffee->game_object().active_self());
    // The old cups are inactive at this moment, so the machine must be holding different objects.
    EXPECT_TRUE(machine_->coca_Cup && machine_->coffe_Cup) << "new cups follow";
}

TEST_F(DrinkMachineTest, FrostStopsPouringAndClearingAndTheCupsKeepItUntilTheyLeave) {
    place(2);
    run(kCupFlight + 0.5f);
    Food_Info* cola = machine_->coca_Cup.get();
    Food_Info* coffee = machine_->coffe_Cup.get();

    machine_->frezon_state();
    EXPECT_EQ(an_->speed, 0);
    EXPECT_TRUE(cola->isfrezon && coffee->isfrezon);
    EXPECT_TRUE(cola->water_obj->is_frezon);
    // Kept to compare exactly after a full second, since even one frame of pouring under frost
    // would change it.
    const float progress = machine_->fill_Caco_Value;
    run(1);
    EXPECT_EQ(machine_->fill_Caco_Value, progress);
    machine_->Clear_Item();
    EXPECT_EQ(machine_->coca_Cup, cola) << "a frozen machine keeps its cups";
    EXPECT_TRUE(machine_->had_caco_Cup);

    for (int i = 0; i < 8; ++i) machine_->press();
    EXPECT_FALSE(machine_->is_Frezon);
    EXPECT_EQ(an_->speed, 1);
    EXPECT_FALSE(cola->water_obj->is_frezon);
    // About 0.5 s of pouring came before the frost, and 1.5 s more goes past the 1.44 s a cup
    // needs.
    run(1.5f);
    EXPECT_GE(machine_->fill_Caco_Value, machine_->fill_time) << "the pour goes on";
    EXPECT_FALSE(cola->isfrezon) << "the cup thaws with the machine";
    EXPECT_TRUE(draggable(cola)) << "and, full, can be handed over again";

    // Fire takes the frozen cola cup; whatever cup the pool gives back starts clear of frost.
    machine_->Fire_Item();
    run(3.1f);
    Food_Info* next = machine_->coca_Cup.get();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isfrezon);
    // The fire is ended first so that the new cup can fill on a machine that is no longer damaged.
    machine_->Unlock_damage_state();
    run_until([&] { return draggable(next); });
    // Checked again because `run_until` also returns when its limit runs out.
    EXPECT_TRUE(draggable(next));
}

TEST_F(DrinkMachineTest, AColaIsTakenByACustomerWhoOrderedItAndRefusedByOneWhoDidNot) {
    place(1);
    Food_Info& cup = hand_cup();
    tap();
    run(kHandFillTime * kHandFillTime + 0.1f);
    ASSERT_TRUE(draggable(&cup));
    const Vec3 home = cup.Orignal;
    // Both customers ordered a drink and differ only in which one, so the refusal has to come from
    // the drink kind and not from the food type. They stand 4 units apart, so a cup at one is out
    // of reach of the other.
    Zombie_Base& coffee_drinker = customer({-2, 2, 0}, food_type::饮料, water_type::coffe);
    Zombie_Base& cola_drinker = customer({2, 2, 0}, food_type::饮料, water_type::caco);

    cup.game_object().set_position(coffee_drinker.game_object().position());
    cup.Find_Zombie();
    EXPECT_EQ(coffee_drinker.order_menu[1].food_name, food_type::饮料);
    EXPECT_EQ(coffee_drinker.Sum_cost, 0);
    EXPECT_EQ(machine_->coca_Cup, &cup);
    run(0.7f);  // its no where it was let go, then the flight home
    EXPECT_EQ(cup.game_object().position(), home) << "refused, it goes home";
    EXPECT_TRUE(draggable(&cup));

    // The 0.2 offset is within the customer's radius of 0.5, so a cup need not be dropped exactly
    // on the centre.
    cup.game_object().set_position(cola_drinker.game_object().position() + Vec3{0.2f, 0, 0});
    cup.Find_Zombie();
    // No frame runs between the call and these checks, so the whole sale happens inside
    // Find_Zombie. The sold entry stays in the list, marked NUll, while the shawarma at index 0
    // keeps the customer waiting.
    EXPECT_EQ(cola_drinker.order_menu[1].food_name, food_type::NUll);
    EXPECT_GT(cola_drinker.Sum_cost, 0);
    EXPECT_EQ(machine_->coca_Cup, nullptr);
    EXPECT_FALSE(machine_->had_caco_Cup);
    EXPECT_FALSE(cup.game_object().active_self()) << "sold, the cup is back in its pool";

    machine_->Fill_Cup_caco();
    EXPECT_NE(machine_->coca_Cup, nullptr) << "the stack gives a new cup once the nozzle is free";
}

}  // namespace
