/*
 * Shows the highlight when a wrap enters the trigger and hides it when the wrap leaves; both
 * handlers run the same layer test first, so other colliders change nothing.
 */
#include "game/kitchen/shader_trigger.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/world/world.h"
#include "game/kitchen/equipment_cook_slot.h"

bool shader_trigger::is_wrap(const engine::Collider2D& other) {
    // The layer id is looked up by name on every call, so nothing has to be prepared before the
    // first event.
    return other.game_object().layer() == world().layers().id("shawe");
}

void shader_trigger::on_trigger_enter(engine::Collider2D& other) {
    if (!is_wrap(other)) return;
    if (engine::GameObject* shown = highlight.get()) shown->set_active(true);
    world().log().debug("enter");
}

void shader_trigger::on_trigger_exit(engine::Collider2D& other) {
    if (!is_wrap(other)) return;
    if (engine::GameObject* shown = highlight.get()) shown->set_active(false);
    world().log().debug("exite");
}

void shader_trigger::fields(engine::Fields& f) { f("cook_slot", cook_slot)("number", number)("highlight", highlight); }
