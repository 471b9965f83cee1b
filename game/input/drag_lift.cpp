/*
 * Compares the handle's drag flags with the saved orders each frame, and raises or restores the
 * sprites' sorting orders when the two disagree. The saved list doubles as the lifted state, so
 * putting down twice does nothing.
 */
#include "game/input/drag_lift.h"

#include <algorithm>
#include <climits>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/input_contol.h"

void Drag_Lift::late_update() {
    const input_contol* control = handle.get();
    const bool dragging = control && control->Can_Drag && control->on_Drag;
    if (dragging && !lifted()) lift();
    if (!dragging && lifted()) put_down();
}

void Drag_Lift::on_disable() { put_down(); }

void Drag_Lift::lift() {
    const auto renderers = game_object().get_components_in_children<engine::SpriteRenderer>(true);
    int lowest = INT_MAX;
    for (const engine::SpriteRenderer* r : renderers) lowest = std::min(lowest, r->sorting_order);
    for (engine::SpriteRenderer* r : renderers) {
        kept_.push_back({engine::Ref<engine::SpriteRenderer>(*r), r->sorting_order});
        // With lifted_order 100, orders 3, 5 and 9 become 100, 102 and 106.
        r->sorting_order = lifted_order + (r->sorting_order - lowest);
    }
}

void Drag_Lift::put_down() {
    // A renderer that is gone by now is skipped.
    for (const Kept& k : kept_)
        if (engine::SpriteRenderer* r = k.renderer.get()) r->sorting_order = k.order;
    kept_.clear();
}

void Drag_Lift::fields(engine::Fields& f) { f("handle", handle)("lifted_order", lifted_order); }
