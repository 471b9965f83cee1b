#include "game/day/menu_control.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/io/preferences.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/day/clock_text.h"
#include "game/day/language_choice.h"
#include "game/platform/qv_ad.h"
#include "game/progress/progress_accessor.h"
#include "game/progress/save_notice.h"
#include "game/spawn/pickups.h"

namespace {

void set_text(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void menu_control::start() {
    bus().AddEvent(event_names::update_info, {this, &menu_control::update_info});
    update_info();
}

void menu_control::on_destroy() { bus().RemoveEvent(event_names::update_info, {this, &menu_control::update_info}); }

System_ArchiveData_StoreData* menu_control::record() const { return System_ArchiveData_StoreData::Instance(); }

void menu_control::update_info() {
    System_ArchiveData_StoreData* progress = record();
    if (!progress) return;
    isnewgame = progress->get_newgame();
    set_active(newgame_btn, isnewgame);
    set_active(continue_btn, !isnewgame);
    set_text(time_text, clock_text(progress->get_game_time()));
    set_text(day_text, std::to_string(progress->get_day()));
    set_text(coin_text, std::to_string(progress->GetData_currentCoins()));
    updeta_audio_slider();
}

void menu_control::update() {
    if (world().keys().back_pressed()) answer_back();
}

void menu_control::answer_back() {
    if (Save_Notice* notice = Save_Notice::Instance.get(); notice && notice->close_open_panel()) return;
    if (is_active(quit_confirm_panel)) return cancel_quit();
    if (is_active(clear_confirm_panel)) return cancel_clear_data();
    if (sanlian_panel* gift = gift_panel.get(); gift && is_active(gift->parent)) return gift->hide_panel();
    ask_quit();
}

void menu_control::ask_quit() { set_active(quit_confirm_panel, true); }

void menu_control::cancel_quit() { set_active(quit_confirm_panel, false); }

void menu_control::load_scene_normal() {
    if (System_ArchiveData_StoreData* progress = record()) {
        if (isnewgame) progress->set_isnewgame(false);
        // A normal start ends a boss run begun earlier from the menu: the player chose a normal day.
        progress->is_zombieking = false;
    }
    world().load_scene("game_play");
}

// The advert may answer after the menu has gone (a scene load of its own, the application
// closing), so the answer only acts through a handle that tests whether the menu is still there.
void menu_control::load_scene_store() {
    QvAd::ShowVideoAd(
        [menu = engine::Ref<menu_control>(this)](bool) {
            if (menu) menu->world().load_scene("Store");
        },
        "升级");
}

void menu_control::load_scene_zombieking() {
    QvAd::ShowVideoAd(
        [menu = engine::Ref<menu_control>(this)](bool) {
            if (!menu) return;
            if (System_ArchiveData_StoreData* progress = menu->record()) progress->is_zombieking = true;
            menu->world().load_scene("game_play");
        },
        "");
}

void menu_control::clear_archivedata() {
    if (System_ArchiveData_StoreData* progress = record()) progress->clear_data();
    // Starting the kitchen over is no wish for another language: the one the player chose stays.
    const std::string language = world().prefs().get_string(language_preference);
    world().prefs().delete_all();
    if (!language.empty()) world().prefs().set_string(language_preference, language);
    // What plays follows the record too, not only what the sliders show.
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->take_stored_volumes();
    update_info();
}

void menu_control::ask_clear_data() { set_active(clear_confirm_panel, true); }

void menu_control::cancel_clear_data() { set_active(clear_confirm_panel, false); }

void menu_control::updeta_audio_slider() {
    System_ArchiveData_StoreData* progress = record();
    if (!progress) return;
    if (bgm_slider) bgm_slider->set_value_without_notify(progress->Get_bgm_volum());
    if (sxf_slider) sxf_slider->set_value_without_notify(progress->Get_Vxf_volum());
}

void menu_control::save_bgm_value() {
    if (bgm_slider && Audio_Manager::Instance) Audio_Manager::Instance->change_BGM_Volum(bgm_slider->value());
}

void menu_control::save_sfx_value() {
    if (sxf_slider && Audio_Manager::Instance) Audio_Manager::Instance->change_SXF_Volum(sxf_slider->value());
}

// With a change still unwritten the notice asks first; without a notice in the scene it just quits.
void menu_control::exit_game() {
    if (Save_Notice* notice = Save_Notice::Instance.get())
        notice->ask_quit();
    else
        world().quit();
}

void menu_control::fields(engine::Fields& f) {
    f("isnewgame", isnewgame)("newgame_btn", newgame_btn)("continue_btn", continue_btn)("day_text", day_text)(
        "time_text", time_text)("coin_text", coin_text)("bgm_slider", bgm_slider)("sxf_slider", sxf_slider)(
        "title_rect", title_rect)("clear_confirm_panel", clear_confirm_panel)("quit_confirm_panel", quit_confirm_panel)(
        "gift_panel", gift_panel);
}
