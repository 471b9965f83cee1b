// Pointer events on UI objects: what a component implements to hear the pointer.
//
// The UI system raycasts the frame's pointer against the widgets that are raycast targets and
// delivers the result to components implementing `PointerHandler`. Enter and exit reach every
// object from the topmost widget under the pointer up to its root, so a button hears "enter"
// while the pointer is over its label. Down, drag, up and click go to the nearest of those
// objects that has a handler: the press target. Drag follows the press target wherever the
// pointer goes; click comes with the release only when the pointer is still over the press
// target. Touch and mouse are the same pointer.
#pragma once

#include "engine/core/math.h"

namespace engine::ui {

struct PointerEvent {
    /// Screen pixels, origin top-left, as the window reports them.
    Vec2 screen_position;
    /// The same point in the world through the main camera, at depth 0.
    Vec3 world_position;
    /// Where the pointer went down, in the world (the press target's press).
    Vec3 press_world_position;
};

/// Implemented by components next to (or above) the widgets that receive the pointer.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void on_pointer_enter(const PointerEvent&) {}
    virtual void on_pointer_exit(const PointerEvent&) {}
    virtual void on_pointer_down(const PointerEvent&) {}
    /// Each frame the pointer moves while held after a down on this handler's object.
    virtual void on_drag(const PointerEvent&) {}
    /// The release of a press that went down on this handler's object, wherever it happens.
    virtual void on_pointer_up(const PointerEvent&) {}
    /// The release of a press that went down here, over this same object.
    virtual void on_pointer_click(const PointerEvent&) {}
};

}  // namespace engine::ui
