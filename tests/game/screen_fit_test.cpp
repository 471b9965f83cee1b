#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/day/game_manager.h"
#include "game/day/target_screen.h"
#include "game/day/ui_repoint.h"
#include "game/spawn/spawn_manager.h"

using engine::Rect;

namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override { Game_Manager::reset_for_tests(); }

    /// The camera's object as a scene builds it, started on a screen of the given size.
    void start_on(int width, int height) {
        world.screen() = {width, height};
        engine::GameObject& object = world.create_object("Main Camera");
        camera = &object.add_component<engine::Camera>();
        camera->viewport = kUnfitted;
        fitter = &object.add_component<Target_screen>();
        world.step(1 / 90.0f);
    }

    void expect_viewport(Rect expected) {
        EXPECT_NEAR(camera->viewport.x, expected.x, 1e-4f);
        EXPECT_NEAR(camera->viewport.y, expected.y, 1e-4f);
        EXPECT_NEAR(camera->viewport.w, expected.w, 1e-4f);
        EXPECT_NEAR(camera->viewport.h, expected.h, 1e-4f);
    }

    /// Not the engine's default, so that "left unchanged" is seen as such.
    static constexpr Rect kUnfitted{0.25f, 0.25f, 0.5f, 0.5f};

    engine::World world{engine::World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    engine::Camera* camera = nullptr;
    Target_screen* fitter = nullptr;
};

}  // namespace

TEST_F(ScreenFitTest, StartFitsTheViewportToTheDesignShape) {
    struct Case {
        int width, height;
        Rect viewport;
    };
    const Case cases[] = {
        {2340, 1080, {0.0897f, 0, 0.8205f, 1}},  // wider: bars left and right
        {1024, 768, {0, 0.125f, 1, 0.75f}},      // taller: bars above and below
        {1920, 1080, {0, 0, 1, 1}},              // exactly 16:9: the whole screen
        {1280, 0, kUnfitted},                    // a minimised window reports no height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        start_on(c.width, c.height);
        EXPECT_EQ(fitter->camera.get(), camera);
        EXPECT_EQ(fitter->screenW, c.width);
        EXPECT_EQ(fitter->screenH, c.height);
        expect_viewport(c.viewport);
        world.destroy(camera->game_object());
    }
}

TEST_F(ScreenFitTest, AResizeRefitsOnTheNextFrame) {
    start_on(1920, 1080);
    world.screen() = {1024, 768};
    expect_viewport({0, 0, 1, 1});
    world.step(1 / 90.0f);
    expect_viewport({0, 0.125f, 1, 0.75f});
    EXPECT_EQ(fitter->screenW, 1024);
    EXPECT_EQ(fitter->screenH, 768);

    world.screen() = {1080, 2340};  // the phone turned to portrait
    world.step(1 / 90.0f);
    expect_viewport({0, (1 - 1080.0f / 2340 / 1.7777778f) / 2, 1, 1080.0f / 2340 / 1.7777778f});

    // A frame without a change leaves a viewport set by someone else alone.
    camera->viewport = kUnfitted;
    world.step(1 / 90.0f);
    expect_viewport(kUnfitted);
}

