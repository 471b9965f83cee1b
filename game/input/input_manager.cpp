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
    const engine::Collider2D* hit =
        world().physics().overlap_circle(point.xy(), hit_radius, world().layers().mask({"equip"}));
    return hit ? hit->game_object().get_component<input_contol>() : nullptr;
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
