/*
 * Forwards the component's enable and disable callbacks to two events that `fields` lists by name.
 */
#include "engine/ui/enable_events.h"

#include "engine/core/fields.h"

namespace engine::ui {

void EnableEvents::on_enable() { on_enabled.invoke(); }

void EnableEvents::on_disable() { on_disabled.invoke(); }

void EnableEvents::fields(Fields& f) { f("on_enabled", on_enabled)("on_disabled", on_disabled); }

}  // namespace engine::ui
