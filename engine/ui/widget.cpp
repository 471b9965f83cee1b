/*
 * Places widget rectangles in the world, tests points against them and builds the quads that
 * graphics draw. A graphic joins the renderer and the UI when it is enabled and leaves both when
 * it is disabled. Drawing order and visibility come from the canvas found by climbing the object's
 * ancestors.
 */
#include "engine/ui/widget.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"

namespace engine::ui {

// ---- Widget ----

Rect Widget::local_rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

bool Widget::contains(Vec2 world) const {
    // A widget scaled to nothing (a pop-up while hidden) covers no point at all.
    const Affine2 to_world = game_object().local_to_world();
    // The determinant is the transform's area scale and has to be tested before inverse() is
    // taken. Scales of 0.001 on both axes give 1e-6 and pass; 1e-7 on both give 1e-14 and contain
    // nothing.
    if (std::fabs(to_world.a * to_world.d - to_world.b * to_world.c) < 1e-12f) return false;
    const Affine2 to_local = to_world.inverse();
    return local_rect().contains(to_local.apply(world));
}

Canvas* Widget::canvas() const {
    // The first Canvas met ends the climb, even a disabled one, so a disabled inner canvas hides
    // its widgets under an enabled outer one.
    for (GameObject* o = &game_object(); o; o = o->parent())
        if (Canvas* c = o->get_component<Canvas>()) return c->is_active_and_enabled() ? c : nullptr;
    return nullptr;
}

void Widget::fields(Fields& f) { f("size", size)("pivot", pivot); }

// ---- Graphic ----

void Graphic::on_enable() {
    world().render().add(*this);
    world().ui().add(*this);
    if (Canvas* c = canvas()) c->invalidate_order();
}

void Graphic::on_disable() {
    world().render().remove(*this);
    world().ui().remove(*this);
    if (Canvas* c = canvas()) c->invalidate_order();
}

void Graphic::fields(Fields& f) {
    Widget::fields(f);
    f("color", color)("raycast_target", raycast_target);
}

SortKey Graphic::sort_key() const {
    const Canvas* c = canvas();
    return c ? c->sort_key_for(game_object()) : SortKey{Canvas::kScreenLayer, 0, 0, 0};
}

bool Graphic::visible() const { return is_active_and_enabled() && canvas() != nullptr; }

void Graphic::add_local_quad(DrawList& out, const engine::Image* image, Rect local, UvRect uv, Color c) const {
    const Affine2 m = game_object().local_to_world();
    Quad q;
    q.image = image;
    q.corners[0] = m.apply({local.x, local.y});
    q.corners[1] = m.apply({local.x + local.w, local.y});
    q.corners[2] = m.apply({local.x + local.w, local.y + local.h});
    q.corners[3] = m.apply({local.x, local.y + local.h});
    q.u0 = uv.u0, q.v0 = uv.v0, q.u1 = uv.u1, q.v1 = uv.v1;
    q.color = c;
    out.add(q);
}

}  // namespace engine::ui
