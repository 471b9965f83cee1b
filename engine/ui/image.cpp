#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"

// Fill geometry works in the rectangle's normalised space (0..1 from the bottom-left); radial
// fills in the square around its centre (-1..1), where a sweep of 90 degrees is one quadrant
// whatever the rectangle's shape. A quadrant partly swept is cut along the sweep's ray into at
// most one rectangle and one right triangle, and the triangle becomes a staircase of thin
// rectangles whose steps straddle the ray (each step reaches the ray's height at its middle, so
// the area shown is exact). When the widget lies square on the screen the steps end on pixel
// edges, one pixel each: no pixel centre then sits on an edge two steps share, where rounding
// could leave a row to neither.

namespace engine::ui {

namespace {

constexpr float kEpsilon = 1e-5f;
// Steps of a turned widget, whose edges cannot follow the pixels: about this many pixels each.
constexpr float kStepPixels = 1.5f;
constexpr int kMaxSteps = 512;

/// Screen pixels along one axis of the square: pixel = scale * s + offset. Off the grid (a turned
/// widget), only the scale's size counts.
struct AxisPixels {
    float scale = 0;
    float offset = 0;
    bool on_grid = false;
};

/// Receives a part of the rectangle, normalised: (nx0, ny0) to (nx1, ny1).
template <class Emit>
void square_rect(Emit& emit, Vec2 a, Vec2 b) {
    // Square space (-1..1) to normalised (0..1).
    emit((std::min(a.x, b.x) + 1) / 2, (std::min(a.y, b.y) + 1) / 2, (std::max(a.x, b.x) + 1) / 2, (std::max(a.y, b.y) + 1) / 2);
}

Vec2 axis_at(int degrees) {
    switch (((degrees % 360) + 360) % 360) {
    case 0: return {1, 0};
    case 90: return {0, 1};
    case 180: return {-1, 0};
    default: return {0, -1};
    }
}

/// Where the steps along an axis from the centre (0) to `k` end, in 0..k, `axis_sign` telling
/// whether the axis runs with the pixels or against them.
std::vector<float> step_edges(const AxisPixels& px, float axis_sign, float k) {
    std::vector<float> edges{0};
    const float slope = px.scale * axis_sign;  // pixels per unit along the axis
    const float length = std::fabs(slope) * k;
    if (px.on_grid && length > 1) {
        const int stride = std::max(1, static_cast<int>(std::ceil(length / kMaxSteps)));
        const float p0 = px.offset, p1 = px.offset + slope * k;
        const int first = static_cast<int>(std::ceil(std::min(p0, p1))), last = static_cast<int>(std::floor(std::max(p0, p1)));
        for (int n = first; n <= last; n += stride)
            if (float a = (n - p0) / slope; a > kEpsilon && a < k - kEpsilon) edges.push_back(a);
        std::sort(edges.begin(), edges.end());
    } else {
        const int steps = std::clamp(static_cast<int>(std::ceil(length / kStepPixels)), 1, kMaxSteps);
        for (int i = 1; i < steps; ++i) edges.push_back(k * i / steps);
    }
    edges.push_back(k);
    return edges;
}

/// The part of a quadrant swept from the axis at `from_deg` through `sweep_deg` (0..90) towards
/// the axis at `to_deg`. With A and B those axes, points are a·A + b·B for a, b in 0..1.
template <class Emit>
void wedge(Emit& emit, int from_deg, int to_deg, float sweep_deg, const AxisPixels& px_x, const AxisPixels& px_y) {
    const Vec2 A = axis_at(from_deg), B = axis_at(to_deg);
    auto at = [&](float a, float b) { return A * a + B * b; };
    const float t = std::tan(sweep_deg * kDegToRad);
    // The ray leaves the quadrant through the far edge across A (t <= 1) or the one across B.
    float k = 1, m = t;
    if (t > 1) {
        k = 1 / t, m = 1;
        square_rect(emit, at(k, 0), at(1, 1));  // beyond a = k the whole height is swept
    }
    // The triangle 0, kA, kA + mB: at a it is swept up to b = a·m/k.
    const std::vector<float> edges = A.x != 0 ? step_edges(px_x, A.x, k) : step_edges(px_y, A.y, k);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const float a0 = edges[i], a1 = edges[i + 1];
        square_rect(emit, at(a0, 0), at(a1, m * (a0 + a1) / (2 * k)));
    }
}

template <class Emit>
void radial_fill(Emit& emit, float amount, int start_deg, bool clockwise, const AxisPixels& px_x, const AxisPixels& px_y) {
    const float sweep = 360 * amount;
    float lo = clockwise ? start_deg - sweep : static_cast<float>(start_deg);
    lo -= std::floor(lo / 360) * 360;
    const float hi = lo + sweep;
    // Up to two spans within 0..360, since the sweep may pass 0 degrees.
    const float spans[2][2] = {{lo, std::min(hi, 360.0f)}, {0, hi - 360}};
    for (const auto& span : spans) {
        for (int q0 = 0; q0 < 360; q0 += 90) {
            const int q1 = q0 + 90;
            const float a = std::max(span[0], static_cast<float>(q0)), b = std::min(span[1], static_cast<float>(q1));
            if (b - a <= kEpsilon) continue;
            const bool from_start = a <= q0 + kEpsilon, to_end = b >= q1 - kEpsilon;
            if (from_start && to_end)
                square_rect(emit, axis_at(q0) + axis_at(q1), {0, 0});
            else if (from_start)
                wedge(emit, q0, q1, b - q0, px_x, px_y);
            else if (to_end)
                wedge(emit, q1, q0, q1 - a, px_x, px_y);
            // A span inside a quadrant touching neither axis cannot happen: sweeps start on an axis.
        }
    }
}

int radial_start(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
    case FillOrigin::Bottom: return 270;
    }
    return 90;
}

}  // namespace

