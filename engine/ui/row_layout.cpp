/*
 * Counts the active children, then places them in child order; inactive ones take up no slot.
 */
#include "engine/ui/row_layout.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine::ui {

void RowLayout::arrange() {
    const auto& children = game_object().children();
    int count = 0;
    for (const GameObject* c : children) count += c->active_self() ? 1 : 0;
    // Three children 50 apart start at -50 and land on -50, 0 and 50.
    float x = align == Align::Center ? -spacing * static_cast<float>(count - 1) / 2 : 0;
    for (GameObject* c : children) {
        if (!c->active_self()) continue;
        Vec3 p = c->local_position();
        c->set_local_position({x, 0, p.z});
        x += spacing;
    }
}

void RowLayout::fields(Fields& f) { f("spacing", spacing); }

}  // namespace engine::ui
