/*
 * Polls one piece of equipment each frame, shows the hand and the press areas while it burns or is
 * frozen, and passes a press on to its rescue.
 */
#include "game/kitchen/damage_prompt.h"

#include "engine/core/fields.h"
#include "game/kitchen/equipment_base.h"

namespace {

bool damaged(const Equipment_Base* piece) { return piece && piece->isActive && (piece->is_fire || piece->is_Frezon); }

void show(engine::GameObject* object, bool shown) {
    // Compares the object's own flag, so set_active runs on a change and not every frame.
    if (object && object->active_self() != shown) object->set_active(shown);
}

}  // namespace

void Damage_Prompt::rescue() {
    if (Equipment_Base* watched = piece.get(); damaged(watched)) watched->Unlock_damage_state();
}

void Damage_Prompt::update() {
    const bool now = damaged(piece.get());
    show(look.get(), now);
    for (const auto& area : rescue_areas) show(area.get(), now);
}

void Damage_Prompt::fields(engine::Fields& f) { f("piece", piece)("look", look)("rescue_areas", rescue_areas); }
