#include "game/day/game_manager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/customers/zombie_manager.h"
#include "game/day/clock_text.h"
#include "game/input/input_manager.h"
#include "game/kitchen/shawema_manager.h"
#include "game/platform/qv_ad.h"
#include "game/progress/progress_accessor.h"
#include "game/progress/save_notice.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"

namespace {

/// Frames a second a day aims for.
constexpr int day_frame_rate = 90;
/// Seconds one tick of the day clock waits.
constexpr double clock_tick_seconds = 1.0;
/// A test scene's day, and a boss run's day before the spawner fixes its boss day.
constexpr int long_day_seconds = 600;
/// The clock warns over the last this many seconds of a day.
constexpr int last_seconds_warning = 10;
/// A boss day puts the boss this many days further away again, however it ended.
constexpr int boss_clock_rewind = 5;
/// Seconds a granted extra-time advert adds to the day.
constexpr int extra_time_seconds = 60;

void set_text(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) t->text = std::move(value);
}

void show_text(const engine::Ref<engine::ui::Text>& text, const engine::TextId& shown) {
    if (engine::ui::Text* t = text.get()) t->show(shown);
}

/// The kitchen's music is the day's loop, a boss day's when the spawner makes it one.
void start_music(Audio_Manager* audio, const Zombie_Manager* zombies) {
    if (!audio) return;
    if (zombies)
        audio->inite_day_audio(zombies->is_zombie_king);
    else
        audio->inite_audio();
}

void block_input(bool blocked) {
    if (Input_Manager* input = Input_Manager::Instance.get()) input->dont_input = blocked;
}

/// The kinds every kitchen owns from the start: their store level counts one up.
bool is_starting_kind(Equipment_Name name) {
    return name == Equipment_Name::Bromm || name == Equipment_Name::豌豆槽 || name == Equipment_Name::圆饼 ||
           name == Equipment_Name::菜板;
}