void Image::draw(DrawList& out) const {
    const Color c = draw_color();
    if (c.a <= 0) return;
    const Sprite& s = active_sprite();
    const engine::Image* picture = s.empty() ? nullptr : world().render().image(s.image);
    const UvRect uv = picture ? UvRect{s.region.x, s.region.y, s.region.x + s.region.w, s.region.y + s.region.h} : UvRect{};
    const Rect r = local_rect();
    if (type == ImageType::Sliced && picture) {
        draw_sliced(out, *picture, s, r, uv, c);
        return;
    }
    if (type != ImageType::Filled) {
        add_local_quad(out, picture, r, uv, c);
        return;
    }
    const float amount = std::clamp(fill_amount, 0.0f, 1.0f);
    if (amount <= 0) return;

    auto emit = [&](float nx0, float ny0, float nx1, float ny1) {
        if (nx1 - nx0 <= kEpsilon || ny1 - ny0 <= kEpsilon) return;
        auto u = [&](float nx) { return uv.u0 + nx * (uv.u1 - uv.u0); };
        auto v = [&](float ny) { return uv.v1 - ny * (uv.v1 - uv.v0); };  // image rows run top down
        const Rect part{r.x + nx0 * r.w, r.y + ny0 * r.h, (nx1 - nx0) * r.w, (ny1 - ny0) * r.h};
        add_local_quad(out, picture, part, {u(nx0), v(ny1), u(nx1), v(ny0)}, c);
    };
    switch (fill_method) {
    case FillMethod::Horizontal:
        if (fill_origin == FillOrigin::Right)
            emit(1 - amount, 0, 1, 1);
        else
            emit(0, 0, amount, 1);
        break;
    case FillMethod::Vertical:
        if (fill_origin == FillOrigin::Top)
            emit(0, 1 - amount, 1, 1);
        else
            emit(0, 0, 1, amount);
        break;
    case FillMethod::Radial360: {
        // The square's axes in screen pixels, through the camera when there is one.
        Affine2 m = game_object().local_to_world();
        const Camera* cam = world().ui().camera();
        if (cam) m = cam->world_to_screen_map() * m;
        const bool on_grid = cam && std::fabs(m.b) < kEpsilon * std::fabs(m.a) && std::fabs(m.c) < kEpsilon * std::fabs(m.d);
        const Canvas* canvas_above = canvas();
        const float canvas_pixels = canvas_above ? canvas_above->pixel_scale() : 1;
        const Vec2 scale = cam ? m.axis_scale() : Vec2{canvas_pixels, canvas_pixels};
        AxisPixels px_x{on_grid ? m.a * r.w / 2 : scale.x * r.w / 2, m.a * (r.x + r.w / 2) + m.tx, on_grid};
        AxisPixels px_y{on_grid ? m.d * r.h / 2 : scale.y * r.h / 2, m.d * (r.y + r.h / 2) + m.ty, on_grid};
        radial_fill(emit, amount, radial_start(fill_origin), fill_clockwise, px_x, px_y);
        break;
    }
    }
}

// The cuts keep their share of the picture when a small rectangle shrinks the borders: a corner
// then shows all of its pixels, smaller.
void Image::draw_sliced(DrawList& out, const engine::Image& picture, const Sprite& s, Rect r, UvRect uv, Color c) const {
    const float pixels_wide = static_cast<float>(picture.width) * s.region.w;
    const float pixels_high = static_cast<float>(picture.height) * s.region.h;
    if (pixels_wide <= 0 || pixels_high <= 0) return;
    auto fit = [](float a, float b, float room) {
        const float both = a + b;
        const float k = both > room && both > 0 ? room / both : 1;
        return std::pair{a * k, b * k};
    };
    const auto [left, right] = fit(std::max(slice_border.left, 0.0f), std::max(slice_border.right, 0.0f), r.w);
    const auto [bottom, top] = fit(std::max(slice_border.bottom, 0.0f), std::max(slice_border.top, 0.0f), r.h);
    // A border's share of the picture, signed like the region so that a mirrored one stays mirrored.
    auto share = [&](float border, float pixels, float span) {
        return std::max(border, 0.0f) * slice_pixels_per_unit / pixels * span;
    };
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    const float xs[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
    const float us[4] = {uv.u0, uv.u0 + share(slice_border.left, pixels_wide, du),
                         uv.u1 - share(slice_border.right, pixels_wide, du), uv.u1};
    // Rows run from the bottom up; the picture's rows run top down.
    const float ys[4] = {r.y, r.y + bottom, r.y + r.h - top, r.y + r.h};
    const float vs[4] = {uv.v1, uv.v1 - share(slice_border.bottom, pixels_high, dv),
                         uv.v0 + share(slice_border.top, pixels_high, dv), uv.v0};
    for (int row = 0; row < 3; ++row) {
        if (ys[row + 1] - ys[row] <= kEpsilon) continue;
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] - xs[column] <= kEpsilon) continue;
            add_local_quad(out, &picture, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                           {us[column], vs[row + 1], us[column + 1], vs[row]}, c);
        }
    }
}

void Image::fields(Fields& f) {
    Graphic::fields(f);
    f("sprite", sprite.image)("type", type)("fill_method", fill_method)("fill_origin", fill_origin);
    f("fill_clockwise", fill_clockwise)("fill_amount", fill_amount);
    f("slice_border", slice_border)("slice_pixels_per_unit", slice_pixels_per_unit);
}

}  // namespace engine::ui
