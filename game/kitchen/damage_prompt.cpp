#include "game/kitchen/damage_prompt.h"

#include "engine/core/fields.h"
#include "game/kitchen/equipment_base.h"

void Damage_Prompt::update() {
    engine::GameObject* shown = look.get();
    if (!shown) return;
    const Equipment_Base* watched = piece.get();
    const bool damaged = watched && watched->isActive && (watched->is_fire || watched->is_Frezon);
    if (shown->active_self() != damaged) shown->set_active(damaged);
}

void Damage_Prompt::fields(engine::Fields& f) { f("piece", piece)("look", look); }
