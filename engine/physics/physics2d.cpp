// Trigger contacts, one pass a frame:
//   1. place: each registered collider's world shape and the box that bounds it;
//   2. sweep: sort the bounds by their left edge and walk them, so that only pairs whose bounds
//      meet along x reach the shape test; pairs of two plain colliders and pairs on one object
//      are skipped;
//   3. compare: the pairs found, sorted by the colliders' registration serials, are merged with
//      last frame's: new pairs begin, kept pairs stay, missing pairs end;
//   4. deliver: the events are all buffered before the first callback runs, then delivered in
//      pair order. A callback may destroy, deactivate or disable anything, so each delivery checks
//      that both colliders still exist and, for begin and stay, that the contact has not ended
//      meanwhile. Ended contacts are only flagged while callbacks run (the buffered events hold
//      their indices) and erased when the last callback returns.
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

namespace engine {

namespace {

constexpr std::size_t kNoContact = static_cast<std::size_t>(-1);

bool on_layer(const GameObject& object, std::uint32_t mask) {
    int layer = object.layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

/// The object's world z, summed along its parents as GameObject::position does, without the
/// rotations that x and y need.
float world_z(const GameObject& object) {
    float z = 0;
    for (const GameObject* o = &object; o; o = o->parent()) z += o->local_position().z;
    return z;
}

WorldShape probe_circle(Vec2 centre, float radius) {
    WorldShape probe;
    probe.kind = WorldShape::Kind::Circle;
    probe.centre = centre;
    probe.radius = std::max(radius, 0.0f);
    return probe;
}

/// Half the width and height of the axis-aligned box around the shape.
Vec2 bounding_extent(const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Circle) return {s.radius, s.radius};
    if (s.kind == WorldShape::Kind::Capsule)
        return {std::fabs(s.axis.x) * s.half_size.x + s.radius, std::fabs(s.axis.y) * s.half_size.x + s.radius};
    float ax = std::fabs(s.axis.x), ay = std::fabs(s.axis.y);
    return {ax * s.half_size.x + ay * s.half_size.y, ay * s.half_size.x + ax * s.half_size.y};
}

}  // namespace

struct Physics2D::Registered {
    Collider2D* collider;
    std::uint64_t serial;  // grows with each registration: the tiebreaker and the pair order
};

struct Physics2D::Placed {
    Collider2D* collider;
    const GameObject* object;
    std::uint64_t serial;
    WorldShape shape;
    Vec2 low, high;  // bounds
    bool trigger;
};

struct Physics2D::Span {
    float low, high;      // the bounds along x
    std::uint32_t index;  // into placed_
};

struct Physics2D::Contact {
    Collider2D* first;  // registered earlier
    Collider2D* second;
    std::uint64_t first_serial, second_serial;
    bool first_began = false;  // that side has heard the begin, so it is owed the end
    bool second_began = false;
    bool ended = false;

    std::pair<std::uint64_t, std::uint64_t> key() const { return {first_serial, second_serial}; }
};

struct Physics2D::Pending {
    Phase phase;
    std::size_t contact;  // into contacts_ for begin and stay; kNoContact for an end
    Ref<Collider2D> first, second;
    bool to_first = true, to_second = true;
};

Physics2D::Physics2D() = default;

Physics2D::~Physics2D() = default;

std::size_t Physics2D::collider_count() const { return colliders_.size(); }

std::size_t Physics2D::contact_count() const {
    return static_cast<std::size_t>(std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return !c.ended; }));
}

// ---- registration ----

void Physics2D::add(Collider2D& collider) {
    auto same = [&](const Registered& r) { return r.collider == &collider; };
    if (std::any_of(colliders_.begin(), colliders_.end(), same)) return;
    colliders_.push_back({&collider, next_serial_++});
}

