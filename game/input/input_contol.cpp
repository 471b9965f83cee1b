/*
 * Turns a press into either a button event or a drag that late_update carries on until the pointer
 * goes up. Both paths share Can_Drag and on_Drag, which listeners can change in the middle of a
 * step, so the flags are read again between events.
 */
#include "game/input/input_contol.h"

#include <optional>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "game/input/pointer_point.h"

void input_contol::start_drag() { Can_Drag = true; }

void input_contol::stop_drag() {
    Can_Drag = false;
    on_Drag = false;
}

void input_contol::mouse_direct_tirgger() {
    if (!Can_Drag) {
        control_Down.invoke();
        return;
    }
    const std::optional<engine::Vec3> point = pointer_world_point(world());
    if (!point) return;
    on_Drag = true;
    // With the object at x 5 and the press at x 4, the offset is 1: a pointer at x 6 then asks for
    // x 7, and the object does not jump to the finger.
    drag_offset = game_object().position().xy() - point->xy();
}

void input_contol::late_update() {
    if (!dragging()) return;
    const std::optional<engine::Vec3> point = pointer_world_point(world());
    if (!point) return;
    control_Drag.invoke({point->x + drag_offset.x, point->y + drag_offset.y, 0});
    // A listener may end the drag (a side item that freezes or flies off): it then hears no more.
    if (!dragging()) return;
    control_slider.invoke(*point);
    if (!dragging()) return;
    if (world().pointer().went_up()) {
        // Cleared before the event, so listeners of control_Up find the drag already over.
        on_Drag = false;
        control_Up.invoke();
    }
}

void input_contol::fields(engine::Fields& f) {
    f("trigger_rage", trigger_rage)("trigger_radio", trigger_radio)("trigger_center", trigger_center)("isCube", isCube)(
        "control_Down", control_Down)("control_Up", control_Up)("control_Drag", control_Drag)("control_slider", control_slider)(
        "Can_Drag", Can_Drag)("on_Drag", on_Drag)("drag_offset", drag_offset);
}
