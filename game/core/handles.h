// Small helpers on engine handles that many of the game's components share.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

/// Shows or hides the object behind `object`. An empty handle is passed over: most of these are
/// optional pictures and panels that a scene may leave unset.
inline void set_active(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->set_active(active);
}

/// The object behind `object` is shown (its own flag; an empty handle is not).
inline bool is_active(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->active_self();
}