void Physics2D::remove(Collider2D& collider) {
    auto same = [&](const Registered& r) { return r.collider == &collider; };
    auto it = std::find_if(colliders_.begin(), colliders_.end(), same);
    if (it == colliders_.end()) return;
    colliders_.erase(it);

    // Flag them all before any callback runs: a callback may remove further colliders.
    std::vector<Pending> ends;
    for (Contact& c : contacts_) {
        if (c.ended || (c.first != &collider && c.second != &collider)) continue;
        c.ended = true;
        if (c.first_began || c.second_began)
            ends.push_back(
                {Phase::Exit, kNoContact, Ref<Collider2D>(c.first), Ref<Collider2D>(c.second), c.first_began, c.second_began});
    }
    ++delivering_;
    for (Pending& end : ends) deliver(end);
    --delivering_;
    if (delivering_ == 0) drop_ended_contacts();
}

// ---- queries ----

Collider2D* Physics2D::overlap_circle(Vec2 centre, float radius, std::uint32_t layer_mask, float min_depth,
                                      float max_depth) const {
    WorldShape probe = probe_circle(centre, radius);
    Collider2D* best = nullptr;
    float best_z = 0;
    for (const Registered& r : colliders_) {
        const GameObject& object = r.collider->game_object();
        if (!on_layer(object, layer_mask)) continue;
        float z = world_z(object);
        if (!(z >= min_depth && z <= max_depth)) continue;
        if (best && z >= best_z) continue;  // the one registered first keeps a tie
        if (!shapes_overlap(probe, r.collider->world_shape())) continue;
        best = r.collider;
        best_z = z;
    }
    return best;
}

std::vector<Collider2D*> Physics2D::overlap_circle_all(Vec2 centre, float radius, std::uint32_t layer_mask, float min_depth,
                                                       float max_depth) const {
    return all_overlapping(probe_circle(centre, radius), layer_mask, min_depth, max_depth);
}

std::vector<Collider2D*> Physics2D::overlap_capsule_all(Vec2 from, Vec2 to, float radius, std::uint32_t layer_mask,
                                                        float min_depth, float max_depth) const {
    return all_overlapping(WorldShape::capsule(from, to, radius), layer_mask, min_depth, max_depth);
}

std::vector<Collider2D*> Physics2D::all_overlapping(const WorldShape& probe, std::uint32_t layer_mask, float min_depth,
                                                    float max_depth) const {
    std::vector<std::pair<float, Collider2D*>> hits;
    for (const Registered& r : colliders_) {
        const GameObject& object = r.collider->game_object();
        if (!on_layer(object, layer_mask)) continue;
        float z = world_z(object);
        if (!(z >= min_depth && z <= max_depth)) continue;
        if (shapes_overlap(probe, r.collider->world_shape())) hits.emplace_back(z, r.collider);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const auto& hit : hits) out.push_back(hit.second);
    return out;
}

Collider2D* Physics2D::overlap_point(Vec2 point, std::uint32_t layer_mask, float min_depth, float max_depth) const {
    return overlap_circle(point, 0, layer_mask, min_depth, max_depth);
}

// ---- trigger contacts ----

void Physics2D::step() {
    bool any_trigger =
        std::any_of(colliders_.begin(), colliders_.end(), [](const Registered& r) { return r.collider->is_trigger; });
    if (!any_trigger && contacts_.empty()) return;
    place_colliders();
    find_contacts();
    compare_with_last_frame();
    deliver_pending();
}

void Physics2D::place_colliders() {
    placed_.clear();
    for (const Registered& r : colliders_) {
        WorldShape shape = r.collider->world_shape();
        Vec2 extent = bounding_extent(shape);
        Vec2 low = shape.centre - extent, high = shape.centre + extent;
        if (!(low.x <= high.x && low.y <= high.y)) continue;  // not a number: it touches nothing
        placed_.push_back({r.collider, &r.collider->game_object(), r.serial, shape, low, high, r.collider->is_trigger});
    }
}

