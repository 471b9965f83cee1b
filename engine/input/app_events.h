// What happened to the app during the frame: its window lost the focus (another window came to
// the front, the window was minimised), or the app went to the background (a phone's home key, an
// incoming call), where it may be stopped without warning. A scene decides what to do: pause a
// day, save.
//
// The platform layer (or the scenario runner) writes it before each frame; game code reads it.
#pragma once

namespace engine {

class AppEvents {
public:
    bool lost_focus() const { return lost_focus_; }
    bool went_to_background() const { return went_to_background_; }
    /// Either of the two: nobody may be looking any more.
    bool left() const { return lost_focus_ || went_to_background_; }

    // Written by whoever feeds input.
    void lose_focus() { lost_focus_ = true; }
    void go_to_background() { went_to_background_ = true; }
    /// Clears the per-frame edges; called once a frame has seen them.
    void end_frame() { lost_focus_ = went_to_background_ = false; }

private:
    bool lost_focus_ = false;
    bool went_to_background_ = false;
};

}  // namespace engine
