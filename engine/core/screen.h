// The size of the screen the game draws to, in pixels.
#pragma once

namespace engine {

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

}  // namespace engine