void Physics2D::find_contacts() {
    found_.clear();
    sweep_.clear();
    for (std::uint32_t i = 0; i < placed_.size(); ++i) sweep_.push_back({placed_[i].low.x, placed_[i].high.x, i});
    std::sort(sweep_.begin(), sweep_.end(),
              [](const Span& x, const Span& y) { return x.low != y.low ? x.low < y.low : x.index < y.index; });
    for (std::size_t k = 0; k < sweep_.size(); ++k) {
        for (std::size_t m = k + 1; m < sweep_.size() && sweep_[m].low <= sweep_[k].high; ++m) {
            const Placed& a = placed_[sweep_[k].index];
            const Placed& b = placed_[sweep_[m].index];
            if (!a.trigger && !b.trigger) continue;
            if (a.object == b.object) continue;
            if (b.low.y > a.high.y || a.low.y > b.high.y) continue;
            if (!shapes_overlap(a.shape, b.shape)) continue;
            const Placed& first = a.serial < b.serial ? a : b;
            const Placed& second = a.serial < b.serial ? b : a;
            found_.push_back({first.collider, second.collider, first.serial, second.serial});
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.key() < y.key(); });
}

void Physics2D::compare_with_last_frame() {
    pending_.clear();
    std::size_t last = 0, now = 0;
    while (last < contacts_.size() || now < found_.size()) {
        bool only_last = now == found_.size() || (last < contacts_.size() && contacts_[last].key() < found_[now].key());
        bool only_now = !only_last && (last == contacts_.size() || found_[now].key() < contacts_[last].key());
        if (only_last) {
            const Contact& gone = contacts_[last++];
            pending_.push_back({Phase::Exit, kNoContact, Ref<Collider2D>(gone.first), Ref<Collider2D>(gone.second),
                                gone.first_began, gone.second_began});
        } else if (only_now) {
            pending_.push_back({Phase::Enter, now, Ref<Collider2D>(found_[now].first), Ref<Collider2D>(found_[now].second)});
            ++now;
        } else {
            found_[now].first_began = contacts_[last].first_began;
            found_[now].second_began = contacts_[last].second_began;
            pending_.push_back({Phase::Stay, now, Ref<Collider2D>(found_[now].first), Ref<Collider2D>(found_[now].second)});
            ++last, ++now;
        }
    }
    contacts_.swap(found_);
}

void Physics2D::deliver_pending() {
    ++delivering_;
    for (Pending& event : pending_) deliver(event);
    --delivering_;
    pending_.clear();
    if (delivering_ == 0) drop_ended_contacts();
}

void Physics2D::deliver(Pending& event) {
    switch (event.phase) {
    case Phase::Enter:
        // Each side is marked before it hears the begin, so that a contact ended by one of its
        // callbacks still owes that side the end.
        if (!contact_live(event.contact)) return;
        contacts_[event.contact].first_began = true;
        notify(event.first, event.second, Phase::Enter, event.contact);
        if (!contact_live(event.contact)) return;
        contacts_[event.contact].second_began = true;
        notify(event.second, event.first, Phase::Enter, event.contact);
        break;
    case Phase::Stay:
        if (contact_live(event.contact) && contacts_[event.contact].first_began)
            notify(event.first, event.second, Phase::Stay, event.contact);
        if (contact_live(event.contact) && contacts_[event.contact].second_began)
            notify(event.second, event.first, Phase::Stay, event.contact);
        break;
    case Phase::Exit:
        if (event.to_first) notify(event.first, event.second, Phase::Exit, kNoContact);
        if (event.to_second) notify(event.second, event.first, Phase::Exit, kNoContact);
        break;
    }
}

void Physics2D::notify(const Ref<Collider2D>& side, const Ref<Collider2D>& other, Phase phase, std::size_t contact) {
    if (!side || !other) return;
    Ref<GameObject> object(side->game_object());
    // By index and re-read each time: a callback may add components to the object.
    for (std::size_t i = 0; object && other && contact_live(contact) && i < object->components().size(); ++i) {
        Component& component = *object->components()[i];
        if (component.expired() || !component.enabled()) continue;
        switch (phase) {
        case Phase::Enter: component.on_trigger_enter(*other); break;
        case Phase::Stay: component.on_trigger_stay(*other); break;
        case Phase::Exit: component.on_trigger_exit(*other); break;
        }
    }
}

bool Physics2D::contact_live(std::size_t contact) const { return contact == kNoContact || !contacts_[contact].ended; }

void Physics2D::drop_ended_contacts() {
    std::erase_if(contacts_, [](const Contact& c) { return c.ended; });
}

}  // namespace engine
