#include "engine/platform/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/bare_x11.h"
#include "engine/platform/stop_signals.h"
#include "engine/platform/x11_desktop.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/world/world.h"

namespace engine {

namespace {

bool is_stand_in_driver(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// Without a GPU renderer the window shows frames drawn by our own rasteriser: it is much faster
// than SDL's software renderer, and draws the same picture as the screenshots. The frame is drawn
// straight into the window's surface where its pixels are laid out as ours (the usual case), else
// into a frame of its own that is then copied over.
class WindowSurfaceBackend final : public RenderBackend {
public:
    explicit WindowSurfaceBackend(SDL_Window* window) : window_(window) {}
    void begin_frame(int width, int height, Color clear) override {
        // Asked anew each frame: a resized window has a new surface.
        screen_ = SDL_GetWindowSurface(window_);
        direct_ = screen_ && frame_.draw_into(screen_);
        frame_.begin_frame(width, height, clear);
    }
    void draw(std::span<const Quad> quads) override { frame_.draw(quads); }
    void drop_copies_not_drawn() override { frame_.drop_copies_not_drawn(); }
    void end_frame() override {
        frame_.end_frame();
        if (direct_) {
            frame_.draw_into(nullptr);
        } else {
            if (!screen_ || !frame_.surface()) return;
            SDL_SetSurfaceBlendMode(frame_.surface(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(frame_.surface(), nullptr, screen_, nullptr);
        }
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_;
    SoftwareBackend frame_;
    SDL_Surface* screen_ = nullptr;
    bool direct_ = false;
};

// Known before GL is loaded (its compiler stays in memory once it was): on Linux, GL can only
// rasterise in software where the system has no GPU device to give it, or where Mesa is told to.
bool gl_can_only_be_software() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0 && std::strcmp(forced, "false") != 0) return true;
    std::error_code error;
    for (const char* device : {"/dev/dri", "/dev/nvidiactl"})
        if (std::filesystem::exists(device, error)) return false;
    return true;
#else
    return false;
#endif
}

// Asked of a renderer already made, for the machines where a GPU device exists but GL still
// falls back to software (an X server without direct rendering).
bool is_software_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current; glGetString(GL_RENDERER) names the rasteriser.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, software)) return true;
    return false;
}

// The GPU renderer to draw with, or null (saying why) where the window is better drawn by our own
// rasteriser. Mesa's software GL (a machine without a GPU driver: a virtual machine, a remote
// desktop, Xvfb) costs its shader compiler's 80 MB and several cores to draw a frame that ours
// draws in a fraction of one. A renderer asked for by name (SDL_RENDER_DRIVER) is kept whatever
// it is.
SDL_Renderer* gpu_renderer(SDL_Window* window, Log& log) {
    const bool ours_to_choose = SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr;
    if (ours_to_choose && gl_can_only_be_software()) {
        log.debug("window: no GPU to draw with, drawing with the engine's own rasteriser");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        log.warning(std::string("window: no GPU renderer (") + SDL_GetError() + "), drawing in software");
    } else if (ours_to_choose && is_software_gl(renderer)) {
        log.debug("window: the GPU renderer is a software rasteriser, drawing with the engine's own");
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

bool on_x11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

// On X11 a window's points are its pixels, so a scaled desktop wants a larger window; where the
// system scales windows itself (Wayland, macOS: a point is then several pixels) it is left as is.
void fit_to_display(int display, int& width, int& height) {
    const float scale = on_x11() ? desktop_scale(display) : 1.0f;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {};
    scale_window_size(width, height, scale, usable.w, usable.h);
}

// Each display's area that windows may take (without the desktop's panels).
std::vector<ScreenRect> usable_displays() {
    std::vector<ScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0)
            displays.push_back({usable.x, usable.y, usable.w, usable.h});
    }
    return displays;
}

// Desktops show a window's icon at 16 to 64 pixels; a larger picture only makes the property that
// carries it to the window manager bigger (a 512-pixel icon is a megabyte).
constexpr int kLargestIcon = 128;

void set_icon(SDL_Window* window, const std::string& file, Log& log) {
    if (file.empty()) return;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* icon = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!icon) {
        log.warning("window: no icon from " + file + ": " + SDL_GetError());
        return;
    }
    if (icon->w > kLargestIcon || icon->h > kLargestIcon) {
        const float shrink = static_cast<float>(kLargestIcon) / std::max(icon->w, icon->h);
        const int w = std::max(1, static_cast<int>(icon->w * shrink)), h = std::max(1, static_cast<int>(icon->h * shrink));
        SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (small && SDL_SoftStretchLinear(icon, nullptr, small, nullptr) == 0) std::swap(icon, small);
        SDL_FreeSurface(small);
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

float desktop_scale(int display) {
    auto quarter_steps = [](float scale) { return std::clamp(std::round(scale * 4) / 4, 1.0f, 4.0f); };
    for (const char* variable : {"GDK_SCALE", "QT_SCALE_FACTOR"}) {
        const char* text = std::getenv(variable);
        char* end = nullptr;
        const float scale = text ? std::strtof(text, &end) : 0;
        if (text && end != text && scale > 0) return quarter_steps(scale);
    }
    // SDL's own DPI on X11 is the screen's size in millimetres as the server reports it, which
    // says nothing of the scale the desktop chose.
    if (on_x11())
        if (const float dpi = x11_resource_dpi(); dpi > 0) return quarter_steps(dpi / 96.0f);
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) return quarter_steps(dpi / 96.0f);
    return 1;
}

void scale_window_size(int& width, int& height, float scale, int usable_width, int usable_height) {
    float w = width * scale, h = height * scale;
    if (usable_width > 0 && usable_height > 0) {
        const float shrink = std::min({1.0f, 0.9f * usable_width / w, 0.9f * usable_height / h});
        w *= shrink, h *= shrink;
    }
    width = std::max(1, static_cast<int>(w));
    height = std::max(1, static_cast<int>(h));
}

ScreenRect fit_on_displays(ScreenRect window, std::span<const ScreenRect> displays, int smallest_width, int smallest_height) {
    if (displays.empty()) return window;
    auto overlap = [&](const ScreenRect& d) {
        const long w = std::min(window.x + window.width, d.x + d.width) - std::max(window.x, d.x);
        const long h = std::min(window.y + window.height, d.y + d.height) - std::max(window.y, d.y);
        return w > 0 && h > 0 ? w * h : 0;
    };
    const ScreenRect* on = &displays.front();
    for (const ScreenRect& d : displays)
        if (overlap(d) > overlap(*on)) on = &d;
    const bool met = overlap(*on) > 0;
    window.width = std::max(std::min(window.width, on->width), smallest_width);
    window.height = std::max(std::min(window.height, on->height), smallest_height);
    if (!met || window.width > on->width || window.height > on->height) {
        window.x = on->x + (on->width - window.width) / 2;
        window.y = on->y + (on->height - window.height) / 2;
        return window;
    }
    window.x = std::clamp(window.x, on->x, on->x + on->width - window.width);
    window.y = std::clamp(window.y, on->y, on->y + on->height - window.height);
    return window;
}

bool display_available() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server SDL could still start on a bare console (KMS); a program started
    // from a terminal on a server should stay headless instead.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return false;
#endif
    if (is_stand_in_driver(SDL_getenv("SDL_VIDEODRIVER"))) return false;
    const bool was_running = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!was_running && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool real = !is_stand_in_driver(SDL_GetCurrentVideoDriver());
    if (!was_running) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

std::unique_ptr<Window> Window::open(const Options& options, Log& log) {
    // A touch raises mouse events for its first finger; a mouse must not raise touches back, or
    // every tap would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Keep the event loop running through a pause, so the background event reaches the game on
    // its own thread (where it can save) before the app stops.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.error(std::string("window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.maximised) flags |= SDL_WINDOW_MAXIMIZED;
    int width = std::max(1, options.width), height = std::max(1, options.height);
    if (options.scale_to_display) fit_to_display(0, width, height);
    width = std::max(width, options.smallest_width), height = std::max(height, options.smallest_height);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.x && options.y) {
        // A place kept from a run on other displays (one unplugged since, or smaller) must lie
        // wholly on a display now, or part of the window could not be reached.
        const std::vector<ScreenRect> displays = usable_displays();
        const ScreenRect place =
            fit_on_displays({*options.x, *options.y, width, height}, displays, options.smallest_width, options.smallest_height);
        x = place.x, y = place.y, width = place.width, height = place.height;
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!w->window_) {
        log.error(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    if (options.smallest_width > 0 && options.smallest_height > 0)
        SDL_SetWindowMinimumSize(w->window_, options.smallest_width, options.smallest_height);
    set_icon(w->window_, options.icon, log);
    // A launcher waits to hear that the program is up (it ends its busy cursor then); programs
    // started from the game must not answer for this launch again.
    if (const char* launch = std::getenv("DESKTOP_STARTUP_ID")) {
        w->launch_id_ = launch;
        ::unsetenv("DESKTOP_STARTUP_ID");
        x11_tag_launch(w->window_, w->launch_id_);
    }
    w->fullscreen_ = options.fullscreen;
    w->maximised_under_fullscreen_ = options.fullscreen && options.maximised;
    w->normal_ = {x, y, width, height};
    if (x == SDL_WINDOWPOS_CENTERED) SDL_GetWindowPosition(w->window_, &w->normal_.x, &w->normal_.y);
    w->before_normal_ = w->normal_;
    // Without a GPU renderer the window's surface is a plain shared-memory image: SDL must not
    // try GL again for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_ = options.gpu ? gpu_renderer(w->window_, log) : nullptr;
    if (w->renderer_) {
        auto gpu = std::make_unique<SdlRendererBackend>(w->renderer_);
        w->gpu_backend_ = gpu.get();
        w->backend_ = std::move(gpu);
    } else {
        w->backend_ = std::make_unique<WindowSurfaceBackend>(w->window_);
    }
    return w;
}

Window::~Window() {
    backend_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

RenderBackend& Window::backend() { return *backend_; }

namespace {

void drawing_size(SDL_Window* window, SDL_Renderer* renderer, int& width, int& height) {
    width = height = 0;
    if (renderer)
        SDL_GetRendererOutputSize(renderer, &width, &height);
    else
        SDL_GetWindowSizeInPixels(window, &width, &height);
}

}  // namespace

int Window::pixel_width() const {
    int w, h;
    drawing_size(window_, renderer_, w, h);
    return w;
}

int Window::pixel_height() const {
    int w, h;
    drawing_size(window_, renderer_, w, h);
    return h;
}

void Window::set_fullscreen(bool fullscreen) {
    note_normal_place();
    if (fullscreen && !fullscreen_) maximised_under_fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = fullscreen;
    if (x11_without_window_manager(window_)) {
        SDL_Rect area{normal_.x, normal_.y, normal_.width, normal_.height};
        if (fullscreen) SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &area);
        x11_place_by_hand(window_, area);
    } else if (!fullscreen && maximised_under_fullscreen_) {
        // A window manager can drop the maximised state while the window is fullscreen, and SDL
        // then restores a plain window: the player left a maximised one.
        SDL_MaximizeWindow(window_);
    }
}

void Window::frame_shown() {
    if (launch_id_.empty()) return;
    x11_end_launch(window_, launch_id_);
    launch_id_.clear();
}

void Window::note_normal_place() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (fullscreen_ || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) return;
    Place now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    // A window manager puts a new window's frame where it is asked to, but SDL reports where the
    // inside of the window is: keep the frame's corner, or the window would creep down by its
    // title bar at every run.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) now.x -= left, now.y -= top;
    if (now == normal_) return;
    // The size events of leaving fullscreen can arrive after the window is no longer fullscreen:
    // a window exactly as large as its display is one of those, not a place the player chose.
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetDisplayBounds(index, &display) == 0 && now.width == display.w && now.height == display.h) return;
    before_normal_ = normal_;
    normal_ = now;
}

