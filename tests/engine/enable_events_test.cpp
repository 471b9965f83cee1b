/*
 * Checks that a component fires one event when it becomes active in the scene and another when it
 * stops, whether the cause is its own enabled flag, its object, a parent or destruction. Both
 * tests bind the events of a child object to a Panel on the root, which records what it hears in
 * order. Reading that record also empties it, so an expectation covers just the steps since the
 * last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/enable_events.h"
#include "engine/world/world.h"

using namespace engine;

namespace {

class Panel : public Component {
    ENGINE_COMPONENT(Panel, Component)
    std::vector<std::string> heard;
    void shown() { heard.push_back("shown"); }
    void hidden() { heard.push_back("hidden"); }
};

class EnableEventsTest : public ::testing::Test {
protected:
    /// A panel under `root` whose events are bound to a listener on `root`, as a scene wires them.
    ui::EnableEvents& build(GameObject& root) {
        // The scope holds back waking until build returns: the component is added before its
        // events are bound, yet the tests still hear the first "shown".
        World::ConstructionScope scope(world);
        Panel& panel = root.add_component<Panel>();
        GameObject& object = world.create_object("panel", &root);
        auto& events = object.add_component<ui::EnableEvents>();
        events.on_enabled.bind<&Panel::shown>(panel);
        events.on_disabled.bind<&Panel::hidden>(panel);
        return events;
    }

    std::vector<std::string> heard_since_last(GameObject& root) { return std::exchange(root.get_component<Panel>()->heard, {}); }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
};

using Heard = std::vector<std::string>;

TEST_F(EnableEventsTest, FiresAsTheObjectOrItsParentIsShownAndHidden) {
    GameObject& menu = world.create_object("menu");
    ui::EnableEvents& events = build(menu);
    GameObject& panel = events.game_object();
    EXPECT_EQ(heard_since_last(menu), Heard{"shown"});  // woken by the scene

    panel.set_active(false);
    EXPECT_EQ(heard_since_last(menu), Heard{"hidden"});
    panel.set_active(true);
    EXPECT_EQ(heard_since_last(menu), Heard{"shown"});

    GameObject& parent = world.create_object("holder");
    panel.set_parent(&parent);
    parent.set_active(false);
    EXPECT_EQ(heard_since_last(menu), Heard{"hidden"});
    // Hidden already: its own flag changes nothing until the parent shows again.
    panel.set_active(false);
    parent.set_active(true);
    EXPECT_TRUE(heard_since_last(menu).empty());
    panel.set_active(true);
    EXPECT_EQ(heard_since_last(menu), Heard{"shown"});

    events.set_enabled(false);
    EXPECT_EQ(heard_since_last(menu), Heard{"hidden"});
    events.set_enabled(true);
    world.destroy(panel);
    world.step(1 / 90.f);
    // The "shown" from enabling was not read by itself; it is heard here, ahead of the "hidden"
    // that destroying the panel brings.
    EXPECT_EQ(heard_since_last(menu), (Heard{"shown", "hidden"}));
}

TEST_F(EnableEventsTest, ACopyCallsItsOwnListener) {
    GameObject& original = world.create_template("menu");
    build(original);
    GameObject& copy = world.instantiate(original);
    EXPECT_EQ(heard_since_last(copy), Heard{"shown"});
    copy.child(0)->set_active(false);
    EXPECT_EQ(heard_since_last(copy), Heard{"hidden"});
    // Neither the copy's waking nor its hiding reached the template's Panel, so the copied
    // bindings point at the copy's own.
    EXPECT_TRUE(heard_since_last(original).empty());
}

}  // namespace