/// A whole number, with white space around it and a sign allowed, as a player-facing text holds it.
std::optional<int> parse_whole_number(std::string_view text) {
    auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// ---- what the kitchen tells the day ----

void Game_Manager::awake() {
    SigleManger_Mono::awake();
    if (Instance.get() == this) listen(true);
}

void Game_Manager::on_destroy() {
    if (listening_) listen(false);
}

void Game_Manager::listen(bool on) {
    listening_ = on;
    EventManager& events = bus();
    const Listener<> served{this, &Game_Manager::add_consumer};
    const Listener<> angry{this, &Game_Manager::add_angry_customer};
    const Listener<int> banked{this, &Game_Manager::update_coin};
    const Listener<> beaten{this, &Game_Manager::boss_beaten};
    const Listener<bool, int> over{this, &Game_Manager::game_over};
    if (on) {
        events.AddEvent(event_names::customer_served, served);
        events.AddEvent(event_names::customer_angry, angry);
        events.AddEvent(event_names::coins_banked, banked);
        events.AddEvent(event_names::boss_beaten, beaten);
        events.AddEvent(event_names::boss_day_over, over);
    } else {
        events.RemoveEvent(event_names::customer_served, served);
        events.RemoveEvent(event_names::customer_angry, angry);
        events.RemoveEvent(event_names::coins_banked, banked);
        events.RemoveEvent(event_names::boss_beaten, beaten);
        events.RemoveEvent(event_names::boss_day_over, over);
    }
}

// ---- day start ----

void Game_Manager::start() {
    world().time().set_target_frame_rate(day_frame_rate);
    Equipment_Manager* equipment = Equipment_Manager::Instance.get();
    Zombie_Manager* zombies = Zombie_Manager::Instance.get();
    Audio_Manager* audio = Audio_Manager::Instance.get();

    if (is_test) {
        if (equipment) equipment->inite_equipte_mana(equipment->Test_list);
        if (zombies) zombies->inite_zombie_mana(cur_day, true);
        start_music(audio, zombies);
        game_time = long_day_seconds;
    } else {
        inite_game_info();
        if (Shawema_Manager* line = Shawema_Manager::Instance.get(); line && record()) line->inite_day(cur_day);
        inite_equip_info();
        // A boss day lasts the boss's 420 s, whatever the stored day length.
        if (zombies) zombies->inite_zombie_mana(cur_day, false);
        if (zombies && zombies->is_zombie_king) game_time = Zombie_Manager::boss_day_seconds;
        if (zombies && cur_day > 1) zombies->is_event_zombie = true;
        start_music(audio, zombies);
    }
    // The day's length shows from the first frame, while the opening banner is still up.
    update_time();
    show_advert_marks();

    if (engine::Animator* banner = start_an.get()) {
        banner->game_object().set_active(true);
        banner->set_trigger("start");
    }
}

void Game_Manager::inite_game_info() {
    System_ArchiveData_StoreData* stored = record();
    if (!stored) return;
    cur_day = stored->next_day();
    set_text(day, std::to_string(cur_day));
    game_time = stored->get_game_time();
}

void Game_Manager::inite_equip_info() {
    equip_data_list.clear();
    System_ArchiveData_StoreData* stored = record();
    if (stored) {
        for (const StroeItemData& item : stored->get_item_list()) {
            const int level = item.itemLevel + (is_starting_kind(item.name) ? 1 : 0);
            if (level != 0) equip_data_list.emplace_back(item.name, level);
        }
    }
    for (Equipment_Name always : {Equipment_Name::卷心菜槽, Equipment_Name::玉米槽, Equipment_Name::玉米饼槽})
        equip_data_list.emplace_back(always, 1);

    // A boss run brings every side station the boss's orders may ask for, bought or not.
    if (stored && stored->is_zombieking) {
        for (Equipment_Name station : {Equipment_Name::大蒜, Equipment_Name::阳光菇烤架, Equipment_Name::饮料机}) {
            const bool listed = std::any_of(equip_data_list.begin(), equip_data_list.end(),
                                            [station](const Equipment_Data& d) { return d.Name == station; });
            if (!listed) equip_data_list.emplace_back(station, 1);
        }
        game_time = long_day_seconds;
    }

    if (Equipment_Manager* equipment = Equipment_Manager::Instance.get()) equipment->inite_equipte_mana(equip_data_list);
}

// ---- the clock ----

// Each tick measures from the frame that ticked: a late frame is not made up for. Since
// `last_time` starts at 0 and engine time counts from the application's start, the first frame
// of a day already ticks once the application has run for a second.
void Game_Manager::update() {
    if (world().keys().back_pressed()) answer_back();
    if (world().app_events().left()) answer_app_leaving();
    offer_extra_time();
    if (game_time < 0) return;
    const double now = world().time().time();
    if (is_guided) {
        // The clock starts its next second when the guide lets the day go.
        last_time = now;
        return;
    }
    if (now - last_time < clock_tick_seconds) {
        // The clock's next second shows without anything else moving: a still screen must not
        // stop it.
        if (const float scale = world().time().time_scale(); scale > 0)
            world().want_frame_within((clock_tick_seconds - (now - last_time)) / scale);
        return;
    }
    last_time = now;
    if (game_time > 0) --game_time;
    update_time();
    if (game_time > last_seconds_warning) return;
    // Never cleared during the day, also not when extra time lifts the clock above 10 again.
    if (engine::Animator* clock = clock_anim.get(); clock && !clock->get_bool("flow")) clock->set_bool("flow", true);
    if (game_time <= 0 && !is_end) game_over(false, is_boss_day() ? boss_clock_rewind : 0);
}

void Game_Manager::update_time() { set_text(time, clock_text(game_time)); }

// ---- takings ----

// A coin already on its way when the day ends can still arrive in that last frame, after the day
// end has banked the takings: it is banked on its own and the panel shows it, so the takings
// shown are always what the balance gained.
void Game_Manager::update_coin(int count) {
    coin_count += count;
    show_takings();
    if (engine::Animator* punch = coin_text_an.get()) punch->set_trigger("punch");
    if (!is_over) return;
    System_ArchiveData_StoreData* stored = record();
    if (stored) stored->SetData_IncreaseCurrentCoin(count);
    const std::string balance = stored ? std::to_string(stored->GetData_currentCoins()) : std::string();
    for (auto [takings, sum] : {std::pair{&end_coin_text, &end_sum_coin_text}, std::pair{&wine_coin_text, &wine_sum_coin_text}}) {
        const engine::ui::Text* shown = takings->get();
        if (!shown || !shown->game_object().active_in_hierarchy()) continue;
        set_text(*takings, std::to_string(coin_count));
        if (stored) set_text(*sum, balance);
    }
}

void Game_Manager::show_takings() { set_text(coin_text, std::to_string(coin_count) + "$"); }

void Game_Manager::add_consumer() { ++Consumer_count; }

void Game_Manager::add_angry_customer() { ++angry_count; }

void Game_Manager::boss_beaten() { is_end = true; }

// ---- day end ----

void Game_Manager::game_over(bool is_wine, int clock_add) {
    if (is_over) return;
    // Coins the player swept up are the player's: time is about to stop, which would hold them in
    // the air, so they reach the takings now, before the day banks them.
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) spawner->pay_coins_in_flight();
    is_over = true;
    Audio_Manager* audio = Audio_Manager::Instance.get();
    if (audio) audio->pause_bgm();
    if (is_wine) {
        show_wine_panel();
        return;
    }

    stop_day();
    const bool boss_day = is_boss_day();
    System_ArchiveData_StoreData* stored = record();
    if (stored) stored->close_day(next_day(), clock_add != 0 ? clock_add : boss_day ? boss_clock_rewind : 0, coin_count);

    if (audio) {
        if (boss_day) {
            audio->play_vxf_aduio("time_end");
            audio->play_vxf_aduio("defend");
        } else {
            audio->play_vxf_aduio("wine");
        }
    }

    // The figures are written before the panel shows, so that what animates them as it opens
    // starts from the day's.
    if (stored) set_text(end_sum_coin_text, std::to_string(stored->GetData_currentCoins()));
    set_text(end_coin_text, std::to_string(coin_count));
    set_text(end_consumer_text, std::to_string(Consumer_count));
    set_text(end_angry_text, std::to_string(angry_count));
    // The boss's days end here too when they are lost, and the panel says so.
    set_active(end_title, !boss_day);
    set_active(boss_lost_title, boss_day);
    show_advert_marks();
    set_active(end_panel, true);
}

