#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "engine/physics/physics2d.h"

namespace engine {

namespace {

constexpr Vec2 quarter_turn_left(Vec2 v) { return {-v.y, v.x}; }

bool circle_touches_circle(const WorldShape& a, const WorldShape& b) {
    Vec2 d = b.centre - a.centre;
    float reach = a.radius + b.radius;
    return d.dot(d) <= reach * reach;
}

bool circle_touches_box(const WorldShape& circle, const WorldShape& box) {
    // In the box's own frame the nearest point of the box is the clamped centre.
    Vec2 d = circle.centre - box.centre;
    Vec2 local{d.dot(box.axis), d.dot(quarter_turn_left(box.axis))};
    Vec2 nearest{std::clamp(local.x, -box.half_size.x, box.half_size.x),
                 std::clamp(local.y, -box.half_size.y, box.half_size.y)};
    Vec2 gap = local - nearest;
    return gap.dot(gap) <= circle.radius * circle.radius;
}

bool box_touches_box(const WorldShape& a, const WorldShape& b) {
    // Separating axes: two rectangles are apart exactly when one of their four edge normals
    // separates their projections.
    auto reach = [](const WorldShape& box, Vec2 normal) {
        return box.half_size.x * std::fabs(box.axis.dot(normal)) +
               box.half_size.y * std::fabs(quarter_turn_left(box.axis).dot(normal));
    };
    Vec2 d = b.centre - a.centre;
    const Vec2 normals[] = {a.axis, quarter_turn_left(a.axis), b.axis, quarter_turn_left(b.axis)};
    for (Vec2 n : normals)
        if (std::fabs(d.dot(n)) > reach(a, n) + reach(b, n)) return false;
    return true;
}

/// The world direction of the object's x axis, even when one axis is scaled to nothing.
Vec2 box_axis(const Affine2& m, Vec2 axis_scale) {
    constexpr float kTiny = 1e-12f;
    if (axis_scale.x > kTiny) return Vec2{m.a, m.b} / axis_scale.x;
    if (axis_scale.y > kTiny) return Vec2{m.d, -m.c} / axis_scale.y;
    return {1, 0};
}

}  // namespace

bool shapes_overlap(const WorldShape& a, const WorldShape& b) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Circle) return b.kind == Kind::Circle ? circle_touches_circle(a, b) : circle_touches_box(a, b);
    return b.kind == Kind::Circle ? circle_touches_box(b, a) : box_touches_box(a, b);
}

void Collider2D::on_enable() { world().physics().add(*this); }

void Collider2D::on_disable() { world().physics().remove(*this); }

void Collider2D::fields(Fields& f) { f("offset", offset)("is_trigger", is_trigger); }

WorldShape CircleCollider2D::world_shape() const {
    Affine2 m = game_object().local_to_world();
    Vec2 scale = m.axis_scale();
    WorldShape shape;
    shape.kind = WorldShape::Kind::Circle;
    shape.centre = m.apply(offset);
    shape.radius = std::fabs(radius) * std::max(scale.x, scale.y);
    return shape;
}

void CircleCollider2D::fields(Fields& f) {
    Collider2D::fields(f);
    f("radius", radius);
}

WorldShape BoxCollider2D::world_shape() const {
    Affine2 m = game_object().local_to_world();
    Vec2 scale = m.axis_scale();
    WorldShape shape;
    shape.kind = WorldShape::Kind::Box;
    shape.centre = m.apply(offset);
    shape.axis = box_axis(m, scale);
    shape.half_size = {std::fabs(size.x) * 0.5f * scale.x, std::fabs(size.y) * 0.5f * scale.y};
    return shape;
}

void BoxCollider2D::fields(Fields& f) {
    Collider2D::fields(f);
    f("size", size);
}

}  // namespace engine
