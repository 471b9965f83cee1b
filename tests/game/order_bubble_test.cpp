// The order bubble fitted to its lines: rows of cells inside a body that grows up and to the
// right from its lower-left corner, empty rows taking no room, the patience bar on its top edge.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/customers/order_bubble.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

// A bubble built in code: four containers of two icons each, laid out as two rows of two
// containers. A test chooses how many icons show, calls arrange and reads the sizes and positions
// it leaves.
class OrderBubbleTest : public ::testing::Test {
protected:
    OrderBubbleTest() {
        test_support::reset_game_singletons();
        GameObject& o = world.create_template("Bubble");
        bubble = &o.add_component<Order_Bubble>();
        auto& body = world.create_object("Body", &o).add_component<engine::ui::Image>();
        // With the pivot in the lower-left corner, the body's position is that corner, and a new
        // size moves only the right and top edges.
        body.pivot = {0, 0};
        body.game_object().set_local_position({-40, 20, 0});
        bubble->body = engine::Ref<engine::ui::Image>(body);
        for (const char* name : {"Shawarmas", "Drinks", "Garlic", "Sunshrooms"}) {
            GameObject& container = world.create_object(name, &o);
            for (int i = 0; i < 2; ++i) world.create_object(std::string(name) + std::to_string(i), &container).set_active(false);
        }
        // Rows run from top to bottom, the containers in a row from left to right.
        bubble->rows = {{{container("Shawarmas"), container("Drinks")}}, {{container("Garlic"), container("Sunshrooms")}}};
        bubble->bar = engine::Ref<GameObject>(world.create_object("Bar", &o));
        bubble->cell = {70, 60};
        // The padding counts on both sides: one cell makes a body 70 + 2 * 10 = 90 wide and 60 + 2
        // * 20 = 100 high.
        bubble->padding = {10, 20};
    }

    engine::Ref<GameObject> container(const char* name) const {
        return engine::Ref<GameObject>(bubble->game_object().find_child(name));
    }
    // Shows the first `icons` of the two and hides the rest; 0 empties the container.
    void show(const char* name, int icons) {
        GameObject* c = container(name).get();
        for (int i = 0; i < 2; ++i) c->children()[static_cast<std::size_t>(i)]->set_active(i < icons);
    }
    // The icon's place relative to the bubble. The container's and the icon's offsets are added,
    // so a test doesn't depend on how arrange divides the distance between them.
    Vec2 at(const char* name, int icon) const {
        const GameObject* c = container(name).get();
        const engine::Vec3 p = c->local_position() + c->children()[static_cast<std::size_t>(icon)]->local_position();
        return {p.x, p.y};
    }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Order_Bubble* bubble = nullptr;
};

}  // namespace

TEST_F(OrderBubbleTest, BodyFitsTheRowsThatHaveIconsAndTheBarSitsOnItsTop) {
    struct Case {
        const char* name;
        int shawarmas, drinks, garlic, sunshrooms;
        Vec2 size;
    };
    // The widest row sets the width: four cells give 4 * 70 + 20 = 300, three give 230. Each row
    // in use adds 60 to the height, so two give 2 * 60 + 40 = 160.
    const Case cases[] = {
        {"order not made yet: one cell", 0, 0, 0, 0, {90, 100}},
        {"one shawarma", 1, 0, 0, 0, {90, 100}},
        {"two shawarmas and two drinks", 2, 2, 0, 0, {300, 100}},
        {"a shawarma and a sun-shroom: two rows", 1, 0, 0, 1, {90, 160}},
        {"the second row wider", 1, 0, 2, 1, {230, 160}},
    };
    // One bubble serves all cases, so arrange must also shrink it: from 300 wide back to 90 after
    // the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show("Shawarmas", c.shawarmas);
        show("Drinks", c.drinks);
        show("Garlic", c.garlic);
        show("Sunshrooms", c.sunshrooms);
        bubble->arrange();
        EXPECT_EQ(bubble->body->size, c.size);
        EXPECT_EQ(bubble->body->game_object().local_position(), (engine::Vec3{-40, 20, 0}));  // the corner stays by the tail
        // The middle of the top edge: a body of 300 x 100 puts the bar at x = 110, y = 120.
        EXPECT_EQ(bubble->bar->local_position(), (engine::Vec3{-40 + c.size.x / 2, 20 + c.size.y, 0}));
    }
    // The last case: a shawarma centred on the top row, garlic then the sun-shroom below it.
    EXPECT_EQ(at("Shawarmas", 0), (Vec2{-40 + 115, 20 + 160 - 20 - 30}));
    // Three cells fill the row, with centres at 35, 105 and 175 past the padding.
    EXPECT_EQ(at("Garlic", 0), (Vec2{-40 + 10 + 35, 20 + 20 + 30}));
    EXPECT_EQ(at("Garlic", 1), (Vec2{-40 + 10 + 105, 70}));
    // First in its own container but third in the row: cells are counted across containers.
    EXPECT_EQ(at("Sunshrooms", 0), (Vec2{-40 + 10 + 175, 70}));
    // Drinks alone on the top row (a customer whose shawarma line was handed back) stay centred.
    show("Shawarmas", 0);
    show("Drinks", 1);
    show("Garlic", 0);
    show("Sunshrooms", 0);
    bubble->arrange();
    // The body is one cell again, 90 x 100, and the empty container before the drinks takes no
    // place, so the icon sits at its centre.
    EXPECT_EQ(at("Drinks", 0), (Vec2{-40 + 45, 20 + 50}));
}

TEST_F(OrderBubbleTest, ACopyLaysOutItsOwnRows) {
    // The references, those nested in the rows included, must lead to the copy's own children;
    // otherwise laying out the copy would move the original's icons.
    Order_Bubble& copy = world.instantiate(*bubble);
    ASSERT_EQ(copy.rows.size(), 2u);
    EXPECT_EQ(copy.rows[1].containers[1].get(), copy.game_object().find_child("Sunshrooms"));
    EXPECT_EQ(copy.bar.get(), copy.game_object().find_child("Bar"));
    EXPECT_EQ(&copy.body->game_object(), copy.game_object().find_child("Body"));
}
