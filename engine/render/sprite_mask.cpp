/*
 * Works out a mask's upright world rectangle from its object's position and scale.
 */
#include "engine/render/sprite_mask.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

Rect SpriteMask::world_rect() const {
    const GameObject& o = game_object();
    Vec3 scale = o.lossy_scale();
    Vec2 centre = o.transform_point({offset.x, offset.y, 0}).xy();
    // A mirrored object has a negative scale; fabs keeps the width and height from going negative.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

void SpriteMask::fields(Fields& f) { f("size", size)("offset", offset); }

}  // namespace engine