void Game_Manager::show_wine_panel() {
    stop_day();
    System_ArchiveData_StoreData* stored = record();
    // The save remembers that this player has beaten the boss.
    if (stored) stored->close_day(next_day(), is_boss_day() ? boss_clock_rewind : 0, coin_count, is_boss_day());
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->play_vxf_aduio("boss_wine");
    if (stored) set_text(wine_sum_coin_text, std::to_string(stored->GetData_currentCoins()));
    set_text(wine_coin_text, std::to_string(coin_count));
    set_text(wine_day_text, std::to_string(cur_day));
    set_active(wine_panel, true);
}

void Game_Manager::stop_day() {
    is_end = true;
    block_input(true);
    world().time().set_time_scale(0);
}

// ---- buttons ----
// An advert may answer after this manager has left with its scene, so each answer checks that it
// is still there.

void Game_Manager::pause_game() {
    QvAd::ShowVideoAd(
        [self = engine::Ref<Game_Manager>(this)](bool) {
            if (self) self->pause_now();
        },
        "暂停");
}

// Pausing ends with the day's end. The clock's own stop (`is_end`, which the boss also sets once its
// last order is served) does not end it: the boss's win sequence still plays, and may be paused.
void Game_Manager::pause_now() {
    if (is_over) return;
    Audio_Manager* audio = Audio_Manager::Instance.get();
    if (audio) audio->pause_bgm();
    block_input(true);
    set_active(pause_panel, true);
    if (audio) {
        if (engine::ui::Slider* slider = vxf_slider.get()) slider->set_value_without_notify(audio->SXF_volum);
        if (engine::ui::Slider* slider = bgm_slider.get()) slider->set_value_without_notify(audio->BGM_volum);
    }
    world().time().set_time_scale(0);
}

// Nobody may be looking, and a phone may stop the app without warning: the day waits on the
// pause panel for the player's resume, the music with it, and the record is written now.
void Game_Manager::answer_app_leaving() {
    if (System_ArchiveData_StoreData* stored = record()) stored->retry_pending_save();
    if (is_over || is_active(pause_panel) || is_active(quit_panel)) return;
    pause_now();
}

// Once asked for, the button stays in sight for the rest of the day, spent: a day short again
// shows why no minute is offered.
void Game_Manager::offer_extra_time() {
    const bool short_of_time = game_time > 0 && game_time <= extra_time_offer_seconds;
    const bool offered = !is_end && !is_guided && (short_of_time || extra_time_asked_);
    if (is_active(add_time_button) == offered) return;
    if (offered) show_advert_marks();
    set_active(add_time_button, offered);
}

// Off Android (the desktop, the browser) no advert SDK is attached and every request is granted at
// once: a video mark there would promise an advert the player never sees.
void Game_Manager::show_advert_marks() {
    const bool adverts = QvAd::plays_adverts();
    const engine::ui::Button* twice = double_button.get();
    set_active(double_advert_mark, adverts && !takings_doubled_ && (!twice || twice->interactable));
    set_active(add_time_advert_mark, adverts && !extra_time_asked_);
}

