// `Counter_Bubbles`: keeps every order at the counter readable. The customers' bubbles stand over
// their heads, and a large order (the giant's bubble, beside its head, reaches towards the next
// customer's) or a customer at the counter's right end (under the HUD's takings panel) would cover
// part of an order. Every frame, after the bubbles are laid out, it gives each waiting customer's
// bubble a layout (`Order_Bubble::fit`) that keeps it clear of the bubbles already placed, of the
// HUD's pieces and of the screen's edges: the bubble as it is if it fits, else its rows wrapped
// onto more rows, its body slid along its tail's edge, or, when nothing else fits, its cells drawn
// smaller. The bubbles whose tail meets their bottom edge are placed first, from the right (they
// can only slide left, away from the HUD's corner), and the bubbles beside a head (the giant's)
// then fit round them.
//
// Scene data: the HUD's pieces to keep clear of, the height below which the counter's front hides
// a bubble, the room kept between two bubbles, and the scales a bubble may be drawn at.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/customers/order_bubble.h"

namespace engine {
class Fields;
namespace ui {
class Widget;
}
}  // namespace engine

class Counter_Bubbles final : public engine::Component {
    ENGINE_COMPONENT(Counter_Bubbles, engine::Component)

    /// The HUD's pieces the bubbles keep clear of (while they are shown).
    std::vector<engine::Ref<engine::ui::Widget>> keep_clear;
    /// The counter's front is drawn over the bubbles: they stay above this height, world units.
    float floor = 0;
    /// Room between two bubbles, and between a bubble and the HUD or the screen's edges, world
    /// units; set by the scene.
    float gap = 0;
    /// The shares of their size a bubble's cells may be drawn at, largest first; set by the scene
    /// (unset: full size only).
    std::vector<float> scales{1};
    /// Bubbles that found no layout clear of everything this frame (they keep their own).
    int crowded = 0;

    /// Notes where the camera rests.
    void start() override;
    void late_update() override;
    void fields(engine::Fields& f) override;

private:
    Order_Bubble::Fit best_fit(const Order_Bubble& bubble, const engine::Affine2& to_world, const engine::Rect& screen,
                               const std::vector<engine::Rect>& around, int most_columns, const std::vector<float>& sizes,
                               bool* found = nullptr) const;

    engine::Vec3 camera_at_rest_;
};
