#include "app/window_place.h"

#include <sstream>
#include <string>

#include "engine/io/preferences.h"

namespace app {

namespace {

// "x y width height", then the words "maximised" and "fullscreen" when they hold.
constexpr std::string_view kKey = "window";
// Smaller than this is no window to play in: a broken value, not a choice.
constexpr int kSmallest = 160;
// The smallest window the kitchen can be played in: every control large enough to press with a
// mouse, the orders and the counters still legible.
constexpr int kPlayableWidth = 640, kPlayableHeight = 360;

}  // namespace

std::optional<engine::Window::Placement> load_window_place(const engine::Preferences& prefs) {
    std::istringstream in(prefs.get_string(kKey));
    engine::Window::Placement p;
    if (!(in >> p.x >> p.y >> p.width >> p.height)) return std::nullopt;
    if (p.width < kSmallest || p.height < kSmallest) return std::nullopt;
    for (std::string word; in >> word;) {
        if (word == "maximised")
            p.maximised = true;
        else if (word == "fullscreen")
            p.fullscreen = true;
        else
            return std::nullopt;
    }
    return p;
}

void save_window_place(engine::Preferences& prefs, const engine::Window::Placement& p) {
    std::string value =
        std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.width) + " " + std::to_string(p.height);
    if (p.maximised) value += " maximised";
    if (p.fullscreen) value += " fullscreen";
    if (prefs.get_string(kKey) != value) prefs.set_string(kKey, value);
}

engine::Window::Options window_options_for(const std::optional<engine::Window::Placement>& kept) {
    engine::Window::Options o;
    o.smallest_width = kPlayableWidth, o.smallest_height = kPlayableHeight;
    if (!kept) {
        o.scale_to_display = true;
        return o;
    }
    o.x = kept->x, o.y = kept->y;
    o.width = kept->width, o.height = kept->height;
    o.maximised = kept->maximised;
    o.fullscreen = kept->fullscreen;
    return o;
}

}  // namespace app
