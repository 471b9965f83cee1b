#include "engine/render/shading.h"

#include <algorithm>

namespace engine {

namespace {

// Frozen: a pale rim of frost around the shape, the piece itself tinted cold, then a wash of
// icy blue added over it. The rim and the wash brighten, so ice reads as light even on dark art
// (a tint alone could only darken).
constexpr float kFrostRimGrowth = 0.08f;  // the rim's size over the piece's, minus one
constexpr Color kFrostRim{0.85f, 0.94f, 1.0f, 0.85f};
constexpr Color kFrostTint{0.5f, 0.75f, 1.0f, 1.0f};
constexpr Color kFrostWash{0.18f, 0.32f, 0.55f, 1.0f};

Pass base_pass(const Quad& q) {
    Pass p;
    p.image = q.image;
    std::copy(std::begin(q.corners), std::end(q.corners), p.corners);
    p.u0 = q.u0, p.v0 = q.v0, p.u1 = q.u1, p.v1 = q.v1;
    p.color = q.color;
    p.clip = q.clip;
    p.clip_rect = q.clip_rect;
    return p;
}

void grow(Pass& p, float amount) {
    Vec2 centre = (p.corners[0] + p.corners[2]) * 0.5f;
    for (Vec2& c : p.corners) c = centre + (c - centre) * (1 + amount);
}

void add_frozen(const Quad& q, std::vector<Pass>& out) {
    Pass rim = base_pass(q);
    rim.silhouette = true;
    rim.color = kFrostRim.with_alpha(kFrostRim.a * q.color.a);
    grow(rim, kFrostRimGrowth);
    out.push_back(rim);

    Pass body = base_pass(q);
    body.color = q.color * kFrostTint;
    out.push_back(body);

    Pass wash = base_pass(q);
    wash.silhouette = true;
    wash.blend = Blend::Add;
    wash.color = kFrostWash.with_alpha(q.color.a);
    out.push_back(wash);
}

// The overlay uncovers from the bottom edge up: below the line at `reveal` of the height only
// the overlay shows, above it only the base, as a masking shader would draw them. Each is its
// own quad cut at the line, with its uv cut to match.
void add_reveal(const Quad& q, std::vector<Pass>& out) {
    const float amount = q.overlay ? std::clamp(q.reveal, 0.0f, 1.0f) : 0.0f;
    const Vec2 left = q.corners[0] + (q.corners[3] - q.corners[0]) * amount;
    const Vec2 right = q.corners[1] + (q.corners[2] - q.corners[1]) * amount;
    if (amount < 1) {
        Pass base = base_pass(q);
        base.corners[0] = left, base.corners[1] = right;
        base.v1 = q.v1 + (q.v0 - q.v1) * amount;
        out.push_back(base);
    }
    if (amount > 0) {
        Pass over = base_pass(q);
        over.image = q.overlay;
        const Rect& r = q.overlay_region;
        over.u0 = r.x, over.u1 = r.x + r.w;
        over.v1 = r.y + r.h;
        over.v0 = over.v1 - r.h * amount;
        over.corners[3] = left, over.corners[2] = right;
        out.push_back(over);
    }
}

}  // namespace

void expand_shading(const Quad& quad, std::vector<Pass>& out) {
    switch (quad.shading) {
    case Shading::Normal: out.push_back(base_pass(quad)); break;
    case Shading::Frozen: add_frozen(quad, out); break;
    case Shading::Reveal: add_reveal(quad, out); break;
    }
}

}  // namespace engine
