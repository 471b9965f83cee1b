#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera& camera(const char* name, Vec3 position = {}) {
        GameObject& o = world.create_object(name);
        o.set_position(position);
        return o.add_component<Camera>();
    }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
};

void expect_near(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// Screens whose shape is not 16:9, with the viewport the fitting gives them, and a camera away
// from the origin.
TEST_F(CameraTest, ScreenAndWorldRoundTripThroughAViewport) {
    struct Case {
        int width, height;
        Rect viewport;
        Rect pixels;  // the viewport in screen pixels, top-left origin
    };
    const Case cases[] = {
        {1024, 768, {0, 0.125f, 1, 0.75f}, {0, 96, 1024, 576}},
        {2520, 1080, {300.0f / 2520, 0, 1920.0f / 2520, 1}, {300, 0, 1920, 1080}},
        {1280, 720, {0, 0, 0.5f, 0.5f}, {0, 360, 640, 360}},  // a quarter of the screen, bottom left
    };
    Camera& cam = camera("cam", {1, 2, -10});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        world.screen() = {c.width, c.height};
        cam.viewport = c.viewport;
        const Rect px = cam.pixel_rect();
        EXPECT_NEAR(px.x, c.pixels.x, 1e-2f);
        EXPECT_NEAR(px.y, c.pixels.y, 1e-2f);
        EXPECT_NEAR(px.w, c.pixels.w, 1e-2f);
        EXPECT_NEAR(px.h, c.pixels.h, 1e-2f);

        const Rect seen = cam.world_rect();
        EXPECT_NEAR(seen.h, 10, 1e-4f);
        EXPECT_NEAR(seen.w, 10 * c.pixels.w / c.pixels.h, 1e-3f);
        EXPECT_NEAR(seen.x + seen.w / 2, 1, 1e-4f);

        // The camera's position is the viewport's centre; the world's top-left corner its corner.
        expect_near(cam.world_to_screen({1, 2, 0}), {px.x + px.w / 2, px.y + px.h / 2});
        expect_near(cam.world_to_screen({seen.x, seen.y + seen.h, 0}), {px.x, px.y});
        for (Vec2 p : {Vec2{0, 0}, Vec2{-7.5f, 4.25f}, Vec2{3.3f, -1.9f}}) {
            const Vec3 back = cam.screen_to_world(cam.world_to_screen(Vec3(p, 3)));
            expect_near(back.xy(), p);
            EXPECT_EQ(back.z, 0);
        }
        // Screen y runs down: a point lower on the screen is lower in the world.
        EXPECT_LT(cam.screen_to_world({px.x + 10, px.y + px.h - 1}).y, cam.screen_to_world({px.x + 10, px.y + 1}).y);
    }
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    Camera& first = camera("first");
    Camera& tagged = camera("tagged");
    RenderSystem& render = world.render();
    EXPECT_EQ(render.main_camera(), &first);
    tagged.game_object().set_tag("MainCamera");
    EXPECT_EQ(render.main_camera(), &tagged);
    tagged.set_enabled(false);
    EXPECT_EQ(render.main_camera(), &first);
    first.game_object().set_active(false);
    EXPECT_EQ(render.main_camera(), nullptr);
    tagged.set_enabled(true);
    EXPECT_EQ(render.main_camera(), &tagged);
    world.destroy(tagged.game_object());
    world.step(0);
    EXPECT_EQ(render.main_camera(), nullptr);
}

}  // namespace
