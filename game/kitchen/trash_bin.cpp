#include "game/kitchen/trash_bin.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/input/input_contol.h"

namespace {

/// The drag handle a collider belongs to: on its own object (a press area) or on the object above
/// (a child trigger, as a completed shawarma's).
input_contol* handle_of(const engine::Collider2D& collider) {
    const engine::GameObject& object = collider.game_object();
    if (input_contol* own = object.get_component<input_contol>()) return own;
    return object.parent() ? object.parent()->get_component<input_contol>() : nullptr;
}

}  // namespace

void Trash_Bin::refuse() {
    ++refused;
    if (engine::GameObject* art = look.get()) {
        world().tweens().kill(*art, true);  // a second refusal starts from rest
        world().tweens().shake_position(*art, shake_seconds, shake_strength);
    }
}

// Contacts are compared after the frame's drag steps, so the frame of a release already sees the
// handle stopped, its object still where it was let go.
void Trash_Bin::on_trigger_stay(engine::Collider2D& other) {
    input_contol* handle = handle_of(other);
    if (!handle) return;
    Watched* seen = watch(*handle);
    const bool dragging = handle->Can_Drag && handle->on_Drag;
    const bool let_go = seen->dragging && !dragging && world().pointer().went_up();
    seen->dragging = dragging;
    if (let_go && over_the_bin(handle->game_object().position())) refuse();
}

void Trash_Bin::on_trigger_exit(engine::Collider2D& other) {
    const input_contol* handle = handle_of(other);
    std::erase_if(over_, [handle](const Watched& w) { return !w.handle || w.handle.get() == handle; });
}

Trash_Bin::Watched* Trash_Bin::watch(input_contol& handle) {
    for (Watched& w : over_)
        if (w.handle.get() == &handle) return &w;
    over_.push_back({engine::Ref<input_contol>(handle), false});
    return &over_.back();
}

bool Trash_Bin::over_the_bin(engine::Vec3 point) const {
    engine::WorldShape here;
    here.centre = point.xy();  // a circle of no size: the point itself
    const engine::Collider2D* area = game_object().get_component<engine::Collider2D>();
    return area && engine::shapes_overlap(area->world_shape(), here);
}

void Trash_Bin::fields(engine::Fields& f) {
    f("look", look)("shake_seconds", shake_seconds)("shake_strength", shake_strength)("refused", refused);
}
