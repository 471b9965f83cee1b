// The window's place between runs: where the player left it (position, size, maximised,
// fullscreen), kept as one preference so that it is written in one go when the window closes.
#pragma once

#include <optional>

#include "engine/platform/window.h"

namespace engine {
class Preferences;
}

namespace app {

/// The place kept by the last run; none when there is none, or when it makes no sense.
std::optional<engine::Window::Placement> load_window_place(const engine::Preferences& prefs);
void save_window_place(engine::Preferences& prefs, const engine::Window::Placement& place);

/// The window's options for a place kept by an earlier run, or for a first run (the default size
/// grown by the display's scale); never smaller than a kitchen that can be played (640 x 360).
engine::Window::Options window_options_for(const std::optional<engine::Window::Placement>& kept);

}  // namespace app
