/*
 * Starts new wraps at the flatbread maker's position, by press or automatically. Both ways end in
 * the line's add_Shaweima, and is_Auto decides whether a press gets that far.
 */
#include "game/kitchen/tacoo_equipt.h"

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/shawema_manager.h"

namespace {

/// From this level the maker makes the next wrap by itself.
constexpr int automatic_level = 2;
/// How much an automatic maker shortens the customer interval.
constexpr float automatic_spawn_rate = 0.1f;

}  // namespace

void Tacoo_Equipt::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    if (equipment_lv == automatic_level) {
        is_Auto = true;
        if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->Auto_add_shawema = true;
        // Shown before the first automatic wrap, because Auto_spawn_Tacoo sets a trigger on this
        // animator.
        if (an) an->game_object().set_active(true);
        Auto_spawn_Tacoo();
        if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->Up_Spawn_Cd(automatic_spawn_rate);
    }
    // Added whatever the level, and the handler does not test is_Auto itself.
    bus().AddEvent(event_names::Auto_spawn_Tacoo, {this, &Tacoo_Equipt::Auto_spawn_Tacoo});
}

void Tacoo_Equipt::equipt_Action() {
    Equipment_Base::equipt_Action();
    spawn_Tacoo();
}

void Tacoo_Equipt::spawn_Tacoo() {
    // Stops just the wrap: equipt_Action has already run the base class's action by now.
    if (is_Auto) return;
    if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->add_Shaweima(game_object().position());
}

void Tacoo_Equipt::Auto_spawn_Tacoo() {
    if (an) an->set_trigger("play");
    if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->add_Shaweima(game_object().position());
}

// Names the same object and method as the pair added in Inite_equipt, so that no event reaches a
// destroyed maker.
void Tacoo_Equipt::on_destroy() { bus().RemoveEvent(event_names::Auto_spawn_Tacoo, {this, &Tacoo_Equipt::Auto_spawn_Tacoo}); }

void Tacoo_Equipt::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("is_Auto", is_Auto)("an", an);
}
