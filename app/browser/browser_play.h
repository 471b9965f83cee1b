// The game played in a browser's page: SDL's window on the page's canvas, one animation frame of
// the browser a frame, the game stepped at its own fixed rate within it.
#pragma once

#include <memory>

namespace engine {
class World;
}

namespace app {

/// Opens the window and starts the frames (the autoplayer playing `autoplay_days` days when that
/// is above 0); returns at once, the page then runs the game until it goes.
void play_in_browser(std::unique_ptr<engine::World> world, int autoplay_days);

}  // namespace app
