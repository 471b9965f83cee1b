/*
 * Plays the special customers through whole visits in a small simulated kitchen and checks what
 * sets each kind apart. The fixture builds a world with the managers, a test adds a template for a
 * customer type, and a customer is then spawned through the pool, walked to a counter point and
 * stepped frame by frame. Results come back along three paths: coins report into a list of
 * payments, an event listener counts departures, and the pool's queue shows who has returned. Time
 * passes only when a test steps the world, so the waits between checks are part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_manager.h"
#include "game/customers/zombie_variants.h"
#include "game/day/game_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

using test_support::Departures;
using test_support::RecordingCoin;

constexpr float kFrame = 1.0f / 90;
const std::vector<creat_Item> kNone{};

// The states have no transitions here, so a trigger that gets set stays set until a test resets
// it. That is what lets the tests read a trigger back with get_bool some frames after it fired.
std::shared_ptr<const engine::AnimatorController> customer_controller() {
    using engine::ParameterKind;
    return std::make_shared<engine::AnimatorController>(engine::AnimatorController{
        .parameters = {{"walk"},
                       {"idle"},
                       {"angry"},
                       {"happy"},
                       {"atk", ParameterKind::Trigger},
                       {"spawn", ParameterKind::Trigger},
                       {"can_take"}},
        .states = {{"body"}},
    });
}

/// A kitchen with the managers customers talk to, and one template per customer type a test adds.
class VariantTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();

        world_ = std::make_unique<World>(World::Options{.seed = 11, .data_dir = {}, .echo_log = false});
        {
            // The scope covers the building of the managers and closes before the first step, so
            // the managers are fully wired by the time a frame runs.
            World::ConstructionScope scope(*world_);
            GameObject& managers = world_->create_object("managers");
            spawn_ = &managers.add_component<Spawn_Manager>();
            zombies_ = &managers.add_component<Zombie_Manager>();
            line_ = &managers.add_component<Shawema_Manager>();
            line_->max_Create_Shawema = 1;
            line_->Max_Complite_Shawema = 3;
            day_ = &managers.add_component<Game_Manager>();
            day_->set_enabled(false);  // only its served-customer count is wanted

            spawn_->zombiecontain = &world_->create_object("zombies");
            spawn_->zombiecontain->set_position({0, 6, 0});
            auto& icon = world_->create_template("icon").add_component<engine::ui::Image>();
            spawn_->shawema_food = spawn_->dashuang_food = spawn_->Coca_food = spawn_->coffe_food = spawn_->sumer_food = &icon;
            // The coin template reports into paid_, so payments can be summed without following
            // coin objects through the world.
            auto& coin = world_->create_template("coin").add_component<RecordingCoin>();
            coin.paid = &paid_;
            spawn_->coin_obj = &coin;

            zombies_->zero_point = &world_->create_object("point_0");
            zombies_->Gap = 3;
            zombies_->max_counter_Count = 3;
            zombies_->inite_Counter_state();
            zombies_->food_Count_rate = {100, 0, 0, 0};
        }
        world_->step(kFrame);
        // Counts departures in departures_. The event comes when a customer is done at the
        // counter, served or leaving unserved, and not when it reaches the pool.
        bus().AddEvent(event_names::Compilite_zombie_order, Listener<>(&departures_, &Departures::left));
    }

    /// A customer template of type `T`; with `body`, its animator and sprite on a child "body".
    template <class T>
    T& make_template(const char* name, zombie_type type, bool body = true) {
        // Opens its own scope, so a test can call this without one. A test that adds more objects
        // to the template afterwards opens another.
        World::ConstructionScope scope(*world_);
        GameObject& root = world_->create_template(name);
        root.set_layer("zombie");
        root.add_component<engine::CircleCollider2D>();
        T& customer = root.add_component<T>();
        customer.type = type;
        // Together these set the clock the tests wait by: 100 points over 10 seconds is 10 a
        // second, so the event value of 50 falls about 5 seconds into a visit and the maximum
        // about 10.
        customer.max_arue_time = 10;
        customer.Max_argue_Value = 100;
        customer.event_argue_value = 50;
        if (body) {
            GameObject& sprite = world_->create_object("body", &root);
            auto& animator = sprite.add_component<engine::Animator>();
            animator.controller = controller_;
            sprite.add_component<engine::SpriteRenderer>();
            customer.an = &animator;
        }
        GameObject& canvas = world_->create_object("canvas", &root);
        canvas.set_active(false);
        customer.UI_cavans = &canvas;
        customer.need_panel = &world_->create_object("bubble", &canvas);
        customer.shawema_pool = &world_->create_object("shawarmas", customer.need_panel.get());
        customer.dashuan_pool = &world_->create_object("garlic", customer.need_panel.get());
        customer.slider = &world_->create_object("bar", &canvas);
        // Registering the template here is what makes the type available to Spawn_Zombie, so a
        // test has to make a template before the first arrival of its type.
        spawn_->spawn_zombie_list.emplace_back(&customer);
        return customer;
    }

    void run(float seconds) {
        // Runs whole frames and rounds up: 0.45 seconds is 40.5 frames, so 41 are stepped.
        for (float t = 0; t < seconds; t += kFrame) world_->step(kFrame);
    }

    /// A customer of `type` from the pool at `point`, with one garlic line to serve.
    template <class T = Zombie_Base>
    T& arrive(zombie_type type, int point = 0) {
        // The cast is unchecked: T must be the class the template of this type was made with, or a
        // base of it.
        auto* customer = static_cast<T*>(spawn_->Spawn_Zombie<Zombie_Base>(type));
        // The flag reads the other way round from its name: true marks the point as taken, and a
        // customer turning to walk off sets it to false.
        zombies_->Counter_state[static_cast<std::size_t>(point)].is_emopty = true;
        customer->game_object().set_position(zombies_->get_counter_point(point));
        customer->inite_Zombie(point);
        customer->enter_shop();
        run(0.3f);
        // The order drawn on arrival is cleared and replaced by a fixed one, so a single garlic
        // item completes it and the bill is the same in each test.
        for (food_Item& line : customer->order_menu) line.clear_list();
        customer->order_menu = {food_Item(food_type::大蒜, nullptr, creat_Item::Null, water_type::caco)};
        return *customer;
    }

    int coins() const { return std::accumulate(paid_.begin(), paid_.end(), 0); }

    /// How many times `customer` waits in its pool's queue.
    static int times_pooled(const Zombie_Base& customer) {
        // Pools are keyed by the object's name, and a name without a pool counts as 0.
        const auto& pools = PoolManager::instatnce().PoolDic;
        auto it = pools.find(customer.game_object().name());
        if (it == pools.end()) return 0;
        int count = 0;
        // Walks a copy of the queue, since looking through it means popping it. A result of 2
        // would mean the same customer was returned twice and could be handed out twice.
        for (auto queue = it->second.PoolQueue_zombie; !queue.empty(); queue.pop()) count += queue.front().get() == &customer;
        return count;
    }

    // The world owns the managers; the raw pointers below merely borrow them and are valid as long
    // as it lives.
    std::unique_ptr<World> world_;
    std::shared_ptr<const engine::AnimatorController> controller_ = customer_controller();
    Spawn_Manager* spawn_ = nullptr;
    Zombie_Manager* zombies_ = nullptr;
    Shawema_Manager* line_ = nullptr;
    Game_Manager* day_ = nullptr;
    std::vector<int> paid_;
    Departures departures_;
};

TEST_F(VariantTest, AnOrdinaryCustomerWearsOneLookDrawnAfreshEachVisit) {
    {
        // Made without a body, so the animator and sprite can come from nowhere but the look
        // chosen on arrival.
        auto& ordinary = make_template<Zombie_normal>("ordinary", zombie_type::普遍, false);
        World::ConstructionScope scope(*world_);
        for (const char* name : {"look_0", "look_1", "look_2"}) {
            GameObject& look = world_->create_object(name, &ordinary.game_object());
            look.add_component<engine::Animator>().controller = controller_;
            look.add_component<engine::SpriteRenderer>();
            ordinary.modle_list.emplace_back(look.get_component<engine::Animator>());
        }
    }

    std::set<std::string> worn;
    // With even draws, the chance that 12 visits miss one of three looks is about 3 * (2/3)^12, or
    // 2 percent, so all three are expected to turn up.
    for (int visit = 0; visit < 12; ++visit) {
        SCOPED_TRACE(visit);
        auto& customer = arrive<Zombie_normal>(zombie_type::普遍);
        int shown = 0;
        for (const auto& look : customer.modle_list) {
            if (!look->game_object().active_self()) continue;
            ++shown;
            worn.insert(look->game_object().name());
            EXPECT_EQ(customer.an, look);
            EXPECT_EQ(customer.zombie_sprite.get(), look->game_object().get_component<engine::SpriteRenderer>());
            EXPECT_TRUE(look->get_bool("idle"));
        }
        EXPECT_EQ(shown, 1);
        // The last visit ended with the sprite flipped, so from the second visit on this checks
        // that a reused customer faces forward again.
        EXPECT_FALSE(customer.zombie_sprite->flip_x);

        customer.Exit_Shop();
        EXPECT_TRUE(customer.zombie_sprite->flip_x);
        // Long enough to walk off and be pooled before the next visit begins.
        run(4);
    }
    EXPECT_EQ(worn.size(), 3u);
}

TEST_F(VariantTest, TheReaderShrinksWhereItStandsWithoutSteppingBack) {
    make_template<Zombie_Base>("plain", zombie_type::普遍);
    make_template<zombie_Reader>("reader", zombie_type::报纸);
    // Different points, so the two stand at the counter together and can be compared in the same
    // frames.
    Zombie_Base& plain = arrive(zombie_type::普遍, 0);
    Zombie_Base& reader = arrive(zombie_type::报纸, 1);
    const float plain_y = plain.game_object().position().y;
    const float reader_y = reader.game_object().position().y;

    // Both leave with no frame in between, so their shrinking runs in step and the scales can be
    // compared exactly further down.
    plain.Exit_Shop();
    reader.Exit_Shop();
    run(0.45f);
    EXPECT_GT(plain.game_object().position().y, plain_y + 0.5f);
    // Exact equality is meant: the reader must not move at all while the plain customer has
    // already gone up by more than half a unit.
    EXPECT_EQ(reader.game_object().position().y, reader_y);
    EXPECT_LT(reader.game_object().local_scale().x, 0.85f);
    EXPECT_EQ(reader.game_object().local_scale(), plain.game_object().local_scale());
    EXPECT_TRUE(reader.zombie_sprite->flip_x);
    EXPECT_EQ(reader.zombie_sprite->sorting_order, -1);
    EXPECT_EQ(departures_.count, 2);

    run(0.1f);  // both have turned to walk off, freeing their points
    EXPECT_FALSE(zombies_->Counter_state[1].is_emopty);
    run(3.5f);
    EXPECT_EQ(times_pooled(reader), 1);
}

TEST_F(VariantTest, TheImpatientThrowerAndGiantFireTheirTriggerOncePerVisit) {
    struct Case {
        const char* name;
        zombie_type type;
        const char* trigger;
        const char* animation_event;
    };
    // Both types follow the same timetable and differ just in the trigger and the animation event,
    // so one loop serves them.
    const std::vector<Case> cases{
        {"thrower", zombie_type::投篮, "atk", "shoot_basketball"},
        {"giant", zombie_type::巨人, "spawn", "spawn_thief"},
    };
    make_template<Zombie_basketball>("thrower", zombie_type::投篮);
    make_template<Zombie_Tank>("giant", zombie_type::巨人);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second visit checks that the once-per-visit mark is cleared when the customer is
        // used again; otherwise the trigger would fire on the first visit alone.
        for (int visit = 0; visit < 2; ++visit) {
            Zombie_Base& customer = arrive(c.type);
            // With the 0.3 seconds spent in arrive this is 4.8 seconds, about 48 points, just
            // short of the 50 that fires the trigger.
            run(4.5f);
            EXPECT_FALSE(customer.push_Argue);
            EXPECT_FALSE(customer.an->get_bool(c.trigger));
            run(0.6f);  // past 50
            EXPECT_TRUE(customer.push_Argue);
            EXPECT_TRUE(customer.an->get_bool(c.trigger));
            // Taken down by hand, as no transition consumes it. If it is set again two seconds
            // later, it was fired a second time.
            customer.an->reset_trigger(c.trigger);
            run(2);
            EXPECT_FALSE(customer.an->get_bool(c.trigger)) << "fired again";
            EXPECT_TRUE(customer.Is_Wait);  // otherwise a customer like any other
            // The animation's event has its receiver, which releases nothing.
            EXPECT_TRUE(customer.an->game_object().send_message(c.animation_event));
            // Brings the visit to about 10.9 seconds, past the 10 at which patience runs out.
            run(3.5f);
            EXPECT_TRUE(customer.is_Argue);
            run(4);
            EXPECT_EQ(times_pooled(customer), 1);
        }
    }
}

class SnowmanTest : public VariantTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the world and the spawn manager that the template is
        // added to.
        VariantTest::SetUp();
        Zombie_Snow& snow = make_template<Zombie_Snow>("snowman", zombie_type::雪人);
        World::ConstructionScope scope(*world_);
        snow.tap_hint = &world_->create_object("tap_hint", &snow.game_object());
        snow.tap_hint->set_active(false);
        // Bound on the template, while the taps go to spawned customers. The tests therefore also
        // rely on a spawned customer's tap reaching that customer itself.
        snow.game_object().add_component<input_contol>().control_Down.bind<&Zombie_Snow::Take_zombie>(snow);
    }

    // Calls the input component directly, without a pointer or a hit test. Whether a pointer could
    // reach the snowman is checked separately, through its layer.
    void tap(Zombie_Snow& snowman) { snowman.game_object().get_component<input_contol>()->mouse_direct_tirgger(); }
};

TEST_F(SnowmanTest, ASnowmanTappedInItsWindowPaysItsBillOnceAndLeavesAfterAFrozenShake) {
    auto& snowman = arrive<Zombie_Snow>(zombie_type::雪人, 1);
    // The one garlic item completes the order, so the customer is counted as served and as
    // departed at once, before any coin is paid.
    EXPECT_TRUE(snowman.Get_Item(food_type::大蒜, kNone, false, false));
    EXPECT_EQ(day_->Consumer_count, 1);
    EXPECT_TRUE(snowman.is_Complite_Order);
    EXPECT_FALSE(snowman.Is_Wait);
    EXPECT_EQ(departures_.count, 1);

    // Stepping back it cannot be tapped yet, and nothing is paid.
    run(0.5f);
    tap(snowman);
    EXPECT_FALSE(snowman.is_Can_Take);
    EXPECT_EQ(snowman.game_object().layer(), world_->layers().id("zombie"));

    // About 1.1 seconds after being served the step back is over: the tap window opens, the layer
    // changes to one the pointer reaches and the counter point is given up.
    run(0.6f);
    EXPECT_TRUE(snowman.is_Can_Take);
    EXPECT_TRUE(snowman.an->get_bool("can_take"));
    EXPECT_TRUE(snowman.tap_hint->active_self());
    EXPECT_EQ(snowman.game_object().layer(), world_->layers().id("equip"));
    EXPECT_FALSE(zombies_->Counter_state[1].is_emopty);
    EXPECT_TRUE(paid_.empty());

    // If the snowman freed its point again when tapped or pooled, it would clear this newcomer's
    // mark, which the last checks would show.
    zombies_->Counter_state[1].is_emopty = true;  // a newcomer takes the point meanwhile
    run(1);
    const float walked_to = snowman.game_object().position().y;
    tap(snowman);
    tap(snowman);  // a second tap does nothing
    EXPECT_FALSE(snowman.is_Can_Take);
    EXPECT_FALSE(snowman.tap_hint->active_self());
    run(0.3f);
    EXPECT_LT(snowman.game_object().position().y, walked_to);  // dipped, and the walk off stopped
    // One bill for two taps. The sum is compared, so the number of coins it is paid in does not
    // matter.
    EXPECT_EQ(coins(), 6);
    EXPECT_EQ(snowman.game_object().layer(), world_->layers().id("zombie"));
    EXPECT_EQ(snowman.an->speed, 0);  // frozen while it shakes
    // A tap during the shake must not pay again either; the total is checked once more at the end.
    tap(snowman);

    run(0.6f);
    EXPECT_EQ(snowman.an->speed, 1);
    run(4);
    EXPECT_EQ(coins(), 6);
    EXPECT_EQ(times_pooled(snowman), 1);
    EXPECT_TRUE(zombies_->Counter_state[1].is_emopty);  // its point was freed once, at the step back
    EXPECT_EQ(departures_.count, 1);
}

TEST_F(SnowmanTest, ASnowmanPaysNothingOutsideItsWindow) {
    // Served but never tapped: it walks off and back into the pool unpaid, and stays so.
    auto& snowman = arrive<Zombie_Snow>(zombie_type::雪人);
    EXPECT_TRUE(snowman.Get_Item(food_type::大蒜, kNone, false, false));
    run(4.5f);
    EXPECT_EQ(times_pooled(snowman), 1);
    EXPECT_FALSE(snowman.is_Can_Take);
    // Called directly on a pooled customer, to show that the closed window itself refuses payment
    // and not just the missing pointer.
    snowman.Take_zombie();
    EXPECT_TRUE(paid_.empty());

    // Served on its last visit, angry on this one: it steps back, on the layer the pointer
    // reaches, but a tap does nothing.
    auto& again = arrive<Zombie_Snow>(zombie_type::雪人);
    // The pool hands back the same object, so anything left over from the served visit would show
    // up here.
    EXPECT_EQ(&again, &snowman);
    EXPECT_FALSE(again.is_Complite_Order);
    // Sets patience to its maximum at once instead of waiting out the 10 seconds.
    again.Cur_argue_Value = 100;
    run(1.2f);
    EXPECT_TRUE(again.is_Argue);
    EXPECT_TRUE(again.an->get_bool("angry"));
    EXPECT_EQ(again.game_object().layer(), world_->layers().id("equip"));
    EXPECT_FALSE(again.is_Can_Take);
    tap(again);
    run(4);
    EXPECT_TRUE(paid_.empty());
    // Still 1 from the first visit: a customer leaving angry is not counted as served.
    EXPECT_EQ(day_->Consumer_count, 1);
    EXPECT_EQ(times_pooled(snowman), 1);
}

}  // namespace
