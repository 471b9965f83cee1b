// `Game_Manager`: one day in the kitchen scene "game_play".
//
// At start it reads the day and its length from the progress record, turns the owned store
// items into the day's equipment layout and starts the customer spawner and the music. Every
// second of scaled time the clock ticks down; at 0 the day ends: input stops, time stands still,
// the record moves on to the next day and takes the day's takings, and the end panel shows the
// result. The boss ends its days itself, through `game_over`. The scene's buttons call the
// pause, the advert-gated extras and the scene changes.
//
// Every scene reference may be left unset (a test scene leaves out what it does not need).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/text/text_table.h"
#include "game/core/singleton.h"
#include "game/kitchen/equipment_manager.h"

namespace engine {
class Animator;
class Fields;
}  // namespace engine
namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

class System_ArchiveData_StoreData;

class Game_Manager final : public SigleManger_Mono<Game_Manager> {
    ENGINE_COMPONENT(Game_Manager, SigleManger_Mono<Game_Manager>)

    /// The spawn and shawarma managers prepare their queues and filling list first: placing a
    /// level-2 flatbread maker starts a wrap, and the chili shaker adds its sauce to the list.
    static constexpr int execution_order = 100;

    /// The day clock, mm:ss.
    engine::Ref<engine::ui::Text> time;
    /// The day's takings as banked (doubled once doubled), followed by "$".
    engine::Ref<engine::ui::Text> coin_text;
    /// End panel: takings, balance after the day, customers served, customers who left angry.
    engine::Ref<engine::ui::Text> end_coin_text;
    engine::Ref<engine::ui::Text> end_sum_coin_text;
    engine::Ref<engine::ui::Text> end_consumer_text;
    engine::Ref<engine::ui::Text> end_angry_text;
    /// End panel: its title, and what a lost boss day shows instead (a line saying so, and the
    /// boss's look).
    engine::Ref<engine::GameObject> end_title;
    engine::Ref<engine::GameObject> boss_lost_title;
    /// End panel: fires "punch" on the takings when they double.
    engine::Ref<engine::Animator> end_coin_an;
    /// End panel: the double-takings button, its label and its advert mark. Once its advert
    /// has answered the button is spent: not interactable, its mark hidden, its label saying
    /// how it went (`doubled_note`, `nothing_to_double_note` when there were no takings,
    /// `ad_refused_note` when the advert granted nothing). Scene data.
    engine::Ref<engine::ui::Button> double_button;
    engine::Ref<engine::ui::Text> double_label;
    engine::Ref<engine::GameObject> double_advert_mark;
    engine::TextId doubled_note;
    engine::TextId nothing_to_double_note;
    /// Also the extra-time button's.
    engine::TextId ad_refused_note;
    /// Boss-victory panel: takings, balance, day.
    engine::Ref<engine::ui::Text> wine_coin_text;
    engine::Ref<engine::ui::Text> wine_sum_coin_text;
    engine::Ref<engine::ui::Text> wine_day_text;
    /// The day number; read back when the day ends.
    engine::Ref<engine::ui::Text> day;
    /// Fires "punch" when the takings change.
    engine::Ref<engine::Animator> coin_text_an;
    /// Effects and music volume, in the pause panel.
    engine::Ref<engine::ui::Slider> vxf_slider;
    engine::Ref<engine::ui::Slider> bgm_slider;
    /// Seconds left in the day; below 0 the clock stands still.
    int game_time = 0;
    /// Engine time of the last tick, seconds (scaled). Held at the engine clock's own precision:
    /// rounded to a float it would drift against the clock and drop ticks.
    double last_time = 0;
    /// The day's takings, coins.
    int coin_count = 0;
    /// Customers served today.
    int Consumer_count = 0;
    /// Customers whose patience ran out today.
    int angry_count = 0;
    engine::Ref<engine::GameObject> pause_panel;
    /// Asks whether to leave the day while it runs (its takings are lost): before the window
    /// closes, and before the pause panel's menu and restart buttons leave. It stands in for the
    /// pause panel while it is up. Its question and its leave button's label say where leaving
    /// goes, from the texts below. Scene data.
    engine::Ref<engine::GameObject> quit_panel;
    engine::Ref<engine::ui::Text> quit_question;
    engine::Ref<engine::ui::Text> quit_leave_label;
    engine::TextId quit_game_question, quit_game_leave;
    engine::TextId to_menu_question, to_menu_leave;
    engine::TextId restart_question, restart_leave;
    /// The extra-time button, offered over a running day's last `extra_time_offer_seconds`, once
    /// a day. Once its advert has answered it is spent for the day and stays in sight to say so:
    /// not interactable, its advert mark hidden, its label `extra_time_used_note` (or
    /// `ad_refused_note` when the advert granted nothing). Set by the scene.
    engine::Ref<engine::GameObject> add_time_button;
    engine::Ref<engine::ui::Text> add_time_label;
    engine::Ref<engine::GameObject> add_time_advert_mark;
    engine::TextId extra_time_used_note;
    int extra_time_offer_seconds = 0;
    engine::Ref<engine::GameObject> end_panel;
    engine::Ref<engine::GameObject> wine_panel;
    /// Today's equipment, built at start.
    std::vector<Equipment_Data> equip_data_list;
    /// A test scene: plays the equipment manager's own layout for 600 s without reading the
    /// record. Scene data.
    bool is_test = false;
    /// The clock can no longer end the day: a result panel is up, or the boss's last order is
    /// complete (its win sequence ends the day).
    bool is_end = false;
    /// The day end has run: a result panel is up, and pausing does nothing.
    bool is_over = false;
    /// The first-day guide is walking a new player through the first order: the clock stands,
    /// customers wait without growing impatient and come one at a time.
    bool is_guided = false;
    /// The first-day guide coaches the rest of the first day: customers are given the patience
    /// their template sets for a day with the coach on.
    bool is_coached = false;
    /// The day-start banner; fires "start".
    engine::Ref<engine::Animator> start_an;
    /// The clock; its bool "flow" marks the last ten seconds.
    engine::Ref<engine::Animator> clock_anim;
    /// The day being played.
    int cur_day = 0;

