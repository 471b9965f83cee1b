#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"
#include "game/input/collectable.h"
#include "game/input/counter_control.h"
#include "game/input/input_contol.h"
#include "game/input/input_manager.h"
#include "game/kitchen/shader_trigger.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

/// A coin as the sweep sees it: taken once, after which its collider leaves the counter.
class Test_Coin final : public engine::Component, public Collectable {
    ENGINE_COMPONENT(Test_Coin, engine::Component)
    int taken = 0;
    void Get_To_UI() override {
        ++taken;
        game_object().get_component<engine::Collider2D>()->set_enabled(false);
    }
    void pay_now() override {}
};

std::string point_text(const char* what, Vec3 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %.2f %.2f %.2f", what, p.x, p.y, p.z);
    return buffer;
}

/// A kitchen with a camera, the input manager and whatever controls a test adds; every event a
/// control fires is written down as "name.event".
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input_Manager::reset_for_tests();
        Counter_Control::reset_for_tests();
        world.create_object("camera").add_component<engine::Camera>();
        input = &world.create_object("input").add_component<Input_Manager>();
    }

    /// A control on the layer "equip" whose object follows its own drag, as the owners do.
    input_contol& control(const std::string& name, Vec3 at, bool can_drag, float radius = 0.5f) {
        GameObject& object = world.create_object(name);
        object.set_layer("equip");
        object.set_position(at);
        object.add_component<engine::CircleCollider2D>().radius = radius;
        auto& c = object.add_component<input_contol>();
        c.Can_Drag = can_drag;
        c.control_Down.add_listener([this, name] { events.push_back(name + ".down"); });
        c.control_Up.add_listener([this, name] { events.push_back(name + ".up"); });
        c.control_Drag.add_listener([this, name, &object](Vec3 p) {
            events.push_back(point_text((name + ".drag").c_str(), p));
            object.set_position({p.x, p.y, object.position().z});
        });
        c.control_slider.add_listener([this, name](Vec3 p) { events.push_back(point_text((name + ".slider").c_str(), p)); });
        return c;
    }

    void move(Vec2 at) { world.pointer().move_to(world.render().main_camera()->world_to_screen({at.x, at.y, 0})); }
    void frame() { world.step(1 / 90.0f); }
    void press_at(Vec2 at) {
        move(at);
        world.pointer().press();
        frame();
    }
    void move_to(Vec2 at) {
        move(at);
        frame();
    }
    void release_at(Vec2 at) {
        move(at);
        world.pointer().release();
        frame();
    }
    std::vector<std::string> take_events() { return std::exchange(events, {}); }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Input_Manager* input = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(InputTest, AnOffCentreGrabStaysUnderTheFingerUntilTheRelease) {
    input_contol& wrap = control("wrap", {1, 1, 0}, true);
    frame();

    press_at({1.25f, 0.75f});
    EXPECT_TRUE(wrap.on_Drag);
    EXPECT_EQ(wrap.drag_offset, (Vec2{-0.25f, 0.25f}));
    EXPECT_EQ(input->mouspoint, (Vec3{1.25f, 0.75f, 0}));
    // The first drag point is the object's own position: nothing jumps at the press.
    EXPECT_EQ(take_events(), (std::vector<std::string>{"wrap.drag 1.00 1.00 0.00", "wrap.slider 1.25 0.75 0.00"}));

    move_to({3, -2});
    EXPECT_EQ(take_events(), (std::vector<std::string>{"wrap.drag 2.75 -1.75 0.00", "wrap.slider 3.00 -2.00 0.00"}));
    frame();  // a finger held still keeps the stream going
    EXPECT_EQ(take_events().size(), 2u);

    // The release frame still follows the finger before the drag ends.
    release_at({3.5f, -2});
    EXPECT_EQ(take_events(), (std::vector<std::string>{"wrap.drag 3.25 -1.75 0.00", "wrap.slider 3.50 -2.00 0.00", "wrap.up"}));
    EXPECT_FALSE(wrap.on_Drag);
    frame();
    EXPECT_TRUE(take_events().empty());
    EXPECT_TRUE(world.log().contains("wrap"));
}

