#include "game/kitchen/restock_hint.h"

#include "engine/core/fields.h"
#include "game/kitchen/equipt_item_slot.h"

bool Restock_Hint::needs_planting(const Equipt_Item_Slot& slot) {
    // A frozen or burning slot shows its own rescue prompt; planting would not help it yet.
    return slot.isActive && slot.Itme_Count == 0 && !slot.plan_is_play() && !slot.is_auto && !slot.is_Frezon && !slot.is_fire;
}

void Restock_Hint::update() {
    engine::GameObject* shown = look.get();
    if (!shown) return;
    const Equipt_Item_Slot* watched = slot.get();
    const bool empty = watched && needs_planting(*watched);
    if (shown->active_self() != empty) shown->set_active(empty);
}

void Restock_Hint::fields(engine::Fields& f) { f("slot", slot)("look", look); }
