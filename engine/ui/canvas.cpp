/*
 * Fits a canvas over the camera's view and hands out the sort keys its widgets draw by. Enabling
 * registers the canvas with the world's UI system, fits it and marks the order stale; start and
 * each late update fit it again, so camera changes are followed. Sort keys use a cached
 * depth-first numbering, rebuilt on the first request after an invalidation.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"

namespace engine::ui {

namespace {
// Without a camera the picture is assumed to be the usual 10 world units high.
constexpr float kDefaultViewHeight = 10;
}  // namespace

float Canvas::pixel_scale() const {
    const Camera* cam = world().ui().camera();
    const float view_height = cam ? 2 * cam->orthographic_size : kDefaultViewHeight;
    const float screen_height = cam ? cam->pixel_rect().h : static_cast<float>(world().screen().height);
    if (view_height <= 0 || screen_height <= 0) return 1;
    const float pixels_per_world_unit = screen_height / view_height;
    // World units per local unit: a view 10 high, a 1080 reference and a 2160-pixel screen give
    // 216 * 10 / 1080 = 2 pixels per unit.
    const float units =
        render_mode == RenderMode::ScreenSpace ? view_height / reference_size.y : std::fabs(game_object().lossy_scale().y);
    return units > 0 ? pixels_per_world_unit * units : 1;
}

void Canvas::fit_to_camera() {
    if (render_mode != RenderMode::ScreenSpace || reference_size.y <= 0) return;
    const Camera* cam = world().ui().camera();
    if (!cam) return;
    const float scale = 2 * cam->orthographic_size / reference_size.y;
    const Vec3 centre = cam->game_object().position();
    GameObject& self = game_object();
    // With orthographic size 5 and the camera at y 0, y becomes -540 * 10 / 1080 = -5; the
    // object's own z is kept.
    self.set_position({centre.x - reference_size.x / 2 * scale, centre.y - reference_size.y / 2 * scale, self.position().z});
    self.set_euler_angles({});
    // The parent's scale is divided out so the world scale comes out as `scale`; a near-zero
    // parent scale is not divided by.
    const Vec3 parent_scale = self.parent() ? self.parent()->lossy_scale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    self.set_local_scale({div(scale, parent_scale.x), div(scale, parent_scale.y), 1});
}

SortKey Canvas::sort_key_for(const GameObject& widget) const {
    if (draw_order_dirty_) rebuild_order();
    auto it = draw_order_.find(&widget);
    // Objects the walk skipped, such as inactive ones, share index 0 with the canvas object.
    const std::uint32_t index = it == draw_order_.end() ? 0 : it->second;
    // Canvases of equal sorting order keep apart, in creation order; their widgets in hierarchy order.
    const std::uint64_t key = (sequence() << 32) | index;
    if (render_mode == RenderMode::ScreenSpace) return {kScreenLayer, sorting_order, 0, key};
    return {0, sorting_order, game_object().position().z, key};
}

void Canvas::rebuild_order() const {
    draw_order_.clear();
    std::uint32_t next = 0;
    std::vector<const GameObject*> stack{&game_object()};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        draw_order_[o] = next++;
        const auto& children = o->children();
        // The stack pops the last push first, so pushing in reverse numbers earlier siblings and
        // their subtrees first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->active_in_hierarchy()) stack.push_back(*it);
    }
    draw_order_dirty_ = false;
}

void Canvas::on_enable() {
    world().ui().add(*this);
    fit_to_camera();
    invalidate_order();
}

void Canvas::on_disable() { world().ui().remove(*this); }

void Canvas::start() { fit_to_camera(); }

void Canvas::late_update() { fit_to_camera(); }

void Canvas::fields(Fields& f) {
    f("render_mode", render_mode)("sorting_order", sorting_order)("reference_size", reference_size);
}

}  // namespace engine::ui
