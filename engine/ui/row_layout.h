// Lines up the active children of its object in a row, one every `spacing` units from the
// object's origin (or centred on it), so that icons added and removed at run time (an order
// bubble's lines) keep to their cells without anyone placing them.
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class RowLayout final : public Component {
    ENGINE_COMPONENT(RowLayout, Component)

    enum class Align { Start, Center };

    /// Distance between neighbouring children's origins, in the parent's local units.
    float spacing = 50;
    /// Start: the first child at the origin, the rest to its right. Center: the row centred on it.
    Align align = Align::Start;

    /// Places the children now; it also runs every frame after the updates.
    void arrange();
    void late_update() override { arrange(); }
    void fields(Fields& f) override;
};

}  // namespace engine::ui
