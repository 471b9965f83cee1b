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
// Scene data: the body (its pivot at its lower-left corner), the rows of icon containers (their
// icons are their active children), the cell and padding sizes, and the bar.
#pragma once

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

    /// Sizes the body to the icons there are now and puts every icon in its cell.
    void arrange();
    void late_update() override { arrange(); }
    void fields(engine::Fields& f) override;
};
