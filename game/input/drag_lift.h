// `Drag_Lift`: what the player drags is drawn above the whole kitchen while it is dragged, so that
// nothing it passes over (the bin, a station, the shelf) hides it; let go, every sprite gets its
// own drawing order back.
//
// It watches the drag handle of its object: while that handle drags, every sprite renderer under
// the object draws from `lifted_order` up, keeping its order among the others (a cup's drink
// still shows over the cup).
//
// Template data: the handle and the lifted order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Fields;
class SpriteRenderer;
}  // namespace engine

class input_contol;

class Drag_Lift final : public engine::Component {
    ENGINE_COMPONENT(Drag_Lift, engine::Component)

    engine::Ref<input_contol> handle;
    /// The sorting order the lowest of the object's sprites takes while dragged.
    int lifted_order = 0;

    /// Drawn above the kitchen now.
    bool lifted() const { return !kept_.empty(); }

    /// After the drag steps of the frame, so that a drag begun or ended this frame shows at once.
    void late_update() override;
    /// Put away mid-drag (back to its pool), it comes back with its own orders.
    void on_disable() override;
    void fields(engine::Fields& f) override;

private:
    void lift();
    void put_down();

    struct Kept {
        engine::Ref<engine::SpriteRenderer> renderer;
        int order = 0;
    };
    std::vector<Kept> kept_;
};
