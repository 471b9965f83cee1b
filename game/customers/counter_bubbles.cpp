#include "game/customers/counter_bubbles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/widget.h"
#include "engine/world/world.h"
#include "game/customers/order_bubble.h"
#include "game/customers/zombie_base.h"

using engine::Rect;
using engine::Vec2;

namespace {

/// A bubble slides in steps of this share of a cell, out from where the scene put it.
constexpr float slide_step_cells = 0.25f;
/// The cells a row of a bubble beside a head keeps while room is held for it.
constexpr int kept_columns = 2;

Rect bounds_of(const engine::Affine2& to_world, Rect local) {
    const Vec2 corners[] = {to_world.apply({local.x, local.y}), to_world.apply({local.x + local.w, local.y}),
                            to_world.apply({local.x, local.y + local.h}), to_world.apply({local.x + local.w, local.y + local.h})};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool overlap(const Rect& a, const Rect& b, float gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

bool inside(const Rect& inner, const Rect& outer, float gap) {
    return inner.x >= outer.x + gap && inner.x + inner.w <= outer.x + outer.w - gap && inner.y >= outer.y + gap &&
           inner.y + inner.h <= outer.y + outer.h - gap;
}

/// The slides to try for a body of `size`: where the scene put it first, then further out either
/// way, up to the ends of its range.
std::vector<float> slides(const Order_Bubble& bubble, Vec2 size, float scale) {
    const Vec2 range = bubble.slide_range(size);
    const float step = std::max(1.0f, bubble.cell.x * slide_step_cells * scale);
    std::vector<float> out{0};
    for (float d = step;; d += step) {
        bool any = false;
        if (-d >= range.x) out.push_back(-d), any = true;
        if (d <= range.y) out.push_back(d), any = true;
        if (!any) break;
    }
    if (range.x < 0 && out.back() != range.x) out.push_back(range.x);
    if (range.y > 0) out.push_back(range.y);
    return out;
}

struct Placed {
    Order_Bubble* bubble;
    engine::Affine2 to_world;
    float x;
};

}  // namespace

void Counter_Bubbles::start() {
    if (const engine::Camera* camera = world().render().main_camera()) camera_at_rest_ = camera->game_object().position();
}

// The layout is planned for the picture at rest: a shake of the camera (the boss's car) moves the
// screen and the HUD over the counter for a moment, and must not reshape the orders.
void Counter_Bubbles::late_update() {
    const engine::Camera* camera = world().render().main_camera();
    if (!camera) return;
    const engine::Vec3 shaken = camera->game_object().position() - camera_at_rest_;
    auto at_rest = [&](Rect r) { return Rect{r.x - shaken.x, r.y - shaken.y, r.w, r.h}; };
    const Rect screen = at_rest(camera->world_rect());
    std::vector<Rect> taken;
    for (const auto& piece : keep_clear) {
        const engine::ui::Widget* widget = piece.get();
        if (widget && widget->game_object().active_in_hierarchy())
            taken.push_back(at_rest(bounds_of(widget->game_object().local_to_world(), widget->local_rect())));
    }

    std::vector<Placed> bottom, beside;
    for (Zombie_Base* customer : world().find_objects_of_type<Zombie_Base>()) {
        engine::GameObject* canvas = customer->UI_cavans.get();
        Order_Bubble* bubble = customer->need_panel ? customer->need_panel->get_component<Order_Bubble>() : nullptr;
        if (!customer->Is_Wait || !canvas || !canvas->active_in_hierarchy() || !bubble) continue;
        Placed p{bubble, canvas->local_to_world(), customer->game_object().position().x};
        (bubble->tail_edge == Order_Bubble::TailEdge::bottom ? bottom : beside).push_back(p);
    }
    std::sort(bottom.begin(), bottom.end(), [](const Placed& a, const Placed& b) { return a.x > b.x; });
    std::sort(beside.begin(), beside.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    std::vector<Placed> order = bottom;
    order.insert(order.end(), beside.begin(), beside.end());

    // A bubble beside a head cannot move sideways: the room its narrowest full-size layout needs
    // is held for it while the others are placed, and given back when its own turn comes.
    std::vector<Rect> held;
    for (const Placed& p : beside) {
        const Order_Bubble& bubble = *p.bubble;
        const Order_Bubble::Fit fit =
            best_fit(bubble, p.to_world, screen, taken, std::min(bubble.widest_row(), kept_columns), {1.0f});
        held.push_back(bounds_of(p.to_world, bubble.footprint(fit)));
    }

    crowded = 0;
    std::size_t giant = 0;
    for (const Placed& p : order) {
        Order_Bubble& bubble = *p.bubble;
        const bool beside_a_head = bubble.tail_edge == Order_Bubble::TailEdge::left;
        std::vector<Rect> around = taken;
        for (std::size_t i = beside_a_head ? giant + 1 : 0; i < held.size(); ++i) around.push_back(held[i]);
        bool found = false;
        Order_Bubble::Fit chosen = best_fit(bubble, p.to_world, screen, around, bubble.widest_row(), scales, &found);
        if (beside_a_head) ++giant;
        if (!found) ++crowded;
        // As many cells a row as it has icons is the bubble's own layout.
        if (chosen.columns >= bubble.widest_row()) chosen.columns = 0;
        if (!(bubble.fit == chosen)) {
            bubble.fit = chosen;
            bubble.arrange();
        }
        taken.push_back(bounds_of(p.to_world, bubble.footprint(bubble.fit)));
    }
}

// The first layout clear of `around`, trying the largest scale first, then for each the most
// cells a row first, then the slides out from the scene's place. Nothing clear: the bubble's own.
Order_Bubble::Fit Counter_Bubbles::best_fit(const Order_Bubble& bubble, const engine::Affine2& to_world, const Rect& screen,
                                            const std::vector<Rect>& around, int most_columns, const std::vector<float>& sizes,
                                            bool* found) const {
    const auto clear = [&](const Order_Bubble::Fit& fit) {
        const Rect at = bounds_of(to_world, bubble.footprint(fit));
        if (!inside(at, screen, gap) || at.y < floor) return false;
        return std::none_of(around.begin(), around.end(), [&](const Rect& r) { return overlap(at, r, gap); });
    };
    for (float scale : sizes)
        for (int columns = most_columns; columns >= 1; --columns)
            for (float slide : slides(bubble, bubble.body_size({columns, 0, scale}), scale))
                if (const Order_Bubble::Fit fit{columns, slide, scale}; clear(fit)) {
                    if (found) *found = true;
                    return fit;
                }
    if (found) *found = false;
    return {};
}

void Counter_Bubbles::fields(engine::Fields& f) { f("floor", floor)("gap", gap)("scales", scales)("crowded", crowded); }
