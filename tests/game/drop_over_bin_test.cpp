// What the player drags draws over the kitchen while dragged, and the bin refuses whatever is let
// go over its body (only burnt shawarmas go in, by themselves): it shakes, and counts.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/input/drag_lift.h"
#include "game/input/input_contol.h"
#include "game/kitchen/trash_bin.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

constexpr float kFrame = 1.0f / 90;

/// A bin at the origin, its body 1 x 1.4 around (0, -0.4), and a draggable wrap with two
/// sprites (its look at order 20 and a badge at 21) and a press area 1.3 wide.
class DropOverBinTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        World::ConstructionScope scope(world);
        GameObject& b = world.create_object("bin");
        bin = &b.add_component<Trash_Bin>();
        bin->shake_seconds = 0.4f;
        bin->shake_strength = {0.12f, 0.03f, 0};
        auto& area = b.add_component<engine::BoxCollider2D>();
        area.size = {1, 1.4f};
        area.offset = {0, -0.4f};
        area.is_trigger = true;
        bin->look = &world.create_object("look", &b);

        wrap = &world.create_object("wrap");
        wrap->set_position({5, 0, 0});
        wrap->add_component<engine::BoxCollider2D>().size = {1.3f, 0.6f};
        handle = &wrap->add_component<input_contol>();
        handle->Can_Drag = true;
        look = &wrap->add_component<engine::SpriteRenderer>();
        look->sorting_order = 20;
        badge = &world.create_object("badge", wrap).add_component<engine::SpriteRenderer>();
        badge->sorting_order = 21;
        auto& lift = wrap->add_component<Drag_Lift>();
        lift.handle = handle;
        lift.lifted_order = 48;
    }

    /// Dragged to `to` and held there a few frames, as the drag step would carry it.
    void drag_to(Vec3 to) {
        handle->on_Drag = true;
        world.pointer().press();
        wrap->set_position(to);
        for (int i = 0; i < 3; ++i) world.step(kFrame);
    }
    /// The drag ends: by the finger leaving the screen, or silently (frozen where it is).
    void let_go(bool by_the_finger) {
        handle->on_Drag = false;
        if (by_the_finger) world.pointer().release();
        world.step(kFrame);
    }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Trash_Bin* bin = nullptr;
    GameObject* wrap = nullptr;
    input_contol* handle = nullptr;
    engine::SpriteRenderer* look = nullptr;
    engine::SpriteRenderer* badge = nullptr;
};

}  // namespace

TEST_F(DropOverBinTest, ADraggedItemDrawsOverTheKitchenUntilItIsLetGo) {
    drag_to({5, 1, 0});
    EXPECT_EQ(look->sorting_order, 48);
    EXPECT_EQ(badge->sorting_order, 49);  // still over the look
    let_go(true);
    EXPECT_EQ(look->sorting_order, 20);
    EXPECT_EQ(badge->sorting_order, 21);

    // Put back in its pool mid-drag, it keeps its own orders for its next use.
    drag_to({5, 1, 0});
    wrap->set_active(false);
    EXPECT_EQ(look->sorting_order, 20);
    EXPECT_EQ(badge->sorting_order, 21);
}

TEST_F(DropOverBinTest, TheBinRefusesWhatIsLetGoOverItsBody) {
    struct Case {
        const char* name;
        Vec3 let_go_at;
        bool by_the_finger;
        int refused;
    };
    const Case cases[] = {
        {"over its body", {0.1f, -0.5f, 0}, true, 1},
        {"beside it, the press area just touching", {1.1f, -0.5f, 0}, true, 0},
        {"the drag stopped by frost, no finger let go", {0.1f, -0.5f, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bin->refused = 0;
        wrap->set_position({5, 0, 0});
        world.step(kFrame);
        drag_to(c.let_go_at);
        EXPECT_EQ(bin->refused, 0);
        let_go(c.by_the_finger);
        EXPECT_EQ(bin->refused, c.refused);
        world.pointer().release();
        world.step(kFrame);
    }
    // The refusal shakes the bin's art, which comes back to rest.
    bin->refuse();
    bool shaken = false;
    for (int i = 0; i < 20; ++i) {
        world.step(kFrame);
        shaken = shaken || bin->look->local_position() != Vec3{};
    }
    EXPECT_TRUE(shaken);
    for (int i = 0; i < 40; ++i) world.step(kFrame);
    EXPECT_EQ(bin->look->local_position(), Vec3{});

    // Something falling in without being dragged (a burnt shawarma's jump) is no refusal.
    bin->refused = 0;
    wrap->set_position({0, -0.4f, 0});
    for (int i = 0; i < 3; ++i) world.step(kFrame);
    EXPECT_EQ(bin->refused, 0);
}
