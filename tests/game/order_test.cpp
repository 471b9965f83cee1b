// An order's lines and what an offered item does to them, the same for the customer at the
// counter and for the boss's head: whether it is taken, which line it serves, and what it pays
// (the boss pays nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/world/world.h"
#include "game/customers/zombie_base.h"
#include "game/customers/zombie_king.h"
#include "game/customers/zombie_manager.h"
#include "game/kitchen/shawema_manager.h"
#include "game/serving/customer.h"
#include "support/game_fixture.h"

using engine::World;

namespace {

/// An order line as a test writes it.
struct Line {
    food_type kind;
    // Null means the line refuses nothing. Another value names the filling the line wants left out
    // of its wrap, which a customer's order weighs when it picks the line to serve.
    creat_Item refusal = creat_Item::Null;
    water_type drink = water_type::caco;
};

/// What is offered: a drink, or another item (a wrap with what it lacks, whether it counts as an
/// order without that filling, whether it was grilled).
struct Offer {
    food_type kind;
    std::vector<creat_Item> lacking = {};
    bool counts_without = false;
    bool grilled = false;
    // Read by offer() when the kind is a drink. For other items it has no effect.
    water_type drink = water_type::caco;
};

// Get_Water is told which drink it is and nothing else, while Get_Item gets the kind with the
// state of the wrap. Both answer whether the order took the item, so the cases can compare one
// result for either path.
bool offer(Customer& to, const Offer& item) {
    if (item.kind == food_type::饮料) return to.Get_Water(item.drink);
    return to.Get_Item(item.kind, item.lacking, item.counts_without, item.grilled);
}

/// The lines of `order` an offer closed, as indices.
std::vector<std::size_t> closed(const Order& order, const std::vector<Line>& lines) {
    std::vector<std::size_t> served;
    // A served line stays in order_menu with its food_name set to NUll, so index i still means the
    // line written at i. The order must have been filled from these same lines by give(), or the
    // indices would not match.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (order.order_menu[i].food_name == food_type::NUll) served.push_back(i);
    return served;
}

// Replaces the whole order. A drink line goes through the constructor that has no refusal, so a
// refusal written on a drink in a test would be dropped.
void give(Order& order, const std::vector<Line>& lines) {
    order.order_menu.clear();
    for (const Line& l : lines) {
        if (l.kind == food_type::饮料)
            order.order_menu.emplace_back(l.kind, nullptr, l.drink);
        else
            order.order_menu.emplace_back(l.kind, nullptr, l.refusal, l.drink);
    }
}

/// A kitchen of four fillings, a customer and the boss's head, each given the order to test.
class OrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        world_ = std::make_unique<World>(World::Options{.seed = 3, .data_dir = {}, .echo_log = false});
        World::ConstructionScope scope(*world_);
        line_ = &world_->create_object("line").add_component<Shawema_Manager>();
        customer_ = &world_->create_object("customer").add_component<Zombie_Base>();
        head_ = &world_->create_object("head").add_component<king_head_anim_trigger>();
    }
    void start() {
        world_->start_pending();
        // Set after the pending starts have run, so the kitchen has these four fillings whatever
        // starting the line did to the list. A wrap lacking one of them is then short of something
        // the kitchen offers.
        line_->max_fill_item = {creat_Item::卷心菜, creat_Item::玉米, creat_Item::玉米饼, creat_Item::豌豆};
    }

    // Owns the objects behind the three pointers below, which are valid only while this world
    // lives.
    std::unique_ptr<World> world_;
    Shawema_Manager* line_ = nullptr;
    Zombie_Base* customer_ = nullptr;
    king_head_anim_trigger* head_ = nullptr;
};

