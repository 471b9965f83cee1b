// The window on an X server of the test's own, as a desktop sees it. With no window manager and
// no GPU: drawn by the engine's own rasteriser (window.drawn_without_a_gpu), F11 must fill the
// display at once and come back whole (window.fullscreen_on_bare_x11), the player cannot shrink it
// below its smallest size, a first window grows with the desktop's Xft.dpi on a 4K screen
// (window.first_window_follows_xft_dpi), and the launcher hears when the first frame is up
// (window.ends_the_desktops_launch). Under a window manager (openbox, started by the test),
// leaving fullscreen returns to the maximised window it left (window.fullscreen_under_a_window_manager).
// Each of those tests starts an Xvfb server of its own (xvfb-run) and sets UNDEAD_WRAPS_BARE_X11;
// elsewhere these are skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/bare_x11.h"
#include "engine/platform/window.h"
#include "engine/platform/x11_desktop.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

// Last: Xlib's macros (None, Success, ...), which SDL_syswm.h brings too, would clash with names
// in the headers above.
#if ENGINE_HAS_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/x11_windows.h"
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
    if (!std::getenv("UNDEAD_WRAPS_BARE_X11"))
        GTEST_SKIP() << "runs on an Xvfb server of its own (window.fullscreen_on_bare_x11)";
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

::Window x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
}

/// Sets the X resources as xrdb does, in the root window's RESOURCE_MANAGER (removed when empty).
void set_x_resources(const std::string& resources) {
    XServer x;
    ASSERT_TRUE(x.display());
    const ::Window root = DefaultRootWindow(x.display());
    if (resources.empty())
        XDeleteProperty(x.display(), root, XA_RESOURCE_MANAGER);
    else
        XChangeProperty(x.display(), root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
    XSync(x.display(), False);
}

// On a 3840 x 2160 screen whose desktop is scaled twice, as GNOME and KDE tell it on X11: the X
// resource Xft.dpi is 192, and the server's own DPI (which SDL reports) stays at its 96.
TEST(BareX11, AFirstWindowFollowsTheDesktopsXftDpiAndFitsTheDisplay) {
    if (!std::getenv("UNDEAD_WRAPS_BARE_X11"))
        GTEST_SKIP() << "runs on an Xvfb server of its own (window.first_window_follows_xft_dpi)";
    ::unsetenv("GDK_SCALE");
    ::unsetenv("QT_SCALE_FACTOR");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    ASSERT_EQ(display.w, 3840) << "the server's screen is the test's 4K one";
    struct Case {
        const char* resources;
        float scale;
    };
    const Case cases[] = {
        {"", 1},
        {"Xcursor.size:\t48\nXft.dpi:\t192\nXft.antialias:\t1\n", 2},
        {"Xft.dpi: 144\n", 1.5f},
        {"Xft.dpi:\tsharp\n", 1},
    };
    for (const Case& c : cases) {
        set_x_resources(c.resources);
        EXPECT_EQ(desktop_scale(0), c.scale) << c.resources;
    }
    set_x_resources("Xft.dpi:\t192\n");
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Window::Options options;
    options.scale_to_display = true;
    auto window = Window::open(options, world.log());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own
    ASSERT_TRUE(window) << log_of(world);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl_window(), &w, &h);
    EXPECT_EQ(w, 2560);
    EXPECT_EQ(h, 1440);
    EXPECT_EQ(x_window_size(window->sdl_window()), (Size{2560, 1440}));
}

TEST(BareX11, ThePlayerCannotShrinkTheWindowBelowItsSmallestSize) {
    if (!std::getenv("UNDEAD_WRAPS_BARE_X11"))
        GTEST_SKIP() << "runs on an Xvfb server of its own (window.fullscreen_on_bare_x11)";
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Window::Options options;
    options.width = 200;
    options.height = 120;
    options.smallest_width = 640;
    options.smallest_height = 360;
    auto window = Window::open(options, world.log());
    ASSERT_TRUE(window) << log_of(world);
    EXPECT_EQ(x_window_size(window->sdl_window()), (Size{640, 360})) << "opened no smaller";
    // What a window manager holds a player's drag of the window's edge to.
    XServer x;
    ASSERT_TRUE(x.display());
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(x.display(), x_window_of(window->sdl_window()), &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 640);
    EXPECT_EQ(hints.min_height, 360);
    SDL_SetWindowSize(window->sdl_window(), 200, 120);
    EXPECT_EQ(x_window_size(window->sdl_window()), (Size{640, 360}));
}

/// The startup-notification messages the root window receives, each put together from its
/// client messages.
std::vector<std::string> launch_messages(Display* display) {
    const Atom first = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    std::vector<std::string> messages;
    std::string partial;
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.format != 8) continue;
        if (event.xclient.message_type == first)
            partial.clear();
        else if (event.xclient.message_type != more)
            continue;
        for (char c : event.xclient.data.b) {
            if (c == '\0') {
                messages.push_back(partial);
                partial.clear();
                break;
            }
            partial += c;
        }
    }
    return messages;
}

