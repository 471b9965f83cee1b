// `Order_Bubble`: fits a customer's order bubble to the lines it holds.
//
// The body is a sliced image whose lower-left corner stays where the scene put it, beside the
// tail, so the bubble grows up and to the right and its tail keeps pointing at the head. The
// icons stand in rows of cells, one row per group of containers (the scene puts shawarmas and
// drinks on one row, garlic and sun-shrooms on the next); a row without icons takes no room, and
// an order not made yet shows a bubble one cell large. The patience bar sits centred on the top
// edge. The bubble is laid out every frame after the updates, so a line made or handed back
// shows at once.
//
// Where the counter is crowded, `fit` changes the layout (the counter's `Counter_Bubbles` sets
// it): a row may wrap onto more rows, the body may slide along the edge its tail meets (the tail
// staying on the edge's straight part, clear of the rounded corners), and the cells and icons may
// be drawn smaller.
//
// Scene data: the body (its pivot at its lower-left corner), the rows of icon containers (their
// icons are their active children), the cell and padding sizes, the bar and its size, and where
// the tail meets the body.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Fields;
namespace ui {
class Image;
}
}  // namespace engine

class Order_Bubble final : public engine::Component {
    ENGINE_COMPONENT(Order_Bubble, engine::Component)

    /// One row of the bubble: its icon containers, left to right.
    struct Row {
        std::vector<engine::Ref<engine::GameObject>> containers;
        void fields(engine::Fields& f);
    };
    /// The edge of the body the tail meets: the bottom (the tail under the bubble, pointing down
    /// at the head) or the left (the bubble beside the head).
    enum class TailEdge { bottom, left };
    /// How the bubble is laid out: cells a row may take (0: as many as its icons; more wrap onto
    /// the next row), how far the body slides along the tail's edge from where the scene put it
    /// (canvas units: right along the bottom edge, up along the left one), and the share of their
    /// size the cells and icons are drawn at.
    struct Fit {
        int columns = 0;
        float slide = 0;
        float scale = 1;
        bool operator==(const Fit&) const = default;
        void fields(engine::Fields& f);
    };

    /// The stretched body.
    engine::Ref<engine::ui::Image> body;
    /// From the top row down.
    std::vector<Row> rows;
    /// One icon's room, canvas units (reference pixels); set by the scene.
    engine::Vec2 cell;
    /// Between the cells and the body's edges, canvas units; set by the scene.
    engine::Vec2 padding;
    /// Kept centred on the body's top edge; may be unset. Its parent holds the bubble at its
    /// origin, unturned and unscaled at rest, so that the two share their units.
    engine::Ref<engine::GameObject> bar;
    /// The bar's size, canvas units; set by the scene.
    engine::Vec2 bar_size;
    TailEdge tail_edge = TailEdge::bottom;
    /// The stretch of that edge the tail covers, from the tail's tip (canvas units: x along the
    /// bottom edge, y along the left one), and how far from the body's corners it must stay; set
    /// by the scene.
    engine::Vec2 tail_span;
    float corner_margin = 0;
    Fit fit;

    /// Sizes the body to the icons there are now and puts every icon in its cell.
    void arrange();
    /// The icons of the widest row, unwrapped; at least 1.
    int widest_row() const;
    /// The body's size for `f`, canvas units.
    engine::Vec2 body_size(const Fit& f) const;
    /// How far the body of `size` may slide along the tail's edge: the lowest and the highest
    /// slide, the scene's place (0) always among them.
    engine::Vec2 slide_range(engine::Vec2 size) const;
    /// What the body and the bar cover for `f`, in the units of the bubble's parent at rest (the
    /// tail's tip at its origin).
    engine::Rect footprint(const Fit& f) const;

    void late_update() override { arrange(); }
    void fields(engine::Fields& f) override;

private:
    /// The body's lower-left corner as the scene put it, taken at the first layout.
    engine::Vec2 home_corner() const;
    engine::Vec2 corner_for(const Fit& f) const;

    mutable std::optional<engine::Vec2> home_;
};
