// 2D colliders: circle and box shapes on a scene object, for overlap queries and trigger contacts.
// Queries may also probe with a capsule (a circle moved along a segment), which no collider is.
//
// A collider takes part in physics while it is enabled on an active scene object: it joins
// `world().physics()` in on_enable and leaves in on_disable, which also runs when its object is
// deactivated or destroyed. Template colliders never join, since templates never enable. The
// shape follows the object's world transform: its position, its turn about z (boxes turn with
// it) and its scale.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// A collider's shape in world units, as it stands now, or a query's probe.
struct WorldShape {
    enum class Kind { Circle, Box, Capsule };
    Kind kind = Kind::Circle;
    /// A capsule's centre is the middle of its core segment.
    Vec2 centre;
    /// Circles and capsules (every point within `radius` of the core segment).
    float radius = 0;
    /// Boxes: the unit direction of the box's own x axis; its y axis is a quarter turn left.
    /// Capsules: the direction of the core segment.
    Vec2 axis{1, 0};
    /// Boxes: half the extent along `axis` and along its y axis. Capsules: x is half the core
    /// segment's length.
    Vec2 half_size;

    /// The circle of `radius` moved from `from` to `to`: everything it touches on the way.
    static WorldShape capsule(Vec2 from, Vec2 to, float radius);
};

/// True when the two shapes touch or overlap.
bool shapes_overlap(const WorldShape& a, const WorldShape& b);

/// The base of every collider. Abstract: the shape comes from the derived type.
class Collider2D : public Component {
public:
    static constexpr std::string_view component_type_name = "Collider2D";
    bool is_a(std::string_view type) const override { return type == component_type_name || Component::is_a(type); }

    /// Centre of the shape, in the object's local units.
    Vec2 offset;
    /// A trigger reports begin, stay and end of its overlaps with other colliders; contacts
    /// between two plain colliders are not reported.
    bool is_trigger = false;

    virtual WorldShape world_shape() const = 0;

    void on_enable() final;
    void on_disable() final;
    void fields(Fields& f) override;
};

class CircleCollider2D final : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, Collider2D)

    /// Local units; in the world it grows with the larger of the object's two axis scales.
    float radius = 0.5f;

    WorldShape world_shape() const override;
    void fields(Fields& f) override;
};

class BoxCollider2D final : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, Collider2D)

    /// Full width and height in local units; each side scales with its own axis.
    Vec2 size{1, 1};

    WorldShape world_shape() const override;
    void fields(Fields& f) override;
};

}  // namespace engine
