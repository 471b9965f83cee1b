// The 2D physics of a world: overlap queries over the colliders and trigger contacts.
//
// Every collider enabled on an active scene object is registered here (see collider2d.h), in the
// order it was enabled; that order breaks every tie. Queries look at the colliders as they stand
// at the call, so they may be asked from anywhere, trigger callbacks included.
//
// Trigger contacts: a pair of colliders on different objects is in contact while at least one of
// them is a trigger and their shapes overlap. Once a frame (`step`, after the late updates) the
// contacts are compared with the last frame's, and every enabled component of each side's object
// hears on_trigger_enter, then on_trigger_stay every frame while the overlap lasts, then
// on_trigger_exit, each naming the other side's collider. A collider that leaves physics while
// in contact (disabled, deactivated, destroyed) ends its contacts there and then, so both sides
// hear the exit once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider2D;
struct WorldShape;

/// The layer mask that lets every layer through; a layer's bit is `1u << layer`.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

class Physics2D {
public:
    /// Colliders find it through their world; it needs nothing else from the world.
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// The collider overlapping the circle whose object has the lowest world z (the one enabled
    /// first among equals), or null. Only objects whose layer is in `layer_mask` and whose world
    /// z lies in [min_depth, max_depth] count. The result is not retained: it lives as long as
    /// its object.
    Collider2D* overlap_circle(Vec2 centre, float radius, std::uint32_t layer_mask = kAllLayers,
                               float min_depth = -std::numeric_limits<float>::infinity(),
                               float max_depth = std::numeric_limits<float>::infinity()) const;
    /// Every collider overlapping the circle, by increasing world z, then in the order enabled.
    std::vector<Collider2D*> overlap_circle_all(Vec2 centre, float radius, std::uint32_t layer_mask = kAllLayers,
                                                float min_depth = -std::numeric_limits<float>::infinity(),
                                                float max_depth = std::numeric_limits<float>::infinity()) const;
    /// Every collider touched by a circle of `radius` moved from `from` to `to` (a capsule), in
    /// the order overlap_circle_all gives: what a finger of that reach passes over.
    std::vector<Collider2D*> overlap_capsule_all(Vec2 from, Vec2 to, float radius, std::uint32_t layer_mask = kAllLayers,
                                                 float min_depth = -std::numeric_limits<float>::infinity(),
                                                 float max_depth = std::numeric_limits<float>::infinity()) const;
    /// The collider containing the point (edges included), chosen as overlap_circle chooses.
    Collider2D* overlap_point(Vec2 point, std::uint32_t layer_mask = kAllLayers,
                              float min_depth = -std::numeric_limits<float>::infinity(),
                              float max_depth = std::numeric_limits<float>::infinity()) const;

    /// Finds the frame's trigger contacts and delivers begin, stay and end.
    void step();

    /// Colliders taking part now.
    std::size_t collider_count() const;
    /// Trigger contacts found by the last step and not ended since.
    std::size_t contact_count() const;

private:
    friend class Collider2D;
    struct Registered;
    struct Placed;
    struct Span;
    struct Contact;
    struct Pending;
    enum class Phase { Enter, Stay, Exit };

    void add(Collider2D& collider);
    void remove(Collider2D& collider);

    std::vector<Collider2D*> all_overlapping(const WorldShape& probe, std::uint32_t layer_mask, float min_depth,
                                             float max_depth) const;

    void place_colliders();
    void find_contacts();
    void compare_with_last_frame();
    void deliver_pending();
    void deliver(Pending& event);
    void notify(const Ref<Collider2D>& side, const Ref<Collider2D>& other, Phase phase, std::size_t contact);
    bool contact_live(std::size_t contact) const;
    void drop_ended_contacts();

    std::vector<Registered> colliders_;  // in the order enabled
    std::uint64_t next_serial_ = 1;
    std::vector<Contact> contacts_;  // sorted by the pair's serials
    int delivering_ = 0;             // callbacks running: contacts end by flag, not erasure

    // Scratch kept between steps so that a steady scene allocates nothing.
    std::vector<Placed> placed_;
    std::vector<Span> sweep_;  // placed_ by left edge
    std::vector<Contact> found_;
    std::vector<Pending> pending_;
};

}  // namespace engine
