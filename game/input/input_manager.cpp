#include "game/input/input_manager.h"

#include <utility>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/world/world.h"
#include "game/input/input_contol.h"
#include "game/input/pointer_point.h"

namespace {
// Small enough that a finger picks one control, large enough to forgive the edge of a sprite.
constexpr float hit_radius = 0.1f;

/// A control that would do something with a press: a drag handle, or a button that something
/// listens to. One that would not (a cup still filling under the nozzle, a frozen shawarma) lets
/// the press through to what lies behind it, the piece it stands on.
bool takes_presses(const input_contol& control) { return control.Can_Drag || control.control_Down.binding_count() > 0; }
}  // namespace

void Input_Manager::update() {
    const std::optional<engine::Vec3> point = pointer_world_point(world());
    if (!point) return;
    mouspoint = {point->x, point->y, 0};
    if (dont_input) return;
    // A tap within one frame presses first, then releases.
    if (world().pointer().went_down()) press(*point);
    if (world().pointer().went_up()) release(*point);
}

input_contol* Input_Manager::hit_test(engine::Vec3 point) const {
    for (const engine::Collider2D* hit :
         world().physics().overlap_circle_all(point.xy(), hit_radius, world().layers().mask({"equip"})))
        if (input_contol* control = hit->game_object().get_component<input_contol>(); control && takes_presses(*control))
            return control;
    return nullptr;
}

void Input_Manager::press(engine::Vec3 point) {
    dragging_ = false;
    input_contol* control = hit_test(point);
    if (!control) return;
    world().log().debug(control->game_object().name());
    control->mouse_direct_tirgger();
    dragging_ = control->on_Drag;
}

void Input_Manager::release(engine::Vec3 point) {
    const bool ends_a_drag = std::exchange(dragging_, false);
    input_contol* control = hit_test(point);
    // A drag handle ends its drag in its own step, so that it hears the release wherever it is.
    if (!control || control->Can_Drag) return;
    // The release that ends a drag belongs to the dragged control alone, whatever lies in front
    // of it; and a drag its owner has stopped ends silently, though the finger is over the
    // object, which is now a button.
    if (ends_a_drag) return;
    control->on_Drag = false;
    control->control_Up.invoke();
}

void Input_Manager::fields(engine::Fields& f) { f("dont_input", dont_input)("mouspoint", mouspoint); }