Window::Placement Window::placement() const {
    const bool maximised = fullscreen_ ? maximised_under_fullscreen_ : (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    return {normal_.x, normal_.y, normal_.width, normal_.height, maximised, fullscreen_};
}

void Window::update_screen(World& world) {
    int pw, ph, ww = 0, wh = 0;
    drawing_size(window_, renderer_, pw, ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pw <= 0 || ph <= 0) return;  // minimised
    world.screen() = {pw, ph};
    pixels_per_point_x_ = ww > 0 ? static_cast<float>(pw) / ww : 1;
    pixels_per_point_y_ = wh > 0 ? static_cast<float>(ph) / wh : 1;
}

bool Window::unseen(bool paused) const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return true;
    return paused && (flags & SDL_WINDOW_INPUT_FOCUS) == 0 && !redraw_owed_;
}

void Window::wait_for_event(int timeout_ms) const { SDL_WaitEventTimeout(nullptr, timeout_ms); }

bool Window::poll(World& world) {
    update_screen(world);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(world, e);
    // In the background nothing is drawn and no frame passes: wait here until the app is back (or
    // the program is asked to stop, which its loop answers).
    while (background_ && !quit_ && stop_signal() == 0) {
        if (SDL_PollEvent(&e))
            handle(world, e);
        else
            SDL_Delay(20);
    }
    update_screen(world);
    return !quit_;
}

