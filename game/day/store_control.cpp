/*
 * Leaves the store scene or hides its panel, polling the back key each frame.
 */
#include "game/day/store_control.h"

#include "engine/core/fields.h"
#include "engine/world/world.h"
#include "game/progress/save_notice.h"

void Store_control::load_menu_scene() { world().load_scene("menu_scene"); }

void Store_control::hide_panel() {
    if (pause_panel) pause_panel->set_active(false);
}

void Store_control::update() {
    if (!world().keys().back_pressed()) return;
    // A press that closes a notice panel ends here; leaving takes another press.
    if (Save_Notice* notice = Save_Notice::Instance.get(); notice && notice->close_open_panel()) return;
    load_menu_scene();
}

void Store_control::fields(engine::Fields& f) { f("pause_panel", pause_panel); }