void Game_Manager::answer_back() {
    if (Save_Notice* notice = Save_Notice::Instance.get(); notice && notice->close_open_panel()) return;
    if (is_active(quit_panel)) return stay_in_day();
    if (is_active(pause_panel)) return recover_game();
    pause_now();
}

bool Game_Manager::ask_quit_day() { return ask_leave_day(DayExit::quit_game); }

void Game_Manager::ask_menu_scene() {
    if (ask_leave_day(DayExit::menu)) load_menu_scene();
}

void Game_Manager::ask_restart_day() {
    if (ask_leave_day(DayExit::restart)) load_game_scene();
}

bool Game_Manager::asks_before_leaving() const { return !is_over && !is_test && quit_panel; }

bool Game_Manager::ask_leave_day(DayExit exit) {
    if (!asks_before_leaving()) return true;
    // Asked again while it is up (the window's close over the menu's question), it asks the
    // latest way out.
    asked_exit_ = exit;
    auto word = [this](const engine::TextId& question, const engine::TextId& leave) {
        show_text(quit_question, question);
        show_text(quit_leave_label, leave);
    };
    switch (exit) {
    case DayExit::quit_game: word(quit_game_question, quit_game_leave); break;
    case DayExit::menu: word(to_menu_question, to_menu_leave); break;
    case DayExit::restart: word(restart_question, restart_leave); break;
    }
    if (is_active(quit_panel)) return false;
    // The day stands still while the player decides, as it does when paused; one panel at a
    // time, so the question stands in for the pause panel.
    pause_panel_before_asking_ = is_active(pause_panel);
    paused_before_asking_ = pause_panel_before_asking_ || world().time().time_scale() == 0;
    set_active(pause_panel, false);
    world().time().set_time_scale(0);
    block_input(true);
    set_active(quit_panel, true);
    return false;
}

void Game_Manager::quit_day() {
    set_active(quit_panel, false);
    switch (asked_exit_) {
    case DayExit::quit_game:
        if (Save_Notice* notice = Save_Notice::Instance.get())
            notice->quit_anyway();
        else
            world().quit();
        break;
    case DayExit::menu: load_menu_scene(); break;
    case DayExit::restart: load_game_scene(); break;
    }
}

void Game_Manager::stay_in_day() {
    set_active(quit_panel, false);
    if (pause_panel_before_asking_) set_active(pause_panel, true);
    if (paused_before_asking_) return;
    block_input(false);
    world().time().set_time_scale(1);
}

void Game_Manager::recover_game() {
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->recover_bgm();
    block_input(false);
    set_active(pause_panel, false);
    world().time().set_time_scale(1);
}

// The day end has already added the takings to the balance once; doubling adds them once more.
// A second press, or a second advert answered before the first, must not pay again.
void Game_Manager::DaboCoin() {
    if (!is_over || takings_doubled_) return;
    QvAd::ShowGameRewardAd(
        [self = engine::Ref<Game_Manager>(this)](bool granted) {
            if (self) self->answer_double(granted);
        },
        "双倍收入");
}

// A press that changes nothing in sight reads as a broken button, so the button always answers:
// it is spent, and its label says whether the takings doubled or why not.
void Game_Manager::answer_double(bool granted) {
    if (!is_over || takings_doubled_) return;
    const bool nothing_to_double = coin_count == 0;
    if (granted) double_takings();
    if (engine::ui::Button* button = double_button.get()) button->interactable = false;
    set_active(double_advert_mark, false);
    show_text(double_label, !granted ? ad_refused_note : nothing_to_double ? nothing_to_double_note : doubled_note);
}

void Game_Manager::double_takings() {
    takings_doubled_ = true;
    if (System_ArchiveData_StoreData* stored = record()) {
        stored->SetData_IncreaseCurrentCoin(coin_count);
        set_text(end_sum_coin_text, std::to_string(stored->GetData_currentCoins()));
    }
    coin_count *= 2;
    // The kitchen's counter shows what the day banked, so that it never seems to contradict the
    // balance the menu and the store show.
    show_takings();
    set_text(end_coin_text, std::to_string(coin_count));
    if (engine::Animator* punch = end_coin_an.get()) punch->set_trigger("punch");
}

