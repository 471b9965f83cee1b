// The keys a game answers besides the pointer: the back key, which is Escape on a desktop and the
// back button on a phone. A scene decides what back means (pause, leave, ask before quitting).
//
// The platform layer (or the scenario runner) writes it before each frame; game code reads it.
#pragma once

namespace engine {

class Keys {
public:
    /// The back key went down during this frame.
    bool back_pressed() const { return back_pressed_; }

    // Written by whoever feeds input.
    void press_back() { back_pressed_ = true; }
    /// Clears the per-frame edges; called once a frame has seen them.
    void end_frame() { back_pressed_ = false; }

private:
    bool back_pressed_ = false;
};

}  // namespace engine