    /// Listens for what the kitchen tells the day: customers served and angry, coins banked, the
    /// boss's end.
    void awake() override;
    void on_destroy() override;
    /// Day start.
    void start() override;
    /// The clock.
    void update() override;
    void fields(engine::Fields& f) override;

    void inite_game_info();
    void inite_equip_info();
    /// Shows `game_time` as mm:ss.
    void update_time();

    /// Adds `count` coins to the day's takings.
    void update_coin(int count);
    void add_consumer();
    /// A customer leaves because its patience ran out.
    void add_angry_customer();
    /// The boss's last order is served: its win sequence, not the clock, ends the day.
    void boss_beaten();
    /// Ends the day, once per scene: `is_wine` shows the boss-victory panel, `clock_add` is added
    /// to the boss clock (0: 5 on a boss day, else nothing).
    void game_over(bool is_wine, int clock_add);
    void show_wine_panel();

    /// After a video advert, whatever its answer: pauses, unless the day has ended (a result
    /// panel is up).
    void pause_game();
    void recover_game();
    /// The window lost the focus or the app went to the background: the record is written and
    /// a running day pauses (the pause panel); coming back resumes nothing by itself.
    void answer_app_leaving();
    /// The back key: closes what is open (a notice, the quit question, the pause panel), or
    /// pauses the day at once; nothing once the day has ended, where the panel's buttons decide.
    void answer_back();
    /// The window is closing: true when the game may quit now (no day is being played), else the
    /// quit question stands the day still and asks.
    bool ask_quit_day();
    /// A day is being played, so every way out of it asks first (its takings would be lost).
    bool asks_before_leaving() const;
    /// The pause panel's menu and restart buttons: in a running day the quit question asks first,
    /// once the day has ended they go at once (`load_menu_scene`, `load_game_scene`).
    void ask_menu_scene();
    void ask_restart_day();
    /// The quit question's buttons: leave the day the way that asked (the game, the menu, the day
    /// again), or go back to the day as it was, on the pause panel if it came from there.
    void quit_day();
    void stay_in_day();
    /// After a granted rewarded advert: doubles the takings, once per day end. Whatever the
    /// advert answers, the button is spent and says how it went.
    void DaboCoin();
    /// After a granted rewarded advert: 60 s more, on the clock at once. Asked for once a day;
    /// whatever the advert answers, and however often, the button is spent and says how it went.
    void AddTime();
    /// After a video advert: the next day (the day end has already stepped the record on).
    void load_game_scene_next();
    /// After a video advert: plays the stored day again.
    void load_game_scene();
    void load_menu_scene();
    void load_shop_scene();

private:
    /// The ways out of a running day.
    enum class DayExit { quit_game, menu, restart };
    /// True when the day may be left now; else shows the quit question for `exit`.
    bool ask_leave_day(DayExit exit);
    bool is_boss_day() const;
    /// The day the `day` text shows; `cur_day` when it shows no whole number.
    int shown_day() const;
    /// The day after the shown one, saturating.
    int next_day() const;
    /// Stops the day where it stands: no clock end, no input, no time.
    void stop_day();
    void pause_now();
    /// Shows the extra-time button while it is offered.
    void offer_extra_time();
    /// The advert marks of the buttons that are not spent show only where an advert will play.
    void show_advert_marks();
    /// `coin_text` shows `coin_count`.
    void show_takings();
    void answer_double(bool granted);
    void answer_extra_time(bool granted);
    void double_takings();
    void change_scene(std::string_view scene);
    static System_ArchiveData_StoreData* record();
    /// Registers or removes every listener of the bus.
    void listen(bool on);

    /// The takings have been doubled since the day ended.
    bool takings_doubled_ = false;
    /// Today's extra-time advert has been asked for, and has answered.
    bool extra_time_asked_ = false;
    bool extra_time_spent_ = false;
    /// Where the quit question's leave button goes.
    DayExit asked_exit_ = DayExit::quit_game;
    /// The day was already standing still when the quit question came up, and whether on the
    /// pause panel, which the question hides until the player stays.
    bool paused_before_asking_ = false;
    bool pause_panel_before_asking_ = false;
    bool listening_ = false;
};