// What a player sees through any run of window sizes: after each size change (the window's size
// event puts the new size in the world's screen), the whole 16:9 picture as large as the window
// allows, centred, whatever the sizes before it, and the screen canvas (the HUD, the panels) laid
// over exactly that picture.
TEST_F(ScreenFitTest, EverySizeChangeShowsTheWholePictureAsLargeAsFits) {
    struct Size {
        int width, height;
    };
    struct Case {
        const char* what;
        std::vector<Size> sizes;
    };
    const Case cases[] = {
        {"a window dragged through every shape", {{800, 600}, {960, 540}, {1200, 400}, {1152, 648}}},
        {"F11 from a tall window and back", {{1024, 768}, {1280, 720}, {1024, 768}, {1280, 720}}},
        {"from a wide window to 16:9", {{2340, 1080}, {1920, 1080}}},
        {"16:9 to 16:9", {{1280, 720}, {960, 540}, {1920, 1080}}},
        {"a phone turned to portrait and back", {{2340, 1080}, {1080, 2340}, {2340, 1080}}},
        {"minimised (no size) in between", {{800, 600}, {1280, 0}, {1280, 720}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_on(c.sizes.front().width, c.sizes.front().height);
        engine::GameObject& canvas_object = world.create_object("HUD");
        auto& canvas = canvas_object.add_component<engine::ui::Canvas>();
        world.step(1 / 90.0f);
        for (const Size& size : c.sizes) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
            world.screen() = {size.width, size.height};
            world.step(1 / 90.0f);
            if (size.height <= 0) continue;  // nothing is drawn; the fit waits for a real size
            const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            const float fit_w = std::min(w, h * 16 / 9), fit_h = std::min(h, w * 9 / 16);
            const Rect drawn = camera->pixel_rect();
            EXPECT_NEAR(drawn.w, fit_w, 0.5f);
            EXPECT_NEAR(drawn.h, fit_h, 0.5f);
            EXPECT_NEAR(drawn.x, (w - fit_w) / 2, 0.5f);
            EXPECT_NEAR(drawn.y, (h - fit_h) / 2, 0.5f);

            // The canvas's reference corners land on the picture's corners.
            const engine::Vec3 origin = canvas_object.position();
            const float units = canvas_object.local_scale().x;
            const engine::Vec2 bottom_left = camera->world_to_screen(origin);
            const engine::Vec2 top_right = camera->world_to_screen(
                origin + engine::Vec3{canvas.reference_size.x * units, canvas.reference_size.y * units, 0});
            EXPECT_NEAR(bottom_left.x, drawn.x, 0.5f);
            EXPECT_NEAR(bottom_left.y, drawn.y + drawn.h, 0.5f);
            EXPECT_NEAR(top_right.x, drawn.x + drawn.w, 0.5f);
            EXPECT_NEAR(top_right.y, drawn.y, 0.5f);
        }
        world.destroy(canvas_object);
        world.destroy(camera->game_object());
        world.step(1 / 90.0f);
    }
}

// Coins fly to the takings text where it shows: its world position under the screen canvas, which
// has laid itself over the camera's view (the fitted viewport does not move it).
TEST_F(ScreenFitTest, CoinsReturnToTheTakingsTextInTheWorld) {
    engine::GameObject* coin_object = nullptr;
    Game_Manager* manager = nullptr;
    Spawn_Manager* spawner = nullptr;
    {
        engine::World::ConstructionScope scope(world);
        world.screen() = {2340, 1080};
        engine::GameObject& eye = world.create_object("Main Camera");
        eye.set_position({3, -2, -10});
        eye.add_component<engine::Camera>();
        eye.add_component<Target_screen>();
        engine::GameObject& canvas = world.create_object("Canvas");
        canvas.add_component<engine::ui::Canvas>();
        coin_object = &world.create_object("coin_text", &canvas);
        coin_object->set_local_position({1700, 1000, 0});
        manager = &world.create_object("Game_Manager").add_component<Game_Manager>();
        manager->is_test = true;
        spawner = &world.create_object("Spawn_Manager").add_component<Spawn_Manager>();
        manager->coin_text = &coin_object->add_component<engine::ui::Text>();
        world.create_object("UI_Repoint").add_component<UI_Repoint>();
    }
    world.step(1 / 90.0f);

    const float units_per_pixel = 2 * 5.0f / 1080;  // the camera's default half height is 5
    const engine::Vec3 expected{3 + (1700 - 960) * units_per_pixel, -2 + (1000 - 540) * units_per_pixel, 0};
    EXPECT_NEAR(spawner->coin_return_point.x, expected.x, 1e-4f);
    EXPECT_NEAR(spawner->coin_return_point.y, expected.y, 1e-4f);
    EXPECT_NEAR(spawner->coin_return_point.x, coin_object->position().x, 1e-5f);
    EXPECT_NEAR(spawner->coin_return_point.y, coin_object->position().y, 1e-5f);
}
