// The window on an X server with no window manager and no GPU: drawn by the engine's own
// rasteriser (window.drawn_without_a_gpu), and F11 must fill the display at once and come back
// whole (window.fullscreen_on_bare_x11). Each of those tests starts an Xvfb server of its own
// (xvfb-run) and sets UNDEAD_WRAPS_BARE_X11; elsewhere these are skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/bare_x11.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

// Last: Xlib's macros (None, Success, ...), which SDL_syswm.h brings too, would clash with names
// in the headers above.
#if ENGINE_HAS_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace engine {
namespace {

#if ENGINE_HAS_X11

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

/// The size the X server gives the window, whatever SDL believes.
Size x_window_size(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XSync(info.info.x11.display, False);
    XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth);
    return {static_cast<int>(w), static_cast<int>(h)};
}

void press_f11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
}

/// Polls for up to a second, until the screen the world draws for has `want`'s size.
Size settle(Window& window, World& world, Size want) {
    for (int i = 0; i < 50 && !(Size{world.screen().width, world.screen().height} == want); ++i) {
        window.poll(world);
        SDL_Delay(20);
    }
    return {world.screen().width, world.screen().height};
}

/// The colour the X server holds at the window's pixel (x, y), as 0xRRGGBB.
unsigned long x_pixel(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    XSync(info.info.x11.display, False);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

bool mapped_into_this_process(const char* library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(library) != std::string::npos) return true;
    return false;
}

/// The log, for a window that did not open.
std::string log_of(World& world) {
    std::string text;
    for (const auto& line : world.log().lines()) text += line.text + "\n";
    return text;
}

// Run in a process of its own (window.drawn_without_a_gpu): once GL is loaded it stays loaded.
TEST(BareX11, WhereGlCanOnlyBeSoftwareTheWindowDrawsWithTheEnginesOwnRasteriser) {
    if (!std::getenv("UNDEAD_WRAPS_BARE_X11")) GTEST_SKIP() << "runs on an Xvfb server of its own (window.drawn_without_a_gpu)";
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);  // what Mesa is told on a machine without a GPU driver
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Window::Options options;
    options.width = 320;
    options.height = 180;
    auto window = Window::open(options, world.log());
    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    ASSERT_TRUE(window) << log_of(world);
    EXPECT_TRUE(world.log().contains("window: no GPU to draw with, drawing with the engine's own rasteriser"));
    EXPECT_FALSE(mapped_into_this_process("swrast_dri")) << "Mesa's software GL and its compiler were loaded";

    world.create_object("cam").add_component<Camera>().background = Color::hex(0x3366CC);
    window->poll(world);
    world.render().render(window->backend());
    EXPECT_EQ(x_pixel(window->sdl_window(), world.screen().width / 2, world.screen().height / 2), 0x3366CCul)
        << "the frame reaches the window";
}

TEST(BareX11, F11FillsTheDisplayAtOnceAndComesBackWhole) {
    if (!std::getenv("UNDEAD_WRAPS_BARE_X11")) GTEST_SKIP() << "runs on an Xvfb server of its own (window.fullscreen_on_bare_x11)";
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Window::Options options;
    options.width = 800;
    options.height = 450;
    auto window = Window::open(options, world.log());
    ASSERT_TRUE(window) << log_of(world);
    ASSERT_TRUE(x11_without_window_manager(window->sdl_window())) << "the server has a window manager";
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    const Size full{display.w, display.h}, windowed{800, 450};
    window->poll(world);

    press_f11();
    EXPECT_EQ(settle(*window, world, full), full);
    EXPECT_EQ(x_window_size(window->sdl_window()), full) << "the picture would be cropped inside a smaller window";
    EXPECT_TRUE(window->fullscreen());

    press_f11();
    EXPECT_EQ(settle(*window, world, windowed), windowed);
    EXPECT_EQ(x_window_size(window->sdl_window()), windowed);
    EXPECT_FALSE(window->fullscreen());
}

#endif

}  // namespace
}  // namespace engine
