// The pointer: the mouse's primary button, or the first finger on a touch screen.
//
// The platform layer (or the scenario runner) writes it before each frame; game code reads it.
// Positions are screen pixels with the origin at the top left, as the window reports them.
//
// Besides where it is, the pointer keeps the path it took during the frame: a finger moves
// further between two frames than any reach a game gives it (a quick flick, a slow phone, a
// browser frame that catches up several steps at once), and what it passed over matters.
#pragma once

#include <cstddef>
#include <vector>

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
    /// The points it passed through this frame, in order: from where it stood when the last
    /// frame ended (or where it went down, when that was this frame) to `position`; that point
    /// alone when it has not moved.
    const std::vector<Vec2>& trail() const { return trail_; }

    // Written by whoever feeds input.
    void move_to(Vec2 screen_position) {
        position_ = screen_position;
        if (trail_.back() == screen_position) return;
        // Past the bound the path's tail is straightened: a frame never holds that many moves.
        if (trail_.size() < kMaxTrail)
            trail_.push_back(screen_position);
        else
            trail_.back() = screen_position;
    }
    void press() {
        if (!held_) {
            went_down_ = true;
            // Where it went before it came down is no part of what it does held.
            trail_.assign(1, position_);
        }
        held_ = true;
    }
    void release() {
        if (held_) went_up_ = true;
        held_ = false;
    }
    /// Clears the per-frame edges and the path; called once a frame has seen them.
    void end_frame() {
        went_down_ = went_up_ = false;
        trail_.assign(1, position_);
    }

private:
    static constexpr std::size_t kMaxTrail = 256;

    Vec2 position_;
    std::vector<Vec2> trail_{Vec2{}};
    bool held_ = false;
    bool went_down_ = false;
    bool went_up_ = false;
};

}  // namespace engine
