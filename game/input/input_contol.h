// `input_contol`: the press-and-drag handle on every object the player can press or drag.
//
// As a button (`Can_Drag` false) it fires `control_Down` when pressed and `control_Up` when the
// pointer is released over it. As a drag handle (`Can_Drag` true) a press starts a drag: every
// frame until the button goes up it fires `control_Drag` with the point where the grabbed object
// belongs (the grab point stays under the finger) and `control_slider` with the pointer's own
// point, then `control_Up` at the release, wherever the pointer is. The control moves nothing
// itself: its owner binds its own operations to the four events (scene data) and switches
// dragging on and off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {
class Fields;
}

class input_contol final : public engine::Component {
    ENGINE_COMPONENT(input_contol, engine::Component)

    // The editor outline of the press area; no effect in the game, where the collider decides.
    engine::Vec2 trigger_rage{1, 1};
    float trigger_radio = 0.5f;
    engine::Vec2 trigger_center;
    bool isCube = false;

    /// A button was pressed.
    engine::Event<> control_Down;
    /// A press on a button or a drag ended.
    engine::Event<> control_Up;
    /// Every frame of a drag: where the grabbed object belongs (world units, depth 0).
    engine::Event<engine::Vec3> control_Drag;
    /// Every frame of a drag: the pointer's world point.
    engine::Event<engine::Vec3> control_slider;
    /// The control is a drag handle now; owners change it at run time.
    bool Can_Drag = false;
    /// A drag is in progress.
    bool on_Drag = false;
    /// The grabbed object's position minus the pointer's world point at the press.
    engine::Vec2 drag_offset;

    void start_drag();
    /// Ends a running drag silently: no `control_Up`.
    void stop_drag();
    /// The press, as `Input_Manager` delivers it.
    void mouse_direct_tirgger();

    /// The drag step: after every per-frame step, so that a press of this frame is already seen.
    void late_update() override;
    void fields(engine::Fields& f) override;

private:
    bool dragging() const { return Can_Drag && on_Drag; }
};
