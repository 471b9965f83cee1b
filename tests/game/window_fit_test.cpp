// The kitchen in a real window on an X server, resized through shapes that need bars and shapes
// that do not (and F11 to a 16:9 display): after each, what the server shows is the whole 16:9
// picture as large as the window allows, centred, with black bars only where the window is not
// 16:9. Runs on an Xvfb server of its own (window.keeps_the_picture_fitted, which sets
// UNDEAD_WRAPS_BARE_X11); elsewhere it is skipped. Each size's frame is left beside the test as
// window_fit_<width>x<height>.png, to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/game_content.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

// Last: Xlib's macros (None, Success, ...), which SDL_syswm.h brings too, would clash with names
// in the headers above.
#if ENGINE_HAS_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

#if ENGINE_HAS_X11

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 one past the last column and row
};

/// What the X server holds in the window: the box of every pixel that is not the bars' black,
/// and the frame kept as a PNG file.
Box drawn_box(SDL_Window* window, Size size, const std::string& png) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(size.w), static_cast<unsigned>(size.h),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    Box box{size.w, size.h, 0, 0};
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
            }
    if (image->bits_per_pixel == 32) {
        SDL_Surface* frame =
            SDL_CreateRGBSurfaceWithFormatFrom(image->data, size.w, size.h, 32, image->bytes_per_line, SDL_PIXELFORMAT_XRGB8888);
        if (frame) IMG_SavePNG(frame, png.c_str());
        SDL_FreeSurface(frame);
    }
    XDestroyImage(image);
    return box;
}

/// Polls for up to two seconds, until the world draws for a screen of `want`'s size.
Size settle(engine::Window& window, engine::World& world, Size want) {
    for (int i = 0; i < 100 && !(Size{world.screen().width, world.screen().height} == want); ++i) {
        window.poll(world);
        SDL_Delay(20);
    }
    return {world.screen().width, world.screen().height};
}

void press_f11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
}

TEST(WindowFit, EverySizeDrawsTheWholePictureAsLargeAsFits) {
    if (!std::getenv("UNDEAD_WRAPS_BARE_X11"))
        GTEST_SKIP() << "runs on an Xvfb server of its own (window.keeps_the_picture_fitted)";
    test_support::reset_game_singletons();
    TempFolder data("window_fit");
    engine::World world{
        engine::World::Options{.seed = 1, .data_dir = data.path().string(), .echo_log = false, .asset_dir = test_paths::assets}};
    content::install(world);
    engine::Window::Options options;
    options.width = 800;
    options.height = 600;
    auto window = engine::Window::open(options, world.log());
    ASSERT_TRUE(window);
    window->poll(world);
    ASSERT_TRUE(world.load_scene_now("game_play"));
    // The camera's own colour is the bars' black: another shows the whole viewport drawn, also
    // where the kitchen's art might leave it bare.
    world.render().main_camera()->background = engine::Color::hex(0x203040);

    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    const Size sizes[] = {{800, 600}, {960, 540}, {1200, 400}, {1152, 648}, {display.w, display.h}};
    for (const Size& size : sizes) {
        const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(name);
        if (size.w == display.w && size.h == display.h)
            press_f11();
        else
            SDL_SetWindowSize(window->sdl_window(), size.w, size.h);
        ASSERT_EQ(settle(*window, world, size), size);
        world.step(1 / 90.0f);
        world.render().render(window->backend());

        const int fit_w = std::min(size.w, size.h * 16 / 9), fit_h = std::min(size.h, size.w * 9 / 16);
        const int x0 = (size.w - fit_w) / 2, y0 = (size.h - fit_h) / 2;
        const Box box = drawn_box(window->sdl_window(), size, "window_fit_" + name + ".png");
        EXPECT_NEAR(box.x0, x0, 1);
        EXPECT_NEAR(box.y0, y0, 1);
        EXPECT_NEAR(box.x1, x0 + fit_w, 1);
        EXPECT_NEAR(box.y1, y0 + fit_h, 1);
    }
}

#endif

}  // namespace