// One minute a day: a day that could always be lengthened would never have to end. The button
// stops taking presses as soon as its advert is asked for, and the answer counts once, since an
// SDK may report an advert closed more than once.
void Game_Manager::AddTime() {
    if (extra_time_asked_ || is_over) return;
    extra_time_asked_ = true;
    if (engine::ui::Button* button = add_time_button ? add_time_button->get_component<engine::ui::Button>() : nullptr)
        button->interactable = false;
    QvAd::ShowGameRewardAd(
        [self = engine::Ref<Game_Manager>(this)](bool granted) {
            if (self) self->answer_extra_time(granted);
        },
        "增加时间");
}

void Game_Manager::answer_extra_time(bool granted) {
    if (extra_time_spent_) return;
    extra_time_spent_ = true;
    // An advert that answers after the day has ended has no day left to lengthen.
    if (granted && !is_over) {
        game_time += extra_time_seconds;
        update_time();
    }
    set_active(add_time_advert_mark, false);
    show_text(add_time_label, granted ? extra_time_used_note : ad_refused_note);
}

// The day end has stepped the record on to the next day, so the next day is simply the stored
// one, as for the restart and the menu.
void Game_Manager::load_game_scene_next() {
    QvAd::ShowVideoAd(
        [self = engine::Ref<Game_Manager>(this)](bool) {
            if (self) self->change_scene("game_play");
        },
        "下一关");
}

void Game_Manager::load_game_scene() {
    QvAd::ShowVideoAd(
        [self = engine::Ref<Game_Manager>(this)](bool) {
            if (self) self->change_scene("game_play");
        },
        "重新开始");
}

void Game_Manager::load_menu_scene() { change_scene("menu_scene"); }

void Game_Manager::load_shop_scene() { change_scene("Store"); }

void Game_Manager::change_scene(std::string_view scene) {
    world().time().set_time_scale(1);
    world().load_scene(scene);
    PoolManager::instatnce().ClearPool();
}

// ---- helpers ----

bool Game_Manager::is_boss_day() const {
    const Zombie_Manager* zombies = Zombie_Manager::Instance.get();
    return zombies && zombies->is_zombie_king;
}

// The last day there is stays the last day: one past it would wrap around to a negative one.
int Game_Manager::next_day() const {
    const int shown = shown_day();
    return shown < std::numeric_limits<int>::max() ? shown + 1 : shown;
}

int Game_Manager::shown_day() const {
    const engine::ui::Text* text = day.get();
    if (!text) return cur_day;
    return parse_whole_number(text->text).value_or(cur_day);
}

System_ArchiveData_StoreData* Game_Manager::record() { return System_ArchiveData_StoreData::Instance(); }

void Game_Manager::fields(engine::Fields& f) {
    f("time", time)("coin_text", coin_text)("end_coin_text", end_coin_text)("end_sum_coin_text", end_sum_coin_text)(
        "end_consumer_text", end_consumer_text)("wine_coin_text", wine_coin_text)("wine_sum_coin_text", wine_sum_coin_text)(
        "wine_day_text", wine_day_text)("day", day)("coin_text_an", coin_text_an)("vxf_slider", vxf_slider)(
        "bgm_slider", bgm_slider)("game_time", game_time)("last_time", last_time)("coin_count", coin_count)(
        "Consumer_count", Consumer_count)("pause_panel", pause_panel)("quit_panel", quit_panel)(
        "add_time_button", add_time_button)("extra_time_offer_seconds", extra_time_offer_seconds)("end_panel", end_panel)(
        "wine_panel", wine_panel)("equip_data_list", equip_data_list)("is_test", is_test)("is_end", is_end)("is_over", is_over)(
        "is_guided", is_guided)("is_coached", is_coached)("start_an", start_an)("clock_anim", clock_anim)("cur_day", cur_day)(
        "takings_doubled", takings_doubled_)("extra_time_asked", extra_time_asked_)("extra_time_spent", extra_time_spent_);
    f("end_angry_text", end_angry_text)("end_coin_an", end_coin_an)("angry_count", angry_count)("double_button", double_button)(
        "double_label", double_label)("double_advert_mark", double_advert_mark)("doubled_note", doubled_note)(
        "nothing_to_double_note", nothing_to_double_note)("ad_refused_note", ad_refused_note)("add_time_label", add_time_label)(
        "add_time_advert_mark", add_time_advert_mark)("extra_time_used_note", extra_time_used_note)("end_title", end_title)(
        "boss_lost_title", boss_lost_title);
    f("quit_question", quit_question)("quit_leave_label", quit_leave_label)("quit_game_question", quit_game_question)(
        "quit_game_leave", quit_game_leave)("to_menu_question", to_menu_question)("to_menu_leave", to_menu_leave)(
        "restart_question", restart_question)("restart_leave", restart_leave);
}
