// The program's window on a desktop or phone: events in, frames out.
//
// `poll` turns SDL's events into the world's pointer and screen size. The pointer comes from
// mouse events only: SDL raises them for the first finger on a touch screen too, and mouse
// events are kept from turning into touches, so one tap never counts twice. While the app is
// in the background (a phone's home button) `poll` waits inside until it returns, so nothing is
// drawn and no frame passes; the game saves in the callback that runs on the way out.
//
// On a desktop the window is resizable, F11 toggles fullscreen, and its place (position, size,
// maximised, fullscreen) can be read back so that the program remembers it for the next run; a
// remembered place that no longer lies wholly on a display (a monitor unplugged, a smaller one in
// its place) is moved and shrunk onto the display it mostly lies on. Leaving fullscreen returns
// to the state before it, maximised included. A display scale is honoured twice: the drawing
// size is the window's pixels (larger than its points on a scaled desktop), and a window without
// a remembered size can grow with the desktop's scale.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Log;
class RenderBackend;
class SdlRendererBackend;
class World;

/// True when a window can open here: SDL's video starts with a real display driver (not the
/// "dummy" or "offscreen" ones that tests and servers use).
bool display_available();

/// The scale a desktop asks of the windows on `display`: $GDK_SCALE or $QT_SCALE_FACTOR when set,
/// else the X resource Xft.dpi (what GNOME and KDE set on X11) against 96, else the display's dots
/// per inch against 96; in quarter steps from 1 to 4.
float desktop_scale(int display);
/// Grows a window size by `scale`, then shrinks it, keeping its shape, to fit in nine tenths of
/// the display's usable area (none when that is 0 × 0), so that its title bar and the task bar
/// stay in view.
void scale_window_size(int& width, int& height, float scale, int usable_width, int usable_height);

/// A rectangle on the desktop, in screen points.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};
/// `window` (its top-left corner and its size) moved, and shrunk to no less than the smallest size,
/// to lie wholly on one of `displays` (their usable areas): the one it overlaps most, else the
/// first. Where even its smallest size cannot lie wholly there, it is centred on that display.
/// With no display known, `window` as it is.
ScreenRect fit_on_displays(ScreenRect window, std::span<const ScreenRect> displays, int smallest_width, int smallest_height);

class Window {
public:
    struct Options {
        std::string title;
        /// In screen points; the drawing size is the window's pixels (larger on high-DPI screens).
        int width = 1280;
        int height = 720;
        /// The top-left corner in screen points (of the frame, where the desktop draws one around
        /// the window); centred on the first display when not given, or when the window would not
        /// meet any display there.
        std::optional<int> x, y;
        bool maximised = false;
        bool fullscreen = false;
        /// The smallest size the player can shrink the window to, in points; none when 0.
        int smallest_width = 0;
        int smallest_height = 0;
        /// Grow the size by the desktop's scale (where the system does not scale windows itself),
        /// keeping it within the display's usable area: for a window with no remembered size.
        bool scale_to_display = false;
        /// Draw through the GPU where there is one; false: always with the engine's own rasteriser.
        bool gpu = true;
        /// A PNG file for the window's icon (the desktop's task bar and title bar); none when empty,
        /// and a picture that cannot be read is logged and left out.
        std::string icon;
    };

    /// Where the window is, to open it there next time: the last position and size it had while
    /// neither maximised nor fullscreen, and whether it is either now.
    struct Placement {
        int x = 0, y = 0;
        int width = 0, height = 0;
        bool maximised = false;
        bool fullscreen = false;
    };

    /// Opens the window and its renderer; null (with SDL's reason logged) when it cannot.
    static std::unique_ptr<Window> open(const Options& options, Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Takes every pending event: the pointer, the back key (Escape, the phone's back button; in
    /// `world.keys()`), the focus lost and the trip to the background (`world.app_events()`), the
    /// screen size (kept in `world.screen()`), F11 for fullscreen. Returns false once the player
    /// asked to quit by closing the window.
    bool poll(World& world);
    /// Forgets a request to quit, for a program that asks the player first.
    void keep_open() { quit_ = false; }
    /// Nobody can be looking at a new frame: the window is minimised or hidden, or it has lost
    /// the focus while the game stands `paused` (and shows the last frame drawn, which it draws
    /// once more after being uncovered). A loop then waits instead of drawing.
    bool unseen(bool paused) const;
    /// True once after the window was uncovered, shown or resized: its picture must be drawn
    /// again even where it has not changed.
    bool take_redraw() { return std::exchange(redraw_owed_, false); }
    /// Sleeps until an event arrives (left for `poll`) or `timeout_ms` have passed.
    void wait_for_event(int timeout_ms) const;

    /// Runs when the app is about to go to the background (it may be killed there): save here.
    void on_enter_background(std::function<void()> callback) { on_background_ = std::move(callback); }
    /// Runs when it is back, before `poll` returns; the frame clock should restart here.
    void on_enter_foreground(std::function<void()> callback) { on_foreground_ = std::move(callback); }
    bool in_background() const { return background_; }

    /// Tells the window that a frame is on the screen. After the first, the desktop that launched
    /// the program hears that it is up ($DESKTOP_STARTUP_ID, on X11), and stops showing it starting.
    void frame_shown();

    void set_fullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    Placement placement() const;

    /// Draws into this window (through the GPU, or in software when there is none); valid as
    /// long as the window.
    RenderBackend& backend();
    /// The drawing size in pixels.
    int pixel_width() const;
    int pixel_height() const;
    /// SDL's own window, for what this class does not wrap (an icon, a title).
    SDL_Window* sdl_window() const { return window_; }

private:
    Window() = default;
    void update_screen(World& world);
    void handle(World& world, const SDL_Event& event);
    /// Notes the position and size while the window is neither maximised nor fullscreen.
    void note_normal_place();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // null when no GPU renderer could start
    std::unique_ptr<RenderBackend> backend_;
    SdlRendererBackend* gpu_backend_ = nullptr;  // backend_ when it draws through renderer_
    std::function<void()> on_background_;
    std::function<void()> on_foreground_;
    float pixels_per_point_x_ = 1, pixels_per_point_y_ = 1;  // mouse positions come in points
    bool background_ = false;
    bool fullscreen_ = false;
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Place&) const = default;
    };
    Place normal_, before_normal_;             // the last two places while neither maximised nor fullscreen
    bool maximised_under_fullscreen_ = false;  // what leaving fullscreen returns to
    std::string launch_id_;                    // the desktop's launch to end once a frame is shown
    bool quit_ = false;
    bool redraw_owed_ = false;  // uncovered since the last frame it was asked about
};

}  // namespace engine
