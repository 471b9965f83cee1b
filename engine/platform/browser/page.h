// The page the game runs in, in a browser: what the program asks of it beyond SDL's window (the
// canvas, its pointer and keys, sound, are SDL's).
//
// - Frames come from the browser's animation frames: `run_animation_frames` hands the page a
//   function it calls once per frame, and returns to let the browser's event loop run.
// - The page's address carries parameters (`?scenario=...`): read as text from outside, bounded.
// - Being hidden (another tab, the phone's home button, the screen off) is told at once, while
//   the page can still write: no animation frame comes until it is shown again.
// - Being left (the tab closed, reloaded, another address) is asked about first: the program
//   says whether the browser should ask the player to stay. The browser then asks in its own
//   generic words ("Leave site? Changes you made may not be saved."); a page cannot word it.
// - The browser's back gesture is the game's back key: the page keeps one entry of its own in the
//   history, which a back gesture takes and the page puts back.
// - The asset packs after the first are fetched once the first frame is up; a scene that needs
//   them waits with a line saying it is loading.
// The page's own script (page.js) makes the canvas fill the viewport at the device's pixel ratio,
// keeps the browser from scrolling, zooming or opening a menu over it, asks for landscape and for
// the full screen at the first touch where the browser allows it, and lets sound start there.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BrowserPage {
public:
    BrowserPage();
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    /// Calls `frame` at every animation frame from now on, for as long as the page lives, and
    /// returns at once; the program's main() then returns and the browser runs the frames. What
    /// `frame` uses must live on the heap: main's own locals are gone by then.
    static void run_animation_frames(std::function<void()> frame);

    /// The parameter `name` of the page's address, decoded; nothing when it is missing or longer
    /// than `max_bytes` (in UTF-8).
    static std::optional<std::string> parameter(std::string_view name, std::size_t max_bytes);

    /// Called with true the moment the page is hidden, with false when it is shown again.
    void on_visibility(std::function<void(bool hidden)> callback) { on_visibility_ = std::move(callback); }
    /// Called as the page is about to be left: true has the browser ask the player first.
    void on_leaving(std::function<bool()> callback) { on_leaving_ = std::move(callback); }
    /// Back gestures since the last call.
    int take_back_presses();

    /// The asset pack `name` (a file `packs/<name>.loaded` in `asset_folder` once it is in).
    static bool pack_loaded(const std::string& asset_folder, std::string_view name);
    /// Starts fetching the asset pack `name` (its loader `<name>.js` beside the page), once.
    static void fetch_pack(std::string_view name);
    /// Shows or hides the page's line that says the game is loading.
    static void show_loading(bool shown);

    /// Tells whoever watches the page (a test) that the program is ready, or how a run ended.
    static void announce(std::string_view what, int value);

private:
    static void visibility_changed(int hidden, void* self);
    static int leaving(void* self);

    std::function<void(bool)> on_visibility_;
    std::function<bool()> on_leaving_;
};

}  // namespace engine
