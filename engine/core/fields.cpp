/*
 * Finds a handle's printed name by dynamic_cast; an object of neither kind gives an empty string.
 */
#include "engine/core/fields.h"

#include "engine/core/game_object.h"

namespace engine {

std::string name_of(const Object& object) {
    if (auto* o = dynamic_cast<const GameObject*>(&object)) return o->name();
    if (auto* c = dynamic_cast<const Component*>(&object)) return c->game_object().name();
    return {};
}

}  // namespace engine