void Window::handle(World& world, const SDL_Event& e) {
    Pointer& pointer = world.pointer();
    auto at = [&](int x, int y) { return Vec2{x * pixels_per_point_x_, y * pixels_per_point_y_}; };
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_TERMINATING:
        if (on_background_ && !background_) on_background_();
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (background_) break;
        world.app_events().go_to_background();
        if (on_background_) on_background_();
        background_ = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (!background_) break;
        background_ = false;
        if (on_foreground_) on_foreground_();
        break;
    case SDL_KEYDOWN:
        // Back is the game's to answer (pause, leave a screen, ask before quitting), never a quit.
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) && !e.key.repeat)
            world.keys().press_back();
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) set_fullscreen(!fullscreen_);
        break;
    case SDL_MOUSEMOTION: pointer.move_to(at(e.motion.x, e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        pointer.move_to(at(e.button.x, e.button.y));
        pointer.press();
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        pointer.move_to(at(e.button.x, e.button.y));
        pointer.release();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            world.app_events().lose_focus();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_screen(world);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            redraw_owed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) note_normal_place();
        // A window manager may move and size the window for maximising before it says so; that
        // place is not the one to remember.
        if (e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            if (w == normal_.width && h == normal_.height) normal_ = before_normal_;
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (gpu_backend_) gpu_backend_->forget_textures();
        break;
    default: break;
    }
}

}  // namespace engine
