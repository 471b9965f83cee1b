/*
 * Checks a customer's visit from order to departure: what it asks for, which line an item serves,
 * what it costs, and how it leaves, paid or angry. The fixture builds a small kitchen in code, and
 * customers come out of the real spawner and its pool, so a finished visit can be followed back
 * into the pool. Tests place a customer at a counter point, often replace its random order with a
 * fixed one, hand it items and step the world. The results are read from the order lines, the
 * recorded coins, the audio recorder, the log and the count of departure events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_base.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/price_float.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

using test_support::Departures;
using test_support::RecordingCoin;

constexpr float kFrame = 1.0f / 90;
// Given to the template as its colour for served lines and unlike an icon's white, so an icon's
// tint tells whether its line was served.
const engine::Color kServed{0.2f, 0.2f, 0.2f, 1};

/// An order line as a test writes it.
struct Line {
    food_type kind;
    // Null means that the line refuses nothing. The drink below matters only to drink lines.
    creat_Item refusal = creat_Item::Null;
    water_type drink = water_type::caco;
};

/// A kitchen with the managers a customer talks to (spawner, spawn manager, shawarma line, day
/// manager) and an ordinary customer template; 4 fillings in play, refusals off.
class CustomerTest : public ::testing::Test {
protected:
    // The singletons are reset before the new world exists, since the managers added below
    // register themselves anew. Components are created and wired in one block, and only then does
    // the first step run.
    void SetUp() override {
        test_support::reset_game_singletons();

        world_ = std::make_unique<World>(World::Options{.seed = 5, .data_dir = {}, .echo_log = false});
        // Clips of 441 samples at 44100 per second, a hundredth of a second of silence each. The
        // names must match those the customer template plays, because plays() counts by clip name.
        for (const char* clip : {"eat_1", "zombie_1", "argue_1"})
            world_->audio().add_clip(engine::AudioClip{clip, 44100, 1, std::vector<std::int16_t>(441)});
        {
            World::ConstructionScope scope(*world_);
            GameObject& managers = world_->create_object("managers");
            spawn_ = &managers.add_component<Spawn_Manager>();
            zombies_ = &managers.add_component<Zombie_Manager>();
            line_ = &managers.add_component<Shawema_Manager>();
            // One wrap in the making and up to three finished ones; the tests hand items straight
            // to the customer and do not go through the line.
            line_->max_Create_Shawema = 1;
            line_->Max_Complite_Shawema = 3;
            day_ = &managers.add_component<Game_Manager>();
            day_->set_enabled(false);  // only its served-customer count is wanted

            spawn_->zombiecontain = &world_->create_object("zombies");
            spawn_->zombiecontain->set_position({0, 6, 0});
            spawn_->shawema_food = &icon("shawarma_icon");
            spawn_->dashuang_food = &icon("garlic_icon");
            spawn_->Coca_food = &icon("cola_icon");
            spawn_->coffe_food = &icon("coffee_icon");
            spawn_->sumer_food = &icon("sunshroom_icon");
            spawn_->price_float = &price_template("price");
            spawn_->paid_float = &price_template("paid");
            auto& coin = world_->create_template("coin").add_component<RecordingCoin>();
            // Coins made from this template report to the fixture's vector, so the tests can add
            // up what was really paid out.
            coin.paid = &paid_;
            spawn_->coin_obj = &coin;
            template_ = &customer_template();
            spawn_->spawn_zombie_list.emplace_back(template_);

            zombies_->zero_point = &world_->create_object("point_0");
            zombies_->zero_point->set_position({-3, 2, 0});
            zombies_->Gap = 3;
            zombies_->max_counter_Count = 3;
            // Comes after the number of points is set, since the states it prepares are indexed
            // from 0 to 2 by arrive and the tests.
            zombies_->inite_Counter_state();
            zombies_->food_Count_rate = {100, 0, 0, 0};
        }
        world_->step(kFrame);
        // Four fillings are the basis of the prices below: a wrap that lacks all four is worth 0
        // when ungrilled, and one that lacks five is reported in the log.
        line_->max_fill_item = {creat_Item::卷心菜, creat_Item::玉米, creat_Item::玉米饼, creat_Item::豌豆};
        line_->unfill_shawema = false;
        // Counts departure events, which lets the tests tell one departure from two.
        bus().AddEvent(event_names::Compilite_zombie_order, Listener<>(&departures_, &Departures::left));
    }

    engine::ui::Image& icon(const char* name) { return world_->create_template(name).add_component<engine::ui::Image>(); }

    /// A rising price: its text and a crossed tag for each of the first five fillings.
    Price_Float& price_template(const char* name) {
        // The template's name matters: rising() and the gold-sum test tell the two sorts of popup
        // apart by it.
        GameObject& root = world_->create_template(name);
        auto& popup = root.add_component<Price_Float>();
        // Rises by 0.7 over 1.2 seconds and starts fading at 0.6. A test that looks after 0.9
        // seconds sees it half faded, and after 1.4 it is gone.
        popup.rise = 0.7f;
        popup.seconds = 1.2f;
        popup.fade_after = 0.6f;
        popup.price_text = &world_->create_object("text", &root).add_component<engine::ui::Text>();
        // A tag's index is the numeric value of its filling, so tag 0 belongs to the filling with
        // value 0. The tags start hidden, and a popup shows those that were missing.
        for (int i = 0; i < 5; ++i) {
            GameObject& tag = world_->create_object("tag" + std::to_string(i), &root);
            tag.add_component<engine::ui::Image>();
            tag.set_active(false);
            popup.lack_tags.emplace_back(tag);
        }
        return popup;
    }

    Zombie_Base& customer_template() {
        // Only the parameters and one state are needed, as the tests read the flags back and play
        // no animation.
        auto controller = std::make_shared<engine::AnimatorController>(engine::AnimatorController{
            .parameters = {{"walk"}, {"idle"}, {"angry"}, {"happy"}},
            .states = {{"body"}},
        });
        GameObject& root = world_->create_template("ordinary");
        root.set_layer("zombie");
        root.add_component<engine::CircleCollider2D>();
        auto& customer = root.add_component<Zombie_Base>();
        customer.max_arue_time = 10;
        // The value at which the wait ends in anger. Tests set Cur_argue_Value to 100, or just
        // below, to reach that moment without waiting.
        customer.Max_argue_Value = 100;
        customer.event_argue_value = 1000;
        customer.complite_color = kServed;
        customer.angry_shake_time = 0.5f;
        customer.angry_shake_strength = {0.12f, 0.06f, 0};

        // The body is a child of the root, so the angry shake can move it while the customer's own
        // position stays its own; the test watches the body's local position.
        GameObject& body = world_->create_object("body", &root);
        auto& animator = body.add_component<engine::Animator>();
        animator.controller = controller;
        body.add_component<engine::SpriteRenderer>();
        customer.an = &animator;

        auto& player = root.add_component<Audio_player>();
        player.audipsouce = &root.add_component<engine::AudioSource>();
        // Pairs each list of clips with the key it is played by. With one clip per key, there is
        // no doubt about which clip a sound will be.
        player.audio_item_lsits = {{{"eat_1"}, "eat"}, {{"zombie_1"}, "zombie"}, {{"argue_1"}, "argue"}};
        customer.audio_play = &player;

        GameObject& canvas = world_->create_object("canvas", &root);
        canvas.add_component<engine::ui::Canvas>().render_mode = engine::ui::RenderMode::WorldSpace;
        // The canvas starts hidden in the template, so a customer shows no bubble until it is
        // brought up at the counter.
        canvas.set_active(false);
        customer.UI_cavans = &canvas;
        customer.need_panel = &world_->create_object("bubble", &canvas);
        customer.shawema_pool = &world_->create_object("shawarmas", customer.need_panel.get());
        customer.dashuan_pool = &world_->create_object("garlic", customer.need_panel.get());
        customer.Summugu_pool = &world_->create_object("sunshrooms", customer.need_panel.get());
        customer.water_pool = &world_->create_object("drinks", customer.need_panel.get());
        customer.slider = &world_->create_object("bar", &canvas);
        customer.argue_slider = &world_->create_object("fill", customer.slider.get()).add_component<engine::ui::Image>();
        customer.angry_mark = &world_->create_object("steam", &root);
        customer.happy_mark = &world_->create_object("hearts", &root);
        customer.angry_mark->set_active(false);
        customer.happy_mark->set_active(false);
        return customer;
    }

    // Rounds up to whole frames: run(0.05f) steps at 0, 1/90, 2/90, 3/90 and 4/90 and stops at
    // 5/90, which makes five frames.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world_->step(kFrame);
    }

    /// A customer from the pool standing at `point`, its bubble up and its order made.
    Zombie_Base& arrive(int point = 0) {
        // Skips the walk to the counter: the point is marked, the customer put on it, and the two
        // calls are made in the order of a visit. The returned reference is to a pooled object, so
        // a later arrival may be the same one.
        Zombie_Base* customer = spawn_->Spawn_Zombie<Zombie_Base>(zombie_type::普遍);
        // True means taken, whatever the name suggests: the tests expect false once a customer has
        // left its point.
        zombies_->Counter_state[static_cast<std::size_t>(point)].is_emopty = true;
        customer->game_object().set_position(zombies_->get_counter_point(point));
        customer->inite_Zombie(point);
        customer->enter_shop();
        // Gives the bubble and the order time to appear, so the tests start with a complete order.
        run(0.3f);
        return *customer;
    }

    /// Replaces the customer's order with `lines`, each with its icon.
    void give_order(Zombie_Base& customer, const std::vector<Line>& lines) {
        // Each line clears itself while it still exists; once the vector is emptied, nothing here
        // would know which icons belonged to the old order.
        for (food_Item& line : customer.order_menu) line.clear_list();
        customer.order_menu.clear();
        for (const Line& l : lines) {
            engine::ui::Image* image = spawn_->spawn_Food_image(l.kind, customer.get_food_parent(l.kind), l.drink, l.refusal);
            // Drink lines use the constructor without a refusal, which leaves their unfill at a
            // default that the drinks test shows is not consulted.
            if (l.kind == food_type::饮料)
                customer.order_menu.emplace_back(l.kind, image, l.drink);
            else
                customer.order_menu.emplace_back(l.kind, image, l.refusal, l.drink);
        }
    }

    // Returns one entry per line, including the served ones, which read NUll. Positions therefore
    // stay the same, and a test can see which line was served.
    static std::vector<food_type> open_lines(const Zombie_Base& customer) {
        std::vector<food_type> open;
        for (const food_Item& line : customer.order_menu) open.push_back(line.food_name);
        return open;
    }

    int coins() const { return std::accumulate(paid_.begin(), paid_.end(), 0); }

    /// The texts of the rising prices made from the template `name` that are in sight.
    std::vector<std::string> rising(const char* name) const {
        std::vector<std::string> texts;
        // Asks for the first popup, the second and so on until none is found, then keeps those
        // with the wanted name.
        for (std::size_t i = 0; GameObject* shown = world_->find_with_component("Price_Float", i); ++i)
            if (shown->name() == name) texts.push_back(shown->get_component<Price_Float>()->price_text->text);
        return texts;
    }

    int plays(const char* clip) {
        // The recorder keeps the history of the whole test, so a test with several visits must
        // compare with a count taken earlier.
        const auto& events = world_->audio().recorder()->events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [clip](const auto& e) {
            return e.action == engine::SilentBackend::Action::Play && e.clip == clip;
        }));
    }

    // Returns the lines written after the cursor. Tests take log().written() first, so messages
    // from setup and arrival stay out.
    std::vector<std::string> log_since(std::uint64_t& cursor) {
        std::vector<std::string> out;
        for (const auto& line : world_->log().since(cursor)) out.push_back(line.text);
        return out;
    }

    /// How many times `customer` waits in its pool's queue.
    static int times_pooled(const Zombie_Base& customer) {
        // Pools are kept under the object's name. With no pool of that name the answer is 0.
        const auto& pools = PoolManager::instatnce().PoolDic;
        auto it = pools.find(customer.game_object().name());
        if (it == pools.end()) return 0;
        int count = 0;
        // Works on a copy, because a queue can only be read by popping it and the pool must keep
        // its entries. Counting instead of stopping at the first match reveals a customer returned
        // twice.
        for (auto queue = it->second.PoolQueue_zombie; !queue.empty(); queue.pop()) count += queue.front().get() == &customer;
        return count;
    }

    std::unique_ptr<World> world_;
    // These pointers do not own anything: the components live in world_ and are valid as long as
    // it is.
    Spawn_Manager* spawn_ = nullptr;
    Zombie_Manager* zombies_ = nullptr;
    Shawema_Manager* line_ = nullptr;
    Game_Manager* day_ = nullptr;
    Zombie_Base* template_ = nullptr;
    std::vector<int> paid_;
    Departures departures_;
};

// A list of missing fillings with nothing in it, that is, a complete wrap.
const std::vector<creat_Item> kComplete{};

// Compares channel by channel, alpha included. A difference equal to the tolerance still counts as
// near.
bool near(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// Orders are random, so 120 visits are made with refusals off and 120 with them on. Each order is
// checked against the rules, and the totals at the end show that garlic, drinks and refusals
// really occurred.
TEST_F(CustomerTest, OrdersHoldTodaysSideKindsOnceAndRefuseFillingsOnlyFromDayFive) {
    zombies_->need_list = {food_type::大蒜, food_type::饮料};
    zombies_->food_Count_rate = {40, 30, 30, 0};
    Zombie_Base& customer = arrive();

    for (bool refusals : {false, true}) {
        SCOPED_TRACE(refusals);
        line_->unfill_shawema = refusals;
        int refused = 0, with_garlic = 0, with_drink = 0;
        for (int visit = 0; visit < 120; ++visit) {
            // The same customer starts a new visit each time without going through the pool, so
            // the order of the last one must have been cleared first.
            customer.inite_Zombie(0);
            customer.enter_shop();
            run(0.25f);

            int shawarmas = 0;
            std::vector<food_type> sides;
            for (const food_Item& line : customer.order_menu) {
                // A missing icon ends the test here, before the next line dereferences it.
                ASSERT_NE(line.food_icon.get(), nullptr);
                EXPECT_EQ(line.food_icon->game_object().parent(), customer.get_food_parent(line.food_name));
                if (line.food_name == food_type::沙威玛) {
                    ++shawarmas;
                    if (line.unfill != creat_Item::Null) {
                        ++refused;
                        EXPECT_TRUE(line.is_unfill_shawema);
                        // A refusal is useful only if the filling could have been in the wrap, so
                        // it must come from today's list.
                        EXPECT_NE(std::find(line_->max_fill_item.begin(), line_->max_fill_item.end(), line.unfill),
                                  line_->max_fill_item.end());
                    }
                } else {
                    EXPECT_TRUE(line.food_name == food_type::大蒜 || line.food_name == food_type::饮料);
                    EXPECT_EQ(line.water_typ, water_type::caco);  // no level-2 drink machine
                    sides.push_back(line.food_name);
                }
            }
            EXPECT_GE(shawarmas, 1);
            EXPECT_LE(shawarmas, 2);
            const bool garlic = std::count(sides.begin(), sides.end(), food_type::大蒜) > 0;
            const bool drink = std::count(sides.begin(), sides.end(), food_type::饮料) > 0;
            with_garlic += garlic;
            with_drink += drink;
            // A kind drawn is gone from the draw, so its units sit together and come at most twice.
            EXPECT_LE(std::count(sides.begin(), sides.end(), food_type::大蒜), 2);
            EXPECT_LE(std::count(sides.begin(), sides.end(), food_type::饮料), 2);
            // The bubble's row for a kind is shown exactly when the order contains that kind.
            // Sunshrooms are not on today's list, so their row must stay hidden.
            EXPECT_EQ(customer.dashuan_pool->active_self(), garlic);
            EXPECT_EQ(customer.water_pool->active_self(), drink);
            EXPECT_FALSE(customer.Summugu_pool->active_self());
            EXPECT_TRUE(customer.shawema_pool->active_self());

            for (food_Item& line : customer.order_menu) line.clear_list();
        }
        // Without these a draw that never picked a side would meet the upper limits above and
        // pass.
        EXPECT_GT(with_garlic, 0);
        EXPECT_GT(with_drink, 0);
        if (refusals)
            EXPECT_GT(refused, 0);
        else
            EXPECT_EQ(refused, 0);
    }
}

// The plain line comes first, yet the wrap without corn must go to the second line, which refused
// corn. It pays 11 × 1.2 = 13.2, cut to 13; the complete wrap then adds 11 on the plain line, for
// 24 in total.
TEST_F(CustomerTest, AWrapMissingOneFillingServesTheLineThatRefusedItAtABonus) {
    Zombie_Base& customer = arrive();
    give_order(customer, {{food_type::沙威玛}, {food_type::沙威玛, creat_Item::玉米}});
    std::uint64_t cursor = world_->log().written();

    EXPECT_TRUE(customer.Get_Item(food_type::沙威玛, {creat_Item::玉米}, true, true));
    EXPECT_EQ(open_lines(customer), (std::vector{food_type::沙威玛, food_type::NUll}));
    EXPECT_EQ(customer.Sum_cost, 13);  // 11 × 1.2
    EXPECT_EQ(customer.order_menu[1].food_icon->color, kServed);
    EXPECT_EQ(log_since(cursor), (std::vector<std::string>{"需求的忌口:玉米,获得的忌口玉米", "找到符合忌口的沙威玛"}));
    EXPECT_EQ(plays("eat_1"), 1);

    EXPECT_TRUE(customer.Get_Item(food_type::沙威玛, kComplete, false, true));
    EXPECT_EQ(customer.Sum_cost, 24);
    // The customer counts as served as soon as the last line is filled, before its coins have
    // dropped.
    EXPECT_EQ(day_->Consumer_count, 1);

    // Paid in full, it leaves happy and mirrored, and its point is free as it walks off.
    run(1.0f);
    EXPECT_EQ(coins(), 24);
    EXPECT_FALSE(customer.Is_Wait);
    EXPECT_FALSE(customer.UI_cavans->active_self());
    EXPECT_TRUE(customer.zombie_sprite->flip_x);
    EXPECT_EQ(customer.zombie_sprite->sorting_order, -1);
    EXPECT_TRUE(customer.an->get_bool("happy"));
    EXPECT_FALSE(customer.an->get_bool("angry"));
    EXPECT_TRUE(customer.happy_mark->active_self());
    EXPECT_FALSE(zombies_->Counter_state[0].is_emopty);
    // By now it has walked off: inactive, in its pool exactly once, and with a single departure
    // raised.
    run(3.0f);
    EXPECT_FALSE(customer.game_object().active_self());
    EXPECT_EQ(times_pooled(customer), 1);
    EXPECT_EQ(departures_.count, 1);
}

// When no refusal matches, the wrap is still accepted, goes to the first shawarma line and earns
// no bonus.
TEST_F(CustomerTest, AWrapServesTheFirstShawarmaLineWhenNoLineMatchesIt) {
    struct Case {
        const char* name;
        std::vector<Line> order;
        std::vector<creat_Item> missing;
        bool counts_as_unfilled;
        int price;
        std::vector<std::string> log;
    };
    // A complete grilled wrap costs 11 and each missing filling takes off 2, hence 9 in the second
    // and third case. The log gets one comparison for each refusing line when the wrap lacks
    // something, then the line saying that none matched.
    const std::vector<Case> cases{
        {"complete wrap, only a corn-refusing line: full price, no bonus",
         {{food_type::沙威玛, creat_Item::玉米}},
         kComplete,
         false,
         11,
         {"没有找到符合忌口的沙威玛"}},
        {"wrap missing pea, plain line: base - 2",
         {{food_type::沙威玛}},
         {creat_Item::豌豆},
         true,
         9,
         {"没有找到符合忌口的沙威玛"}},
        {"wrap missing cabbage, corn-refusing line first: base - 2",
         {{food_type::沙威玛, creat_Item::玉米}, {food_type::沙威玛, creat_Item::豌豆}},
         {creat_Item::卷心菜},
         true,
         9,
         {"需求的忌口:玉米,获得的忌口卷心菜", "需求的忌口:豌豆,获得的忌口卷心菜", "没有找到符合忌口的沙威玛"}},
    };
    Zombie_Base& customer = arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One customer serves all the cases, so the bill has to start from 0 for the price of a
        // single wrap to show.
        customer.Sum_cost = 0;
        give_order(customer, c.order);
        customer.order_menu.push_back(food_Item(food_type::大蒜, nullptr, creat_Item::Null, water_type::caco));  // keeps it here
        std::uint64_t cursor = world_->log().written();

        EXPECT_TRUE(customer.Get_Item(food_type::沙威玛, c.missing, c.counts_as_unfilled, true));
        EXPECT_EQ(customer.Sum_cost, c.price);
        EXPECT_EQ(customer.order_menu[0].food_name, food_type::NUll);
        EXPECT_EQ(log_since(cursor), c.log);
    }
}

// The popup shows the price of one line, not the running bill, and crosses out what the wrap
// lacked, except for a filling the customer had refused.
TEST_F(CustomerTest, AServedLinesPriceRisesOverTheCustomerWithWhatTheWrapLacked) {
    struct Case {
        const char* name;
        Line wanted;
        food_type given;
        std::vector<creat_Item> missing;
        bool counts_as_unfilled, grilled;
        std::string shown;
        std::vector<int> crossed;  // the tags shown, by filling value
    };
    // The refused corn gives 11 × 1.2, shown as +13. The ungrilled wrap without pea gives 8 - 2 =
    // 6. The empty one gives 8 - 4 × 2 = 0 and still shows its popup, with four tags crossed.
    const Case cases[] = {
        {"the refused filling left out: no lack",
         {food_type::沙威玛, creat_Item::玉米},
         food_type::沙威玛,
         {creat_Item::玉米},
         true,
         true,
         "+13",
         {}},
        {"a plain line, the pea left out", {food_type::沙威玛}, food_type::沙威玛, {creat_Item::豌豆}, true, false, "+6", {0}},
        {"an empty wrap", {food_type::沙威玛}, food_type::沙威玛, line_->max_fill_item, false, false, "+0", {0, 1, 2, 3}},
        {"garlic", {food_type::大蒜}, food_type::大蒜, {}, false, false, "+6", {}},
    };
    Zombie_Base& customer = arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        give_order(customer, {c.wanted});
        customer.order_menu.push_back(food_Item(food_type::饮料, nullptr, water_type::coffe));  // keeps it here
        EXPECT_TRUE(customer.Get_Item(c.given, c.missing, c.counts_as_unfilled, c.grilled));
        // Index 0 is this case's popup, since the one before has gone back to its pool by the end
        // of its round.
        GameObject* shown = world_->find_with_component("Price_Float", 0);
        ASSERT_NE(shown, nullptr);
        const Price_Float& popup = *shown->get_component<Price_Float>();
        EXPECT_EQ(popup.price_text->text, c.shown);
        std::vector<int> crossed;
        for (std::size_t i = 0; i < popup.lack_tags.size(); ++i)
            if (popup.lack_tags[i]->active_self()) crossed.push_back(static_cast<int>(i));
        EXPECT_EQ(crossed, c.crossed);
        EXPECT_EQ(shown->position(), customer.game_object().position() + customer.price_point);
        // It rises and fades, then goes back to its pool.
        run(0.9f);
        EXPECT_GT(shown->position().y, customer.game_object().position().y + customer.price_point.y);
        EXPECT_LT(popup.price_text->color.a, 1);
        run(0.5f);
        EXPECT_FALSE(shown->active_self());
    }
}

// A served line is on the bill, not yet money: its price rises in the bill's look, and the
// gold sum of the whole bill rises over the coins only when the customer pays it. One who leaves
// angry pays nothing, and no gold promises otherwise.
TEST_F(CustomerTest, TheBillsGoldSumRisesWhenItIsPaidAndNeverForACustomerWhoLeavesAngry) {
    struct Case {
        const char* name;
        bool served_to_the_end;
        std::vector<std::string> gold;
        int coins;
    };
    for (const Case& c : {Case{"served to the end", true, {"+14"}, 14}, Case{"left angry", false, {}, 0}}) {
        SCOPED_TRACE(c.name);
        // Payments add up over both cases, so each one is judged by the difference it makes.
        const int coins_before = coins();
        Zombie_Base& customer = arrive();
        give_order(customer, {{food_type::大蒜}, {food_type::沙威玛}});
        EXPECT_TRUE(customer.Get_Item(food_type::大蒜, kComplete, false, false));
        EXPECT_EQ(rising("price"), std::vector<std::string>{"+6"});
        EXPECT_TRUE(rising("paid").empty());

        // Either the last line is filled, which brings the bill to 6 + 8 = 14, or patience is set
        // to its maximum so that the next step sends the customer off.
        if (c.served_to_the_end)
            EXPECT_TRUE(customer.Get_Item(food_type::沙威玛, kComplete, false, false));  // 8 more
        else
            customer.Cur_argue_Value = customer.Max_argue_Value;
        world_->step(kFrame);
        EXPECT_EQ(rising("paid"), c.gold);
        if (!c.gold.empty()) {
            // The price of the line just served may still be rising at the same time, so the
            // search goes on until the popup from the paid template turns up.
            const GameObject* gold = world_->find_with_component("Price_Float", 0);
            for (std::size_t i = 1; gold && gold->name() != "paid"; ++i) gold = world_->find_with_component("Price_Float", i);
            ASSERT_NE(gold, nullptr);
            // From where its coins land, one frame into its rise.
            const Vec3 from = customer.game_object().position() + customer.paid_point;
            EXPECT_FLOAT_EQ(gold->position().x, from.x);
            // At an even pace one frame lifts it by about 0.7 / 1.2 / 90, or 0.0065, well inside
            // the tolerance. It does not move sideways, so x is compared more strictly.
            EXPECT_NEAR(gold->position().y, from.y, 0.05f);
        }
        run(4);
        EXPECT_EQ(coins() - coins_before, c.coins);
        EXPECT_TRUE(rising("paid").empty());  // risen, faded and back in its pool
    }
}

// Calls the price function directly, without serving anything, so the order and the bill play no
// part.
TEST_F(CustomerTest, ShawarmaPricesFollowFillingsGrillingAndRefusal) {
    struct Case {
        food_type food;
        std::vector<creat_Item> missing;
        // Whether the line refuses something, and whether the wrap left out just that. The bonus
        // needs both; a refusal that was not met is priced like an ordinary lack.
        bool line_refuses, refusal_honoured, grilled;
        int price;
    };
    // A wrap starts at 8, or 11 when grilled, and loses 2 per missing filling. If the refusal is
    // met, nothing is taken off and the price is multiplied by 1.2: 13.2 becomes 13, and 9.6
    // becomes 9. Side items have fixed prices, and a served line's NUll costs 0.
    const std::vector<Case> cases{
        {food_type::沙威玛, kComplete, false, false, true, 11},
        {food_type::沙威玛, kComplete, false, false, false, 8},
        {food_type::沙威玛, {creat_Item::玉米}, false, false, true, 9},
        {food_type::沙威玛, {creat_Item::玉米}, true, true, true, 13},
        {food_type::沙威玛, {creat_Item::玉米}, true, true, false, 9},
        {food_type::沙威玛, {creat_Item::玉米}, true, false, true, 9},
        {food_type::大蒜, kComplete, false, false, false, 6},
        {food_type::饮料, kComplete, false, false, false, 4},
        {food_type::阳光菇, kComplete, false, false, false, 4},
        {food_type::NUll, kComplete, false, false, false, 0},
    };
    Zombie_Base& customer = arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << enum_name(c.food) << " missing " << c.missing.size() << " refuses " << c.line_refuses
                                        << " honoured " << c.refusal_honoured << " grilled " << c.grilled);
        EXPECT_EQ(customer.Calculate_Cost(c.food, c.missing, c.line_refuses, c.refusal_honoured, c.grilled), c.price);
    }

    // A wrap lacking more than the menu holds is priced below 0, reported, and still charged.
    std::uint64_t cursor = world_->log().written();
    // One more than the four fillings in play: 8 - 5 × 2 = -2. The result is not raised to 0, and
    // the log reports both counts.
    const std::vector<creat_Item> five(5, creat_Item::豌豆);
    EXPECT_EQ(customer.Calculate_Cost(food_type::沙威玛, five, false, false, false), -2);
    EXPECT_EQ(log_since(cursor), (std::vector<std::string>{"erro", "最大配料4,缺少配料5"}));
}

// The order is coffe, caco, coffe. A caco skips the first line and fills the second, another caco
// finds nothing, and a coffe fills the first line, not the third. Two drinks at 4 each make 8.
TEST_F(CustomerTest, DrinksServeOnlyTheirOwnKindFirstMatchingLineFirst) {
    Zombie_Base& customer = arrive();
    give_order(customer, {{food_type::饮料, creat_Item::Null, water_type::coffe},
                          {food_type::饮料, creat_Item::Null, water_type::caco},
                          {food_type::饮料, creat_Item::Null, water_type::coffe}});
    EXPECT_EQ(customer.order_menu[0].unfill, creat_Item::豌豆);  // never consulted for a drink
    EXPECT_FALSE(customer.order_menu[0].is_unfill_shawema);

    EXPECT_TRUE(customer.Get_Water(water_type::caco));
    EXPECT_EQ(open_lines(customer), (std::vector{food_type::饮料, food_type::NUll, food_type::饮料}));
    EXPECT_FALSE(customer.Get_Water(water_type::caco));
    EXPECT_TRUE(customer.Get_Water(water_type::coffe));
    EXPECT_EQ(open_lines(customer), (std::vector{food_type::NUll, food_type::NUll, food_type::饮料}));
    EXPECT_EQ(customer.Sum_cost, 8);
}

// A refused item must leave the lines, the bill and the icon's colour as they were, so the false
// result is all the caller has to deal with.
TEST_F(CustomerTest, AnItemNobodyOrderedIsRefusedAndChangesNothing) {
    Zombie_Base& customer = arrive();
    give_order(customer, {{food_type::沙威玛}, {food_type::阳光菇}});
    customer.Sum_cost = 0;

    EXPECT_FALSE(customer.Get_Item(food_type::大蒜, kComplete, false, false));
    EXPECT_FALSE(customer.Get_Water(water_type::caco));
    EXPECT_EQ(open_lines(customer), (std::vector{food_type::沙威玛, food_type::阳光菇}));
    EXPECT_EQ(customer.Sum_cost, 0);
    EXPECT_EQ(customer.order_menu[0].food_icon->color, (engine::Color{1, 1, 1, 1}));

    // Walking in, its order is not made yet: it takes nothing.
    Zombie_Base* walking = spawn_->Spawn_Zombie<Zombie_Base>(zombie_type::普遍);
    // Only the first half of an arrival: enter_shop has not been called, so there is no line that
    // could take the wrap.
    walking->inite_Zombie(1);
    EXPECT_FALSE(walking->Get_Item(food_type::沙威玛, kComplete, false, true));
}

// Two visits, to show that the sound is ready again for the next one. In each, every frame is
// checked, so a sound that came early, late or twice would be caught.
TEST_F(CustomerTest, ImpatienceSoundsOncePerVisitAtTheFirstFrameFromSeventyFive) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        Zombie_Base& customer = arrive();
        const int before = plays("zombie_1");
        EXPECT_TRUE(near(customer.argue_slider->color, customer.argue_calm_color, 0.1f));
        bool seen_half = false;
        // The limit of 2000 frames, about 22 seconds, ends the loop even if the customer's
        // patience never ran out.
        for (int frame = 0; customer.Is_Wait && frame < 2000; ++frame) {
            // Read before the step: the frame in which the value passes 75 is still silent, and
            // the sound comes in the next one, which starts at 75 or more.
            const float at_start = customer.Cur_argue_Value;
            world_->step(kFrame);
            EXPECT_EQ(plays("zombie_1") - before, at_start >= 75 ? 1 : 0) << at_start;
            // The bar turns from green through yellow to red as it fills.
            if (!seen_half && customer.argue_slider->fill_amount >= 0.5f) {
                // The middle colour is checked only in the first frame at or past half, because
                // the bar moves on towards red from there.
                seen_half = true;
                EXPECT_TRUE(near(customer.argue_slider->color, customer.argue_uneasy_color, 0.02f));
            }
        }
        EXPECT_TRUE(customer.is_Argue);
        EXPECT_TRUE(near(customer.argue_slider->color, customer.argue_angry_color, 0.001f));
        EXPECT_GE(customer.argue_slider->fill_amount, 1);
        // Long enough for the customer to walk off and return to the pool, so the next visit
        // begins like any other.
        run(4);
    }
}

// The garlic is on the bill at 6, but money changes hands only when a whole order is done, so
// leaving angry pays nothing, not even for what was served.
TEST_F(CustomerTest, AnAngryCustomerPaysNothingForWhatItWasServed) {
    Zombie_Base& customer = arrive(1);
    give_order(customer, {{food_type::大蒜}, {food_type::沙威玛}});
    EXPECT_TRUE(customer.Get_Item(food_type::大蒜, kComplete, false, false));
    EXPECT_EQ(customer.Sum_cost, 6);
    // Taken while the line still refers to it, because the lines are cleared when the customer
    // leaves and the icon is examined afterwards.
    engine::ui::Image* garlic_icon = customer.order_menu[0].food_icon.get();

    customer.Cur_argue_Value = 100;
    world_->step(kFrame);
    EXPECT_TRUE(customer.is_Argue);
    EXPECT_FALSE(customer.Is_Wait);
    EXPECT_EQ(plays("argue_1"), 1);
    EXPECT_EQ(open_lines(customer), (std::vector{food_type::NUll, food_type::NUll}));
    EXPECT_FALSE(garlic_icon->game_object().active_self());  // back in the icon pool
    EXPECT_TRUE(customer.an->get_bool("angry"));
    EXPECT_TRUE(customer.angry_mark->active_self());
    EXPECT_FALSE(customer.happy_mark->active_self());

    // The body shakes while the customer steps back, and ends where it was.
    const GameObject& body = customer.zombie_sprite->game_object();
    bool shaken = false;
    // 40 frames are about 0.44 seconds, within the shake of 0.5. The 0.2 seconds that follow go
    // past its end, when the body must be back at exactly zero.
    for (int i = 0; i < 40; ++i) {
        world_->step(kFrame);
        shaken = shaken || body.local_position() != Vec3{};
    }
    EXPECT_TRUE(shaken);
    run(0.2f);
    EXPECT_EQ(body.local_position(), Vec3{});

    run(3.5f);
    EXPECT_TRUE(paid_.empty());
    EXPECT_EQ(day_->Consumer_count, 0);
    EXPECT_EQ(day_->angry_count, 1);  // once, though it stood angry for many frames
    EXPECT_FALSE(zombies_->Counter_state[1].is_emopty);
    EXPECT_EQ(times_pooled(customer), 1);
    EXPECT_EQ(departures_.count, 1);
}

// An ungrilled wrap without any of the four fillings is worth 8 - 4 × 2 = 0. With no coins to wait
// for, the customer must leave within the Get_Item call itself, so the checks come before any
// step.
TEST_F(CustomerTest, ALastLineWorthNothingSendsTheCustomerOffAtOnceWithoutCoins) {
    Zombie_Base& customer = arrive();
    give_order(customer, {{food_type::沙威玛}});
    const std::vector<creat_Item> nothing_on_it = line_->max_fill_item;

    EXPECT_TRUE(customer.Get_Item(food_type::沙威玛, nothing_on_it, false, false));
    EXPECT_EQ(customer.Sum_cost, 0);
    EXPECT_FALSE(customer.Is_Wait);
    EXPECT_EQ(departures_.count, 1);
    // It still counts as served and leaves happy, although it paid nothing.
    EXPECT_EQ(day_->Consumer_count, 1);
    EXPECT_TRUE(customer.an->get_bool("happy"));
    run(4);
    EXPECT_TRUE(paid_.empty());
    EXPECT_EQ(times_pooled(customer), 1);
}

// A large bill's coins drop over several frames while the customer still stands at the counter.
// Patience that fills meanwhile must not send it off a second time: that would raise its
// departure twice and free the point again after a newcomer has taken it.
TEST_F(CustomerTest, PatienceRunningOutDuringThePayoutLeavesOnlyOnce) {
    Zombie_Base& customer = arrive(2);
    give_order(customer, {{food_type::大蒜}});
    customer.Sum_cost = 40;  // 20 gold coins, a few hundredths of a second apart
    // Just under the maximum of 100, so patience that went on filling during the payout would soon
    // run out.
    customer.Cur_argue_Value = 99.9f;

    EXPECT_TRUE(customer.Get_Item(food_type::大蒜, kComplete, false, false));
    EXPECT_TRUE(customer.Is_Wait);
    run(0.1f);
    // The bill is 40 + 6 for the garlic. Fewer than 46 coins so far means the payout is still
    // going on, which is the situation this test needs.
    EXPECT_LT(coins(), 46);  // still paying
    EXPECT_TRUE(customer.Is_Wait);
    EXPECT_FALSE(customer.is_Argue);
    // Patience must stand still from the moment the last line is served.
    EXPECT_LE(customer.Cur_argue_Value, 99.9f);

    // Steps until the payout has ended and the customer turns to go, for at most 300 frames, or a
    // little over 3 seconds.
    for (int frame = 0; customer.Is_Wait && frame < 300; ++frame) world_->step(kFrame);
    EXPECT_EQ(coins(), 46);
    EXPECT_FALSE(customer.is_Argue);
    EXPECT_TRUE(customer.an->get_bool("happy"));
    EXPECT_EQ(departures_.count, 1);
    run(0.6f);
    EXPECT_FALSE(zombies_->Counter_state[2].is_emopty);

    // A newcomer takes the point while the first walks off; another exit changes nothing.
    zombies_->Counter_state[2].is_emopty = true;
    // Called straight on a customer that is already leaving. It must not free the point, which now
    // belongs to the newcomer, nor raise a second departure.
    customer.Exit_Shop();
    run(4);
    EXPECT_TRUE(zombies_->Counter_state[2].is_emopty);
    EXPECT_EQ(departures_.count, 1);
    EXPECT_EQ(plays("argue_1"), 0);
    // Exactly one entry in the pool: with two, the same object could be handed out as two
    // customers at once.
    EXPECT_EQ(times_pooled(customer), 1);
    EXPECT_FALSE(customer.game_object().active_self());
}

}  // namespace
