#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <span>

#include "engine/core/log.h"
#include "engine/world/world.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"

namespace engine {

namespace {

bool is_stand_in_driver(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// Without a GPU renderer the window shows frames drawn by our own rasteriser: it is much faster
// than SDL's software renderer, and draws the same picture as the screenshots.
class WindowSurfaceBackend final : public RenderBackend {
public:
    explicit WindowSurfaceBackend(SDL_Window* window) : window_(window) {}
    void begin_frame(int width, int height, Color clear) override { frame_.begin_frame(width, height, clear); }
    void draw(std::span<const Quad> quads) override { frame_.draw(quads); }
    void end_frame() override {
        frame_.end_frame();
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        if (!screen || !frame_.surface()) return;
        SDL_BlitSurface(frame_.surface(), nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_;
    SoftwareBackend frame_;
};

}  // namespace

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
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        log.error(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (w->renderer_) {
        auto gpu = std::make_unique<SdlRendererBackend>(w->renderer_);
        w->gpu_backend_ = gpu.get();
        w->backend_ = std::move(gpu);
    } else {
        log.warning(std::string("window: no GPU renderer (") + SDL_GetError() + "), drawing in software");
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
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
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

bool Window::poll(World& world) {
    update_screen(world);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(world, e);
    // In the background nothing is drawn and no frame passes: wait here until the app is back.
    while (background_ && !quit_) {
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
        if (on_background_) on_background_();
        background_ = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (!background_) break;
        background_ = false;
        if (on_foreground_) on_foreground_();
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) quit_ = true;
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
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_screen(world);
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (gpu_backend_) gpu_backend_->forget_textures();
        break;
    default: break;
    }
}

}  // namespace engine
