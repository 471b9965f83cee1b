/*
 * Turns colliders into world-space shapes and decides whether two such shapes touch. Each
 * world_shape() applies the object's transform to the local offset and size, and shapes_overlap()
 * picks the test for the pair of kinds. Capsules are treated as a segment with a radius, boxes as
 * a centre, a unit axis and half extents. The round-shape tests compare squared distances with a
 * squared reach, which needs no square root and requires radii that are not negative. Touching
 * counts as overlap throughout.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics2d.h"
#include "engine/world/world.h"

namespace engine {

namespace {

constexpr Vec2 quarter_turn_left(Vec2 v) { return {-v.y, v.x}; }

struct Segment {
    Vec2 a, b;
};

// Rebuilds the two ends from centre, axis and half length. A capsule of no length gives a == b,
// which the distance code accepts.
Segment core_segment(const WorldShape& capsule) {
    const Vec2 half = capsule.axis * capsule.half_size.x;
    return {capsule.centre - half, capsule.centre + half};
}

float squared_distance_to_segment(Vec2 p, Segment s) {
    const Vec2 along = s.b - s.a;
    const float length_squared = along.dot(along);
    // t is the nearest point's place along the segment, held to its ends; a segment of no length
    // uses its start, avoiding a division by zero. For p = (3, 4) and the segment (0, 0) to (2,
    // 0), t = 6 / 4 is clamped to 1, the gap is (1, 4) and the result 17.
    const float t = length_squared > 0 ? std::clamp((p - s.a).dot(along) / length_squared, 0.0f, 1.0f) : 0.0f;
    const Vec2 gap = p - (s.a + along * t);
    return gap.dot(gap);
}

float cross(Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; }

/// The segments meet (touching counts).
bool segments_meet(Segment s, Segment t) {
    // Positive when p lies left of the line from a to b, negative when right, zero when on it.
    auto side = [](Vec2 a, Vec2 b, Vec2 p) { return cross(b - a, p - a); };
    const float s_a = side(t.a, t.b, s.a), s_b = side(t.a, t.b, s.b);
    const float t_a = side(s.a, s.b, t.a), t_b = side(s.a, s.b, t.b);
    // A proper crossing needs each segment's ends strictly on opposite sides of the other. Any
    // zero falls through to the end tests, since segments in line give zeros even when they are
    // far apart.
    if (((s_a > 0 && s_b < 0) || (s_a < 0 && s_b > 0)) && ((t_a > 0 && t_b < 0) || (t_a < 0 && t_b > 0))) return true;
    // Touching or in line: an end lies on the other segment.
    return squared_distance_to_segment(s.a, t) == 0 || squared_distance_to_segment(s.b, t) == 0 ||
           squared_distance_to_segment(t.a, s) == 0 || squared_distance_to_segment(t.b, s) == 0;
}

/// Two segments that do not meet are nearest at an end of one of them.
float squared_distance_between(Segment s, Segment t) {
    if (segments_meet(s, t)) return 0;
    return std::min({squared_distance_to_segment(s.a, t), squared_distance_to_segment(s.b, t),
                     squared_distance_to_segment(t.a, s), squared_distance_to_segment(t.b, s)});
}

bool capsule_touches_circle(const WorldShape& capsule, const WorldShape& circle) {
    const float reach = capsule.radius + circle.radius;
    return squared_distance_to_segment(circle.centre, core_segment(capsule)) <= reach * reach;
}

bool capsule_touches_capsule(const WorldShape& a, const WorldShape& b) {
    const float reach = a.radius + b.radius;
    return squared_distance_between(core_segment(a), core_segment(b)) <= reach * reach;
}

bool capsule_touches_box(const WorldShape& capsule, const WorldShape& box) {
    // In the box's own frame: the core segment against the rectangle's edges. A segment that
    // meets no edge is inside the box (an end is, so its gap is 0) or nearest at an end or a
    // corner.
    const Vec2 side_axis = quarter_turn_left(box.axis);
    // Projecting on two perpendicular unit axes keeps distances, so the radius needs no
    // conversion.
    auto local = [&](Vec2 p) {
        const Vec2 d = p - box.centre;
        return Vec2{d.dot(box.axis), d.dot(side_axis)};
    };
    const Segment world_core = core_segment(capsule);
    const Segment core{local(world_core.a), local(world_core.b)};
    const Vec2 h = box.half_size;
    auto squared_gap = [&](Vec2 p) {
        const Vec2 gap = p - Vec2{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y)};
        return gap.dot(gap);
    };
    const Vec2 corners[] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    float nearest = std::min(squared_gap(core.a), squared_gap(core.b));
    for (int i = 0; i < 4; ++i) {
        const Segment edge{corners[i], corners[(i + 1) % 4]};
        // Ends and corners alone would miss a core that passes right through. With half size (1,
        // 1), a core from (-5, 0) to (5, 0) and radius 0.5, the squared gaps are 16 at the ends
        // and 1 at the corners, all above 0.25.
        if (segments_meet(core, edge)) return true;
        nearest = std::min(nearest, squared_distance_to_segment(corners[i], core));
    }
    return nearest <= capsule.radius * capsule.radius;
}

bool circle_touches_circle(const WorldShape& a, const WorldShape& b) {
    Vec2 d = b.centre - a.centre;
    float reach = a.radius + b.radius;
    return d.dot(d) <= reach * reach;
}

bool circle_touches_box(const WorldShape& circle, const WorldShape& box) {
    // In the box's own frame the nearest point of the box is the clamped centre.
    Vec2 d = circle.centre - box.centre;
    Vec2 local{d.dot(box.axis), d.dot(quarter_turn_left(box.axis))};
    Vec2 nearest{std::clamp(local.x, -box.half_size.x, box.half_size.x), std::clamp(local.y, -box.half_size.y, box.half_size.y)};
    Vec2 gap = local - nearest;
    return gap.dot(gap) <= circle.radius * circle.radius;
}

bool box_touches_box(const WorldShape& a, const WorldShape& b) {
    // Separating axes: two rectangles are apart exactly when one of their four edge normals
    // separates their projections.
    auto reach = [](const WorldShape& box, Vec2 normal) {
        // Half the length of the box's projection on the normal. A box of half size (1, 1) turned
        // 45 degrees reaches about 0.707 + 0.707 = 1.414 along x.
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
    // The x column has no usable length here, so the y column (c, d) is turned a quarter right. A
    // mirrored object may get the opposite direction, which describes the same box because it is
    // symmetric about its centre.
    if (axis_scale.y > kTiny) return Vec2{m.d, -m.c} / axis_scale.y;
    // Both axes have collapsed, so any unit direction will do.
    return {1, 0};
}

}  // namespace

WorldShape WorldShape::capsule(Vec2 from, Vec2 to, float radius) {
    WorldShape shape;
    shape.kind = Kind::Capsule;
    shape.centre = (from + to) * 0.5f;
    shape.radius = std::max(radius, 0.0f);
    const Vec2 along = to - from;
    const float length = std::sqrt(along.dot(along));
    if (length > 0) shape.axis = along / length;
    shape.half_size = {length * 0.5f, 0};
    return shape;
}

bool shapes_overlap(const WorldShape& a, const WorldShape& b) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Capsule) {
        switch (b.kind) {
        case Kind::Circle: return capsule_touches_circle(a, b);
        case Kind::Box: return capsule_touches_box(a, b);
        case Kind::Capsule: return capsule_touches_capsule(a, b);
        }
    }
    // Overlap is symmetric, so swapping puts the capsule first; a is not a capsule here, and the
    // second call returns from the switch.
    if (b.kind == Kind::Capsule) return shapes_overlap(b, a);
    if (a.kind == Kind::Circle) return b.kind == Kind::Circle ? circle_touches_circle(a, b) : circle_touches_box(a, b);
    return b.kind == Kind::Circle ? circle_touches_box(b, a) : box_touches_box(a, b);
}

void Collider2D::on_enable() { world().physics().add(*this); }

// Also ends the collider's current contacts, so trigger exit callbacks can run before this
// returns.
void Collider2D::on_disable() { world().physics().remove(*this); }

void Collider2D::fields(Fields& f) { f("offset", offset)("is_trigger", is_trigger); }

WorldShape CircleCollider2D::world_shape() const {
    Affine2 m = game_object().local_to_world();
    Vec2 scale = m.axis_scale();
    WorldShape shape;
    shape.kind = WorldShape::Kind::Circle;
    shape.centre = m.apply(offset);
    // A radius of -0.5 counts as 0.5; under scale (2, 3) it becomes 1.5.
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
    // std::clamp in the box tests needs -h <= h, hence fabs on the size. Size (2, 4) under scale
    // (3, 1) gives half extents (3, 2).
    shape.half_size = {std::fabs(size.x) * 0.5f * scale.x, std::fabs(size.y) * 0.5f * scale.y};
    return shape;
}

void BoxCollider2D::fields(Fields& f) {
    // The base fields go first, so offset and is_trigger precede size.
    Collider2D::fields(f);
    f("size", size);
}

}  // namespace engine
