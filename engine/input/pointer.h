// The pointer: the mouse's primary button, or the first finger on a touch screen.
//
// The platform layer (or the scenario runner) writes it before each frame; game code reads it.
// Positions are screen pixels with the origin at the top left, as the window reports them.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Pointer {
public:
    /// Held down now.
    bool held() const { return held_; }
    /// Went down during this frame / went up during this frame (both may hold for a quick tap).
    bool went_down() const { return went_down_; }
    bool went_up() const { return went_up_; }
    Vec2 position() const { return position_; }

    // Written by whoever feeds input.
    void move_to(Vec2 screen_position) { position_ = screen_position; }
    void press() {
        if (!held_) went_down_ = true;
        held_ = true;
    }
    void release() {
        if (held_) went_up_ = true;
        held_ = false;
    }
    /// Clears the per-frame edges; called once a frame has seen them.
    void end_frame() { went_down_ = went_up_ = false; }

private:
    Vec2 position_;
    bool held_ = false;
    bool went_down_ = false;
    bool went_up_ = false;
};

}  // namespace engine