TEST_F(InputTest, ReleasingADragOverAButtonEndsOnlyTheDrag) {
    // The button lies in front of the dragged wrap, so it is what the pointer is over at release.
    control("wrap", {-2, 0, 1}, true);
    control("button", {2, 0, -1}, false);
    frame();

    press_at({-2, 0});
    move_to({0, 0});
    move_to({2, 0});
    take_events();
    release_at({2, 0});
    EXPECT_EQ(take_events(), (std::vector<std::string>{"wrap.drag 2.00 0.00 0.00", "wrap.slider 2.00 0.00 0.00", "wrap.up"}));
}

TEST_F(InputTest, AButtonHearsTheReleaseOnlyWhenThePointerIsOverIt) {
    control("garlic", {-2, 0, 0}, false);
    control("drinks", {2, 0, 0}, false);
    frame();

    press_at({-2, 0});
    move_to({0, 3});
    release_at({0, 3});  // slid off into empty space
    EXPECT_EQ(take_events(), (std::vector<std::string>{"garlic.down"}));

    press_at({-2, 0});
    move_to({2, 0});
    release_at({2, 0});  // slid onto another button
    EXPECT_EQ(take_events(), (std::vector<std::string>{"garlic.down", "drinks.up"}));

    // A tap within one frame presses, then releases.
    move({-2, 0});
    world.pointer().press();
    world.pointer().release();
    frame();
    EXPECT_EQ(take_events(), (std::vector<std::string>{"garlic.down", "garlic.up"}));

    // Only the layer "equip" is pressable.
    world.find("drinks")->set_layer("Default");
    press_at({2, 0});
    release_at({2, 0});
    EXPECT_TRUE(take_events().empty());
}

TEST_F(InputTest, OfTwoOverlappingControlsTheNearestIsPressed) {
    control("back", {0, 0, 0.5f}, false);
    control("front", {0.2f, 0, -0.5f}, false);
    control("middle", {-0.2f, 0, 0}, false);
    frame();
    press_at({0, 0});
    release_at({0, 0});
    EXPECT_EQ(take_events(), (std::vector<std::string>{"front.down", "front.up"}));
    EXPECT_TRUE(world.log().contains("front"));
    EXPECT_FALSE(world.log().contains("back"));
}

// A cup still filling in front of its machine cannot be dragged and answers no press: the press,
// and its release, go through to the machine behind it.
TEST_F(InputTest, AControlThatWouldDoNothingLetsThePressThrough) {
    control("machine", {0, 0, 0}, false);
    GameObject& cup = world.create_object("cup");
    cup.set_layer("equip");
    cup.set_position({0, 0, -0.4f});
    cup.add_component<engine::CircleCollider2D>().radius = 0.3f;
    auto& filling = cup.add_component<input_contol>();
    filling.control_Up.add_listener([this] { events.push_back("cup.up"); });
    frame();
    press_at({0, 0});
    release_at({0, 0});
    EXPECT_EQ(take_events(), (std::vector<std::string>{"machine.down", "machine.up"}));

    filling.start_drag();  // full: it takes the press, and its drag ends with its own release
    press_at({0, 0});
    release_at({0, 0});
    const std::vector<std::string> dragged = take_events();
    ASSERT_FALSE(dragged.empty());
    EXPECT_EQ(dragged.back(), "cup.up");
    EXPECT_EQ(std::count(dragged.begin(), dragged.end(), "machine.down"), 0);
}

TEST_F(InputTest, BlockedInputStopsPressesButNotARunningDrag) {
    control("wrap", {-2, 0, 0}, true);
    control("button", {2, 0, 0}, false);
    frame();

    input->dont_input = true;
    press_at({2, 0});
    release_at({2, 0});
    press_at({-2, 0});
    release_at({-2, 0});
    EXPECT_TRUE(take_events().empty());

    input->dont_input = false;
    press_at({-2, 0});
    input->dont_input = true;
    move_to({0, 1});
    release_at({0, 1});
    EXPECT_EQ(take_events(), (std::vector<std::string>{"wrap.drag -2.00 0.00 0.00", "wrap.slider -2.00 0.00 0.00",
                                                       "wrap.drag 0.00 1.00 0.00", "wrap.slider 0.00 1.00 0.00",
                                                       "wrap.drag 0.00 1.00 0.00", "wrap.slider 0.00 1.00 0.00", "wrap.up"}));
}