TEST_F(OrderTest, AnOfferedItemServesTheSameOrderAlikeForACustomerAndTheBossHead) {
    struct Case {
        const char* what;
        std::vector<Line> order;
        Offer item;
        bool taken;
        // Indices into order, both empty when the offer is turned down. They differ where a
        // refusal is in play: the customer's order looks for the line that suits the wrap, while
        // the head's closes the first wrap line.
        std::vector<std::size_t> customer_serves, head_serves;
        // What this one offer adds to Sum_cost, 0 when it is not taken.
        int customer_price;
    };
    const Line wrap{food_type::沙威玛};
    const Line wrap_without_corn{food_type::沙威玛, creat_Item::玉米};
    // The wrap prices are read against the complete one at 8: grilling brings it to 11 and a
    // missing filling takes it down to 6. Leaving out the very filling the line refused pays 9,
    // but leaving out peas for a line that refused corn pays 6, as for any short wrap.
    const Case cases[] = {
        {"a complete wrap", {wrap}, {food_type::沙威玛}, true, {0}, {0}, 8},
        {"a grilled wrap", {wrap}, {food_type::沙威玛, {}, false, true}, true, {0}, {0}, 11},
        {"a wrap short of a filling", {wrap}, {food_type::沙威玛, {creat_Item::豌豆}}, true, {0}, {0}, 6},
        {"a wrap without the filling a line refused",
         {wrap, wrap_without_corn},
         {food_type::沙威玛, {creat_Item::玉米}, true},
         true,
         {1},
         {0},
         9},
        {"a complete wrap goes to the line that refused nothing",
         {wrap_without_corn, wrap},
         {food_type::沙威玛},
         true,
         {1},
         {0},
         8},
        {"a wrap without another filling than the one refused",
         {wrap_without_corn},
         {food_type::沙威玛, {creat_Item::豌豆}, true},
         true,
         {0},
         {0},
         6},
        {"garlic", {wrap, {food_type::大蒜}}, {food_type::大蒜}, true, {1}, {1}, 6},
        {"a sun-shroom, the first of two", {{food_type::阳光菇}, {food_type::阳光菇}}, {food_type::阳光菇}, true, {0}, {0}, 4},
        {"the one drink asked for",
         {{food_type::饮料, creat_Item::Null, water_type::coffe}, {food_type::饮料}},
         {food_type::饮料},
         true,
         {1},
         {1},
         4},
        {"another drink", {{food_type::饮料}}, {food_type::饮料, {}, false, false, water_type::coffe}, false, {}, {}, 0},
        {"garlic nobody asked for", {wrap}, {food_type::大蒜}, false, {}, {}, 0},
        {"a wrap where no shawarma is asked", {{food_type::阳光菇}}, {food_type::沙威玛}, false, {}, {}, 0},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Serving closes lines in place, so both orders are written anew for each case.
        give(*customer_, c.order);
        give(*head_, c.order);
        // The same customer goes through all the cases and give() leaves Sum_cost alone, so
        // without this an earlier payment would show up in this case's price.
        customer_->Sum_cost = 0;

        EXPECT_EQ(offer(*customer_, c.item), c.taken);
        EXPECT_EQ(closed(*customer_, c.order), c.customer_serves);
        EXPECT_EQ(customer_->Sum_cost, c.customer_price);

        EXPECT_EQ(offer(*head_, c.item), c.taken);
        EXPECT_EQ(closed(*head_, c.order), c.head_serves);
    }
}

// Walks through three states in turn: no spawner at all, a spawner whose is_zombie_king is off,
// and the same spawner with it on. The head must answer anew each time, since the flag changes
// after it has started.
TEST_F(OrderTest, TheBossHeadTakesOffersOnABossDayOnly) {
    start();
    EXPECT_TRUE(customer_->takes_offers());
    EXPECT_FALSE(head_->takes_offers()) << "no spawner, no boss day";
    Zombie_Manager* spawner = nullptr;
    {
        World::ConstructionScope scope(*world_);
        spawner = &world_->create_object("spawner").add_component<Zombie_Manager>();
    }
    // The spawner is created after start() has run, so it needs its own round of pending starts.
    world_->start_pending();
    EXPECT_FALSE(head_->takes_offers());
    spawner->is_zombie_king = true;
    EXPECT_TRUE(head_->takes_offers());
}

TEST_F(OrderTest, SideKindsAreDrawnFromTodaysOnceAnOrderAndDrinksAreCoffeeOnlyWhenTodayHasIt) {
    start();
    engine::Random& random = world_->random();
    // The second value says whether coffee is on today's menu.
    const Todays_Menu today{{food_type::大蒜, food_type::饮料}, false};
    customer_->Random_list = {food_type::大蒜, food_type::饮料, food_type::阳光菇};
    std::vector<food_type> drawn;
    // The qualified name calls Order's own version, whatever the customer class declares under
    // that name. A drawn kind leaves Random_list, which is why a third draw finds nothing of
    // today's and gives NUll.
    for (int i = 0; i < 3; ++i) drawn.push_back(customer_->Order::Random_Food(random, today));
    std::vector<food_type> each_once{food_type::大蒜, food_type::饮料, food_type::NUll};
    // The order of the draws is up to the random source, so both lists are sorted before they are
    // compared.
    std::sort(drawn.begin(), drawn.end());
    std::sort(each_once.begin(), each_once.end());
    EXPECT_EQ(drawn, each_once);
    EXPECT_EQ(customer_->Random_list, std::vector<food_type>{food_type::阳光菇});

    head_->order_menu.clear();
    head_->add_lines(random, food_type::饮料, 20, today);
    // Asking for lines of NUll adds none, so the count below stays at 20.
    head_->add_lines(random, food_type::NUll, 3, today);
    ASSERT_EQ(head_->order_menu.size(), 20u);
    for (const food_Item& line : head_->order_menu) EXPECT_EQ(line.water_typ, water_type::caco);
    head_->add_lines(random, food_type::饮料, 20, Todays_Menu{{food_type::饮料}, true});
    int coffees = 0;
    for (const food_Item& line : head_->order_menu) coffees += line.water_typ == water_type::coffe;
    // The first twenty lines were just found to be caco, so a coffee counted here comes from the
    // second call. A count from 1 to 19 shows that coffee is now possible without being the only
    // drink drawn.
    EXPECT_GT(coffees, 0);
    EXPECT_LT(coffees, 20);
}

}  // namespace
