/*
 * Lays out an order bubble: sizes the body round its active icons, sets the icons in cells and
 * puts the bar on the top edge. `Counter_Bubbles` measures candidate fits with `slide_range`,
 * `body_size` and `footprint`, which move nothing, then stores its choice in `fit` and calls
 * `arrange` to apply it. Measuring and drawing share the same icon counts, grid and home corner,
 * so they agree while the active icons stay the same. Icons are counted anew on each call; nothing
 * here notices a change by itself.
 */
#include "game/customers/order_bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/ui/image.h"

using engine::GameObject;
using engine::Vec2;

namespace {

/// The icons a container shows: its active children, none while it is hidden itself.
std::vector<GameObject*> icons_of(const GameObject* container) {
    std::vector<GameObject*> out;
    if (!container || !container->active_self()) return out;
    for (GameObject* c : container->children())
        if (c->active_self()) out.push_back(c);
    return out;
}

/// The icons of each row, left to right.
std::vector<int> row_counts(const std::vector<Order_Bubble::Row>& rows) {
    std::vector<int> counts;
    for (const Order_Bubble::Row& row : rows) {
        int icons = 0;
        for (const auto& container : row.containers) icons += static_cast<int>(icons_of(container.get()).size());
        counts.push_back(icons);
    }
    return counts;
}

/// Cells across and rows down that `counts` take when a row holds at most `columns` cells.
struct Grid {
    int across = 1;
    int down = 1;
};
// Zero `columns` leaves each row on one line. With counts {5, 1} and `columns` 2, the first row
// takes 3 lines and the second 1, giving 2 across and 4 down.
Grid grid_for(const std::vector<int>& counts, int columns) {
    Grid g{1, 0};
    for (int icons : counts) {
        if (icons == 0) continue;
        const int per_row = columns > 0 ? std::min(columns, icons) : icons;
        g.across = std::max(g.across, per_row);
        g.down += (icons + per_row - 1) / per_row;
    }
    // An order without icons still gets a body of one cell.
    g.down = std::max(g.down, 1);
    return g;
}

}  // namespace

void Order_Bubble::Row::fields(engine::Fields& f) { f("containers", containers); }

void Order_Bubble::Fit::fields(engine::Fields& f) { f("columns", columns)("slide", slide)("scale", scale); }

Vec2 Order_Bubble::home_corner() const {
    // Read once, before `arrange` first moves the body; reading the moved position later would add
    // each slide to the previous one.
    if (!home_) {
        const engine::Vec3 at = body ? body->game_object().local_position() : engine::Vec3{};
        home_ = Vec2{at.x, at.y};
    }
    return *home_;
}

Vec2 Order_Bubble::corner_for(const Fit& f) const {
    const Vec2 home = home_corner();
    return tail_edge == TailEdge::bottom ? Vec2{home.x + f.slide, home.y} : Vec2{home.x, home.y + f.slide};
}

int Order_Bubble::widest_row() const {
    const std::vector<int> counts = row_counts(rows);
    // At least 1, so that a search counting down from here tries one layout even for an empty
    // bubble.
    return std::max(1, counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end()));
}

Vec2 Order_Bubble::body_size(const Fit& f) const {
    const Grid g = grid_for(row_counts(rows), f.columns);
    return {(static_cast<float>(g.across) * cell.x + 2 * padding.x) * f.scale,
            (static_cast<float>(g.down) * cell.y + 2 * padding.y) * f.scale};
}

// The tail must meet the straight part of its edge: a slide s puts the edge's straight stretch
// at [corner + s + margin, corner + s + length - margin], which must hold the tail's span.
Vec2 Order_Bubble::slide_range(Vec2 size) const {
    const Vec2 home = home_corner();
    const float corner = tail_edge == TailEdge::bottom ? home.x : home.y;
    const float length = tail_edge == TailEdge::bottom ? size.x : size.y;
    // With a tail span of 0 to 1, a margin of 0.5, a length of 6 and a corner at -2, the slide
    // runs from -2.5 to 1.5.
    const float low = tail_span.y + corner_margin - length - corner;
    const float high = tail_span.x - corner_margin - corner;
    // Zero stays in the range even when the body is too short for the tail, so the home place can
    // be tried.
    return {std::min(low, 0.0f), std::max(high, 0.0f)};
}

engine::Rect Order_Bubble::footprint(const Fit& f) const {
    const Vec2 size = body_size(f);
    const Vec2 corner = corner_for(f);
    float left = corner.x, right = corner.x + size.x, bottom = corner.y, top = corner.y + size.y;
    if (bar) {
        const float middle = corner.x + size.x / 2;
        left = std::min(left, middle - bar_size.x / 2);
        right = std::max(right, middle + bar_size.x / 2);
        // The bar is centred on the top edge, so only its upper half adds height.
        top += bar_size.y / 2;
    }
    return {left, bottom, right - left, top - bottom};
}

void Order_Bubble::arrange() {
    engine::ui::Image* frame = body.get();
    if (!frame) return;
    const std::vector<int> counts = row_counts(rows);
    const float s = fit.scale;
    const Vec2 room{cell.x * s, cell.y * s};
    const Vec2 size = body_size(fit);
    frame->size = size;
    const Vec2 corner = corner_for(fit);
    const engine::Vec3 at = frame->game_object().local_position();
    frame->game_object().set_local_position({corner.x, corner.y, at.z});

    // Rows from the top down, each line of cells centred across the body. The containers stand at
    // the bubble's origin, drawn at the fit's scale; their icons sit in their cells.
    float centre_y = corner.y + size.y - padding.y * s - room.y / 2;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Skipping an empty row also keeps `per_line` above zero for the divisions below.
        if (counts[r] == 0) continue;
        const int per_line = fit.columns > 0 ? std::min(fit.columns, counts[r]) : counts[r];
        // Runs on across the row's containers, so their icons share lines and wrap together.
        int placed = 0;
        for (const auto& ref : rows[r].containers) {
            GameObject* container = ref.get();
            const std::vector<GameObject*> icons = icons_of(container);
            // Also passes over an empty handle, before `container` is used.
            if (icons.empty()) continue;
            container->set_local_position({0, 0, container->local_position().z});
            container->set_local_scale({s, s, 1});
            for (GameObject* icon : icons) {
                const int line = placed / per_line, column = placed % per_line;
                // Five icons at 2 per line give lines of 2, 2 and 1; the last is centred by its
                // own count.
                const int in_line = std::min(per_line, counts[r] - line * per_line);
                const float left = corner.x + (size.x - static_cast<float>(in_line) * room.x) / 2;
                const float x = left + room.x * (static_cast<float>(column) + 0.5f);
                const float y = centre_y - room.y * static_cast<float>(line);
                // The container's scale multiplies this position again, so dividing by `s` lands
                // the icon at (x, y); `s` must not be zero.
                icon->set_local_position({x / s, y / s, icon->local_position().z});
                ++placed;
            }
        }
        centre_y -= room.y * static_cast<float>((counts[r] + per_line - 1) / per_line);
    }
    if (GameObject* top = bar.get()) top->set_local_position({corner.x + size.x / 2, corner.y + size.y, top->local_position().z});
}

void Order_Bubble::fields(engine::Fields& f) {
    f("body", body)("rows", rows)("cell", cell)("padding", padding)("bar", bar)("bar_size", bar_size)("tail_span", tail_span)(
        "corner_margin", corner_margin)("fit", fit);
}
