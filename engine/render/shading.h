// The looks of `Shading`, broken down into plain passes that any backend can draw: a textured or
// flat parallelogram with a colour and a blend. Both real backends expand quads here, so the
// window and the screenshots show the same frozen and reveal looks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw.h"

namespace engine {

enum class Blend : std::uint8_t {
    /// Straight-alpha "over".
    Alpha,
    /// Adds colour x alpha to what is there, brightening it.
    Add,
};

struct Pass {
    const Image* image = nullptr;  // null draws a flat colour
    /// Draw the image's shape only: its alpha as white, then tinted by `color`.
    bool silhouette = false;
    /// Bottom-left, bottom-right, top-right, top-left, in the quad's coordinates.
    Vec2 corners[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color;
    Blend blend = Blend::Alpha;
    bool clip = false;
    Rect clip_rect;
};

/// Appends the passes that draw `quad`, in drawing order.
void expand_shading(const Quad& quad, std::vector<Pass>& out);

}  // namespace engine
