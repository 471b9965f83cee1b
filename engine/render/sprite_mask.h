// A rectangle that sprites can be clipped to: what lies outside it is not drawn. Moving the mask
// uncovers a sprite bit by bit, as a cup's liquid rises.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class SpriteMask final : public Component {
    ENGINE_COMPONENT(SpriteMask, Component)

    /// Width and height in the object's local units, centred on its position plus `offset`.
    Vec2 size{1, 1};
    Vec2 offset;

    /// The rectangle in the world (the object's position and scale; rotation is not followed).
    Rect world_rect() const;
    void fields(Fields& f) override;
};

}  // namespace engine
