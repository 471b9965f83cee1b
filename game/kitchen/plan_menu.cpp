/*
 * Turns button clicks into orders for the helper cook and reveals two station cards as their
 * stations announce themselves. A filling button passes its item's name through `plan_Btn` to
 * `plan_equip_plan`, which hands the item to the helper. The two announcement handlers share a
 * pair of flags, each reading the other's to choose its card's place. Opening and closing is a
 * single flag mirrored into the animator.
 */
#include "game/kitchen/plan_menu.h"

#include <optional>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/kitchen/equipt_bromm.h"

namespace {
// A pressed card punches this much, this long (one swing, fully elastic).
constexpr engine::Vec3 card_punch{0.1f, 0.1f, 0.1f};
constexpr float card_punch_seconds = 0.1f;
constexpr int card_punch_vibrato = 1;
constexpr float card_punch_elasticity = 1;

// Subscribing and unsubscribing both build their listener here, so the object and method pair
// given to `RemoveEvent` matches the one that was added.
Listener<> garlic_listener(Plan_Menu* menu) { return {menu, &Plan_Menu::had_dashuan_equip}; }
Listener<> sun_shroom_listener(Plan_Menu* menu) { return {menu, &Plan_Menu::had_sumer_equip}; }
}  // namespace

void Plan_Menu::awake() {
    bus().AddEvent(event_names::had_dashuan_equip, garlic_listener(this));
    bus().AddEvent(event_names::had_sumer_equip, sun_shroom_listener(this));
}

void Plan_Menu::on_destroy() {
    bus().RemoveEvent(event_names::had_dashuan_equip, garlic_listener(this));
    bus().RemoveEvent(event_names::had_sumer_equip, sun_shroom_listener(this));
}

void Plan_Menu::had_dashuan_equip() {
    show_card(card_dashuan.get(), had_sumer);
    had_dasuang = true;
}

void Plan_Menu::had_sumer_equip() {
    show_card(card_sumer.get(), had_dasuang);
    had_sumer = true;
}

void Plan_Menu::show_card(engine::GameObject* card, bool other_card_shown) {
    if (!card) return;
    card->set_active(true);
    // With `start_poimt.x` 1 and `gap` 2, the first card announced sits at x 1 and the second at x
    // 3.
    card->set_local_position(other_card_shown ? start_poimt + engine::Vec3{gap, 0, 0} : start_poimt);
}

void Plan_Menu::plan_Btn(std::string_view plan) {
    const std::optional<creat_Item> item = enum_from_name<creat_Item>(plan);
    // An unknown name stops here, before the helper or the animator is touched.
    if (!item) return;
    plan_equip_plan(*item);
    put();
}

void Plan_Menu::plan_equip_plan(creat_Item plan) {
    // The helper may ignore the order, as it does while planting by itself; the "put" trigger
    // fires regardless.
    if (Equipt_Bromm* helper = Bromm_equip.get()) helper->equipt_Action(plan);
    put();
}

void Plan_Menu::plan_wandou() { plan_Btn(enum_name(creat_Item::豌豆)); }

void Plan_Menu::plan_yumi() { plan_Btn(enum_name(creat_Item::玉米)); }

void Plan_Menu::plan_juanxcai() { plan_Btn(enum_name(creat_Item::卷心菜)); }

void Plan_Menu::plan_sumer() { plan_Btn(enum_name(creat_Item::阳光菇)); }

void Plan_Menu::Yumi_btn() {
    // Calls the helper directly, since ordering the corn item means planting the corn slot.
    if (Equipt_Bromm* helper = Bromm_equip.get()) helper->fill_Yumi();
    put();
}

void Plan_Menu::show_panel() {
    is_show = !is_show;
    if (is_show) {
        if (Equipt_Bromm* helper = Bromm_equip.get(); helper && helper->audio_player) helper->audio_player->playe_audio("talk");
    }
    // Both bools change together, so exactly one of them is true after a toggle.
    if (engine::Animator* animator = an.get()) {
        animator->set_bool("show", is_show);
        animator->set_bool("hide", !is_show);
    }
}

void Plan_Menu::punch_anim(engine::GameObject& card) {
    world().log().debug("puch");
    world().tweens().punch_scale(card, card_punch, card_punch_seconds, card_punch_vibrato, card_punch_elasticity);
}

void Plan_Menu::put() {
    if (engine::Animator* animator = an.get()) animator->set_trigger("put");
}

void Plan_Menu::fields(engine::Fields& f) {
    f("an", an)("Bromm_equip", Bromm_equip)("card_dashuan", card_dashuan)("card_sumer", card_sumer)("start_poimt", start_poimt)(
        "gap", gap)("had_dasuang", had_dasuang)("had_sumer", had_sumer)("is_show", is_show);
}
