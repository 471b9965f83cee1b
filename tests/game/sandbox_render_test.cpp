// The sandbox scene drawn headless with the software renderer, checked at known pixels: sorting,
// mirroring, tint and the frozen look, and the black bars on screens that are not 16:9.
#include <gtest/gtest.h>

#include "content/game_content.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/world/world.h"
#include "support/game_fixture.h"
#include "support/test_paths.h"

using namespace engine;

namespace {

class SandboxPicture : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_game_singletons(); }

    /// The sandbox on a screen of this size, two frames in (the camera fits itself on the way).
    void show(int width, int height) {
        world.screen() = {width, height};
        content::install(world);
        world.load_scene_now("sandbox");
        world.step(1 / 90.0f);
        world.step(1 / 90.0f);
        backend.begin_frame(width, height, {});
        world.render().render(backend);
    }

    Pixel at(Vec3 world_point) {
        Vec2 s = world.render().main_camera()->world_to_screen(world_point);
        return backend.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Vec3 where(const char* name) const { return world.find(name)->position(); }

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false, .asset_dir = test_paths::assets}};
    SoftwareBackend backend;
};

bool black(Pixel p) { return p.r == 0 && p.g == 0 && p.b == 0; }

}  // namespace

TEST_F(SandboxPicture, SortingMirroringTintAndFrostShowWhereTheyShould) {
    show(1280, 720);
    // The three coins overlap; the one with the highest sorting order is in front although it
    // is the nearest: at the overlap the front coin's rim, not the middle coin's face, shows.
    Vec3 last = where("SortedCoin2");
    Pixel front = at(last);
    EXPECT_GT(front.r, 150);
    EXPECT_GT(front.g, 110);
    EXPECT_LT(front.b, 110);

    // The mirrored cook is the plain one turned about its pivot.
    Vec3 plain = where("Cook"), mirrored = where("CookFlipped");
    for (float dx : {-0.3f, 0.25f}) {
        SCOPED_TRACE(dx);
        Pixel a = at(plain + Vec3{dx, 0.8f, 0});
        Pixel b = at(mirrored + Vec3{-dx, 0.8f, 0});
        EXPECT_NEAR(a.r, b.r, 24);
        EXPECT_NEAR(a.g, b.g, 24);
        EXPECT_NEAR(a.b, b.b, 24);
    }

    // The frozen garlic container is bluer than its plain twin at the same spot.
    Pixel warm = at(where("Garlic")), cold = at(where("FrozenGarlic"));
    EXPECT_GT(cold.b - cold.r, warm.b - warm.r + 40);

    // The tinted wrap is redder than green.
    Pixel tinted = at(where("TintedWrap"));
    EXPECT_GT(tinted.r, tinted.g + 30);
}

TEST_F(SandboxPicture, ScreensOfOtherShapesGetBlackBars) {
    struct Case {
        int width, height;
        int x, y;  // a pixel that falls in a bar
        int inside_x, inside_y;
    };
    for (Case c : {Case{1024, 768, 512, 20, 512, 384}, Case{2520, 1080, 40, 540, 1260, 540}}) {
        SCOPED_TRACE(c.width);
        show(c.width, c.height);
        EXPECT_TRUE(black(backend.pixel(c.x, c.y)));
        EXPECT_FALSE(black(backend.pixel(c.inside_x, c.inside_y)));
    }
}