TEST_F(InputTest, AnOwnerThatStopsTheDragHearsNothingMore) {
    input_contol& wrap = control("wrap", {0, 0, 0}, true);
    frame();
    press_at({0, 0});
    take_events();
    wrap.stop_drag();
    move_to({1, 1});
    // Released over the object, which is a button now: still silent.
    release_at({0, 0});
    EXPECT_TRUE(take_events().empty());
    EXPECT_FALSE(wrap.Can_Drag);

    // Stopped from within its own drag event (a side item that freezes in the hand): at once.
    wrap.start_drag();
    wrap.control_Drag.add_listener([&wrap](Vec3) { wrap.stop_drag(); });
    press_at({0, 0});
    release_at({0, 0});
    EXPECT_EQ(take_events(), (std::vector<std::string>{"wrap.drag 0.00 0.00 0.00"}));
}

TEST_F(InputTest, TheCounterSweepCollectsEveryCoinWithinReachEveryFrame) {
    GameObject& counter = world.create_object("counter");
    counter.set_layer("equip");
    counter.set_position({0, -3, 2});
    counter.add_component<engine::BoxCollider2D>().size = {16, 2};
    auto& handle = counter.add_component<input_contol>();
    handle.Can_Drag = true;
    auto& sweep = counter.add_component<Counter_Control>();
    handle.control_slider.bind<&Counter_Control::get_input_point>(sweep);
    handle.control_Up.bind<&Counter_Control::End_input>(sweep);
    auto coin = [this](Vec2 at) -> Test_Coin& {
        GameObject& object = world.create_object("coin");
        object.set_layer("coin");
        object.set_position({at.x, at.y, 0});
        object.add_component<engine::CircleCollider2D>().radius = 0.1f;
        return object.add_component<Test_Coin>();
    };
    Test_Coin& near = coin({0.5f, -3});  // touches the finger's reach
    Test_Coin& far = coin({2.0f, -3});
    frame();

    press_at({0, -3});
    EXPECT_TRUE(sweep.is_input);
    EXPECT_EQ(sweep.input_value, (Vec3{0, -3, 0}));
    EXPECT_EQ(near.taken, 1);
    EXPECT_EQ(far.taken, 0);

    move_to({1.5f, -3.25f});
    EXPECT_EQ(far.taken, 1);
    EXPECT_EQ(sweep.input_value, (Vec3{1.5f, -3.25f, 0}));

    // A coin landing under a finger held still is taken on the next frame.
    Test_Coin& late = coin({1.5f, -3});
    frame();
    EXPECT_EQ(late.taken, 1);

    release_at({1.5f, -3.25f});
    EXPECT_FALSE(sweep.is_input);
    EXPECT_EQ(near.taken + far.taken + late.taken, 3);
}

TEST_F(InputTest, TheSlotHighlightShowsWhileAWrapIsOverIt) {
    GameObject& place = world.create_object("place");
    auto& area = place.add_component<engine::CircleCollider2D>();
    area.radius = 0.5f;
    area.is_trigger = true;
    GameObject& glow = world.create_object("glow", &place);
    glow.set_active(false);
    place.add_component<shader_trigger>().highlight = glow;

    GameObject& wrap = world.create_object("wrap");
    wrap.set_layer("shawe");
    wrap.set_position({5, 0, 0});
    wrap.add_component<engine::CircleCollider2D>().radius = 0.3f;
    GameObject& plate = world.create_object("plate");
    plate.set_position({5, 0, 0});
    plate.add_component<engine::CircleCollider2D>().radius = 0.3f;
    frame();

    plate.set_position({0, 0, 0});  // not a wrap: ignored
    frame();
    EXPECT_FALSE(glow.active_self());
    for (int pass = 0; pass < 2; ++pass) {
        wrap.set_position({0, 0, 0});
        frame();
        EXPECT_TRUE(glow.active_self()) << pass;
        wrap.set_position({5, 0, 0});
        frame();
        EXPECT_FALSE(glow.active_self()) << pass;
    }
    std::vector<std::string> lines;
    for (const auto& line : world.log().lines())
        if (line.text == "enter" || line.text == "exite") lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"enter", "exite", "enter", "exite"}));
}
