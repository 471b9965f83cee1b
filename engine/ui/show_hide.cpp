/*
 * Switches its targets active or inactive together, passing over references that are empty or
 * whose object is gone.
 */
#include "engine/ui/show_hide.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine::ui {

void ShowHide::show() {
    for (auto& t : targets)
        if (t) t->set_active(true);
}

void ShowHide::hide() {
    for (auto& t : targets)
        if (t) t->set_active(false);
}

void ShowHide::fields(Fields& f) { f("targets", targets); }

}  // namespace engine::ui
