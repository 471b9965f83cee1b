/*
 * Gives Fields a sprite's image, size and pivot by name.
 */
#include "engine/render/sprite.h"

#include "engine/core/fields.h"

namespace engine {

void Sprite::fields(Fields& f) { f("image", image)("size", size)("pivot", pivot); }

}  // namespace engine