TEST(BareX11, TheDesktopsLaunchEndsWhenTheFirstFrameIsShown) {
    if (!std::getenv("UNDEAD_WRAPS_BARE_X11"))
        GTEST_SKIP() << "runs on an Xvfb server of its own (window.ends_the_desktops_launch)";
    XServer launcher;  // what a desktop's launcher listens on
    ASSERT_TRUE(launcher.display());
    XSelectInput(launcher.display(), DefaultRootWindow(launcher.display()), PropertyChangeMask);
    XSync(launcher.display(), False);
    const std::string launch = "menu/undead-wraps-4711 \"1\"_TIME42";  // quoted, and longer than one message
    ::setenv("DESKTOP_STARTUP_ID", launch.c_str(), 1);

    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Window::Options options;
    options.width = 320;
    options.height = 180;
    auto window = Window::open(options, world.log());
    ASSERT_TRUE(window) << log_of(world);
    EXPECT_EQ(std::getenv("DESKTOP_STARTUP_ID"), nullptr) << "a program the game starts would answer for the launch again";
    EXPECT_TRUE(launch_messages(launcher.display()).empty()) << "nothing is on the screen yet";

    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(launcher.display(), x_window_of(window->sdl_window()),
                                 XInternAtom(launcher.display(), "_NET_STARTUP_ID", False), 0, 1024, False, AnyPropertyType,
                                 &type, &format, &count, &after, &data),
              Success);
    EXPECT_EQ(data ? std::string(reinterpret_cast<const char*>(data), count) : "", launch)
        << "the window is tagged with its launch";
    if (data) XFree(data);

    window->poll(world);
    world.render().render(window->backend());
    window->frame_shown();
    EXPECT_EQ(launch_messages(launcher.display()),
              std::vector<std::string>{"remove: ID=\"menu/undead-wraps-4711 \\\"1\\\"_TIME42\""});
    world.render().render(window->backend());
    window->frame_shown();
    EXPECT_TRUE(launch_messages(launcher.display()).empty()) << "one launch ends once";
}

/// openbox, a light window manager that follows the desktop conventions, on the test's X server
/// for as long as this lives.
class WindowManager {
public:
    WindowManager() {
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~WindowManager() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    /// Waits, for five seconds at most, until it manages windows: a window of the test's own comes
    /// up in a frame of the manager's. (It names itself on the root window before it is ready, and
    /// a window mapped then may never be shown, which SDL would wait for without end; the map
    /// request is sent again until it is.)
    bool manages() const {
        XServer x;
        if (!x.open() || pid_ <= 0) return false;
        Display* d = x.display();
        const ::Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        bool framed = false;
        for (int i = 0; i < 250 && !framed; ++i) {
            XMapWindow(d, probe);
            XSync(d, False);
            SDL_Delay(20);
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (XQueryTree(d, probe, &root, &parent, &children, &count)) framed = parent != root;
            if (children) XFree(children);
        }
        XDestroyWindow(d, probe);
        XSync(d, False);
        return framed;
    }

private:
    pid_t pid_ = -1;
};

/// Polls for up to two seconds, until `done` holds.
bool poll_until(Window& window, World& world, const std::function<bool()>& done) {
    for (int i = 0; i < 100; ++i) {
        window.poll(world);
        if (done()) return true;
        SDL_Delay(20);
    }
    return done();
}

TEST(BareX11, UnderAWindowManagerLeavingFullscreenReturnsToTheWindowItLeft) {
    if (!std::getenv("UNDEAD_WRAPS_BARE_X11"))
        GTEST_SKIP() << "runs on an Xvfb server of its own (window.fullscreen_under_a_window_manager)";
    if (std::system("command -v openbox >/dev/null") != 0)
        GTEST_SKIP() << "openbox is not installed (apt-get install openbox; ./test installs it)";
    WindowManager manager;
    ASSERT_TRUE(manager.manages()) << "openbox did not start";
    World world{World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    Window::Options options;
    options.width = 1000;
    options.height = 600;
    auto window = Window::open(options, world.log());
    ASSERT_TRUE(window) << log_of(world);
    SDL_Window* sdl = window->sdl_window();
    ASSERT_FALSE(x11_without_window_manager(sdl));
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    auto flags = [&] { return SDL_GetWindowFlags(sdl); };
    auto screen = [&] { return Size{world.screen().width, world.screen().height}; };
    const Size full{display.w, display.h}, plain{1000, 600};
    ASSERT_TRUE(poll_until(*window, world, [&] { return screen() == plain; }));

    // A plain window comes back plain.
    press_f11();
    EXPECT_TRUE(poll_until(*window, world, [&] { return screen() == full; })) << screen().w << "x" << screen().h;
    press_f11();
    EXPECT_TRUE(poll_until(*window, world, [&] { return screen() == plain; })) << screen().w << "x" << screen().h;
    EXPECT_FALSE(flags() & SDL_WINDOW_MAXIMIZED);

    // A maximised one comes back maximised, and remembers the plain place under it.
    SDL_MaximizeWindow(sdl);
    ASSERT_TRUE(poll_until(*window, world, [&] { return (flags() & SDL_WINDOW_MAXIMIZED) && screen().w > plain.w; }));
    const Size maximised = screen();
    press_f11();
    EXPECT_TRUE(poll_until(*window, world, [&] { return screen() == full; })) << screen().w << "x" << screen().h;
    EXPECT_TRUE(window->placement().maximised) << "what the next run would open";
    press_f11();
    EXPECT_TRUE(poll_until(*window, world, [&] { return (flags() & SDL_WINDOW_MAXIMIZED) && screen() == maximised; }))
        << screen().w << "x" << screen().h << (flags() & SDL_WINDOW_MAXIMIZED ? ", maximised" : ", not maximised");
    EXPECT_FALSE(window->fullscreen());
    const Window::Placement place = window->placement();
    EXPECT_TRUE(place.maximised);
    EXPECT_FALSE(place.fullscreen);
    EXPECT_EQ(place.width, plain.w);
    EXPECT_EQ(place.height, plain.h);
}

#endif

}  // namespace
}  // namespace engine
