/*
 * Passes a component's enabling and routine calls on to the world, reached through its owner.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/world/world.h"

namespace engine {

Component::~Component() = default;

// Needs an owner, which a new or copied component lacks until attached.
World& Component::world() const { return owner_->world(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner only the flag changes. Repeated values returned above, so the world hears
    // of real changes only.
    if (owner_) world().set_component_live(*this, enabled);
}

bool Component::is_active_and_enabled() const { return enabled_ && owner_ && owner_->active_in_hierarchy(); }

RoutineHandle Component::start_routine(Routine routine) {
    if (!owner_) return {};
    if (!owner_->active_in_hierarchy()) {
        world().log().error("routine not started: " + owner_->name() + " is not active");
        return {};
    }
    return world().routines().start(*this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) { world().routines().stop(handle); }

void Component::stop_all_routines() { world().routines().stop_owned_by(*this); }

}  // namespace engine
