/*
 * Checks two material effects on sprites: a reveal amount driven through a controller, and a swap
 * to a frost material and back. The fixture holds one world and two shared materials; the tests
 * attach a controller to a sprite and then look at which material the renderer points at and what
 * value it carries. On an active object the reveal is ready as soon as its component is added,
 * while the frost swap takes effect only after a world step.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/kitchen/sprite_effects.h"

using engine::GameObject;
using engine::Material;
using engine::Shading;
using engine::SpriteRenderer;
using engine::World;

namespace {

constexpr const char* kRevealAmount = "_RevealAmount";

class EffectsTest : public ::testing::Test {
protected:
    SpriteRenderer& sprite_with(const char* name, Material* material) {
        auto& renderer = world.create_object(name).add_component<SpriteRenderer>();
        renderer.material = material;
        return renderer;
    }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Material reveal{"reveal", Shading::Reveal};
    Material frost{"frost", Shading::Frozen};
};

TEST_F(EffectsTest, RevealDrivesOnlyItsOwnSpritesMaterial) {
    SpriteRenderer& wrap = sprite_with("wrap", &reveal);
    SpriteRenderer& neighbour = sprite_with("neighbour", &reveal);
    auto& controller = wrap.game_object().add_component<SpriteRevealController>();
    ASSERT_TRUE(controller.material);
    EXPECT_EQ(controller.material.get(), wrap.material.get());
    // The controller drives a separate material that the renderer now uses as well, so its writes
    // cannot reach other sprites sharing the original.
    EXPECT_NE(controller.material.get(), &reveal);

    controller.revealAmount = 0.25f;
    controller.set_amout(0.5f);
    EXPECT_FLOAT_EQ(controller.material->get_float(kRevealAmount), 0.5f);
    EXPECT_FLOAT_EQ(controller.revealAmount, 0.25f);  // only a reset writes it
    // The second argument is what comes back for a value that was never set, so -1 proves the
    // shared material was left unwritten.
    EXPECT_FLOAT_EQ(reveal.get_float(kRevealAmount, -1), -1);
    EXPECT_EQ(neighbour.material.get(), &reveal);

    controller.ResetReveal();
    EXPECT_FLOAT_EQ(controller.revealAmount, 0);
    EXPECT_FLOAT_EQ(controller.material->get_float(kRevealAmount, -1), 0);
}

TEST_F(EffectsTest, RevealKeepsAMaterialTheSceneGaveIt) {
    Material chosen{"chosen", Shading::Reveal};
    GameObject& wrap = world.create_object("wrap");
    // Kept inactive while it is wired, so the controller's set-up runs with the chosen material
    // already in place instead of making its own.
    wrap.set_active(false);
    wrap.add_component<SpriteRenderer>().material = &reveal;
    auto& controller = wrap.add_component<SpriteRevealController>();
    controller.material = &chosen;
    wrap.set_active(true);
    controller.set_amout(0.75f);
    EXPECT_FLOAT_EQ(chosen.get_float(kRevealAmount), 0.75f);
    EXPECT_EQ(wrap.get_component<SpriteRenderer>()->material.get(), &reveal);
}

TEST_F(EffectsTest, ACopyOfARevealedSpriteDrivesItsOwnMaterial) {
    SpriteRenderer& wrap = sprite_with("wrap", &reveal);
    auto& original = wrap.game_object().add_component<SpriteRevealController>();
    original.set_amout(0.5f);

    // The source controller already holds a material when it is copied, so the copy must replace
    // that reference or both sprites would reveal together.
    auto& copy = world.instantiate(original);
    ASSERT_TRUE(copy.material);
    EXPECT_EQ(copy.material.get(), copy.game_object().get_component<SpriteRenderer>()->material.get());
    copy.set_amout(1);
    EXPECT_FLOAT_EQ(original.material->get_float(kRevealAmount), 0.5f);
}

TEST_F(EffectsTest, RevealWithoutAMaterialDoesNothing) {
    auto& bare = world.create_object("bare").add_component<SpriteRevealController>();
    SpriteRenderer& plain = sprite_with("plain", nullptr);
    auto& on_plain = plain.game_object().add_component<SpriteRevealController>();
    // Two ways to have no material: bare has no renderer, and plain has a renderer whose material
    // is null.
    EXPECT_FALSE(bare.material);
    EXPECT_FALSE(on_plain.material);
    bare.set_amout(0.5f);
    on_plain.ResetReveal();
    EXPECT_EQ(plain.material.get(), nullptr);
}

TEST_F(EffectsTest, FrostSwapsToTheFrostMaterialAndBackToTheStartingOne) {
    // The cast gives both list entries the type Material*, which the loop needs to deduce its
    // list.
    for (Material* starting : {&reveal, static_cast<Material*>(nullptr)}) {
        SCOPED_TRACE(starting ? starting->name() : "no material");
        SpriteRenderer& piece = sprite_with("piece", starting);
        auto& controller = piece.game_object().add_component<FrostEffectController>();
        controller.frostMaterial = &frost;
        controller.SetFrosted(true);  // not started yet: nothing to swap
        EXPECT_EQ(piece.material.get(), starting);

        // A zero-length step lets the controller start without any time passing.
        world.step(0);
        controller.SetFrosted(true);
        EXPECT_EQ(piece.material.get(), &frost);
        controller.SetFrosted(false);
        EXPECT_EQ(piece.material.get(), starting);
    }
}

}  // namespace
