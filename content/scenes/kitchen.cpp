// The kitchen ("game_play"): one day of work. This file builds the day's managers, the kitchen's
// backdrop and the heads-up display with its panels (pause, day end, boss victory); the kitchen
// itself (equipment, line, customers, templates) is built by content/kitchen/.
#include "content/scenes/scenes.h"

#include <string>

#include "content/common/anims.h"
#include "content/common/build.h"
#include "content/kitchen/kitchen.h"
#include "content/kitchen/layout.h"
#include "content/scenes/services.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/enable_events.h"
#include "engine/ui/image.h"
#include "engine/ui/pop_in.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/customers/counter_bubbles.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/day/ui_repoint.h"
#include "game/input/input_manager.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/spawn_manager.h"
#include "game/ui_anim/ui_animation_image.h"
#include "game/ui_anim/ui_animation_other.h"
#include "game/ui_anim/ui_animation_text.h"

namespace content {

namespace {

using engine::Ref;
using engine::tr;
using engine::Vec2;
using engine::ui::HorizontalAlign;

engine::ui::Text& number(engine::GameObject& parent, std::string name, Vec2 position, Vec2 size, float font_size) {
    return make_label(parent, std::move(name), position, size, "0", font_size);
}

/// A stat row of the day-end and win panels: an icon, a caption, and the number, on the row's
/// art stretched to the panel's rhythm.
engine::ui::Text& stat_row(engine::GameObject& panel, std::string name, float y, std::string_view icon, engine::TextId caption,
                           float icon_scale = 0.8f) {
    auto& row = make_art(panel, std::move(name), {0, y}, "ui/stat_row");
    row.size = {680, 84};
    row.type = engine::ui::ImageType::Sliced;
    row.slice_border = {32, 32, 32, 32};
    make_art(row.game_object(), "Icon", {-284, 0}, icon, icon_scale);
    // The caption takes the row from the icon to the number's place: an English one is longer.
    auto& label = make_label(row.game_object(), "Caption", {-55, 0}, {330, 70}, std::move(caption), 40);
    label.horizontal_align = HorizontalAlign::Left;
    auto& value = number(row.game_object(), "Value", {170, 0}, {280, 80}, 54);
    value.horizontal_align = HorizontalAlign::Right;
    return value;
}

/// Sets a button's label beside the icon at its left (whose right edge is at `icon_right`), not
/// over it.
void label_beside_icon(engine::ui::Button& button, float icon_right) {
    engine::GameObject* label = button.game_object().find_child("Label");
    auto* text = label->get_component<engine::ui::Text>();
    constexpr float kGap = 6;
    const float left = icon_right + kGap, right = button.size.x * 0.45f;
    text->size.x = right - left;
    label->set_local_position({(left + right) / 2, label->local_position().y, 0});
}

/// The big green button of a result panel: the next day, its arrows beside the words.
engine::ui::Button& next_day_button(engine::GameObject& panel, Vec2 at) {
    auto& next = make_art_button(panel, "NextDayButton", at, "ui/button_green", "ui/button_green_pressed",
                                 tr("kitchen: result panels", "下一天"), 0.9f);
    make_art(next.game_object(), "Icon", {-112, 6}, "ui/icon_next", 0.6f).raycast_target = false;
    return next;
}

/// A panel over a dimmed screen, hidden until the day manager shows it.
engine::GameObject& panel_root(engine::GameObject& canvas, std::string name) {
    engine::GameObject& root = canvas.world().create_object(std::move(name), &canvas);
    root.set_local_position({960, 540, 0});
    auto& dim = make_art(root, "Dim", {0, 0}, "ui/screen_dim");
    dim.size = {1920, 1080};
    dim.color = engine::Color(1, 1, 1, 0.85f);
    return root;
}

/// A result panel grows in as the day ends, and takes no press before it stands: the last taps
/// of a busy day must not land on its buttons.
engine::GameObject& result_panel(engine::GameObject& root, std::string_view art, Vec2 at) {
    engine::GameObject& panel = make_art(root, "Panel", at, art).game_object();
    panel.add_component<engine::ui::PopIn>().seconds = 0.5f;
    return panel;
}

engine::GameObject& ribbon(engine::GameObject& panel, float y, std::string_view art, engine::TextId title,
                           std::string name = "Ribbon") {
    auto& r = make_art(panel, std::move(name), {0, y}, art);
    make_label(r.game_object(), "Title", {0, 12}, {520, 80}, std::move(title), 58);
    return r.game_object();
}

// ---- how the HUD and the panels move (the UI animation kit, bound to the widgets' events) ----

namespace motion = kitchen::layout::panel_motion;

engine::ui::EnableEvents& on_show(engine::GameObject& object) {
    auto* events = object.get_component<engine::ui::EnableEvents>();
    return events ? *events : object.add_component<engine::ui::EnableEvents>();
}

/// A whole count on a result panel counts up from 0 as the panel opens (the day has stopped the
/// clock, so it runs on real time).
void count_up_on_show(engine::ui::Text& value) {
    auto& count = value.game_object().add_component<UI_Animation_Text>();
    count.duration = motion::count_seconds;
    count.text_ChangeValue = Ref<engine::ui::Text>(value);
    count.ignore_time_scale = true;
    on_show(value.game_object()).on_enabled.bind<&UI_Animation_Text::Text_CountUpToShown>(count);
}

/// Money on a result panel fades in instead: a coin that lands after the day's end still adds to
/// it, which a count running over it would undo.
void fade_in_on_show(engine::ui::Text& value) {
    auto& fade = value.game_object().add_component<UI_Animation_Text>();
    fade.duration = motion::count_seconds;
    fade.text_Fade = Ref<engine::ui::Text>(value);
    fade.ignore_time_scale = true;
    on_show(value.game_object()).on_enabled.bind<&UI_Animation_Text::FadeTextTo_InOnEnable>(fade);
}

/// As a result panel opens, a handful of coins fly from the takings' coin to the balance's, round
/// the panel's left: the day's money going into the savings.
void coins_into_savings(engine::GameObject& panel, engine::GameObject& takings_row, engine::GameObject& balance_row) {
    engine::World& world = panel.world();
    engine::GameObject& coin = world.create_template("FlyingCoin");
    auto& look = coin.add_component<engine::ui::Image>();
    look.sprite = sprite("ui/icon_coin");
    look.size = motion::coin_size;
    look.raycast_target = false;

    engine::GameObject& flight = world.create_object("CoinFlight", &panel);
    engine::GameObject& bend = world.create_object("Bend", &panel);
    bend.set_local_position({motion::coin_bend.x, (takings_row.local_position().y + balance_row.local_position().y) / 2, 0});
    auto& fly = flight.add_component<UI_Animation_Other>();
    fly.duration = motion::coin_flight_seconds;
    fly.isMove_Curve_PrescribedRoute = true;
    fly.startPoint_Curve = Ref<engine::GameObject>(takings_row.find_child("Icon"));
    fly.middelPosit_Curve = {Ref<engine::GameObject>(bend)};
    fly.endPoint_Curve = Ref<engine::GameObject>(balance_row.find_child("Icon"));
    fly.objectNumber_Curve = motion::coins_flying;
    fly.object_Curve = Ref<engine::GameObject>(coin);
    fly.ignore_time_scale = true;
    on_show(flight).on_enabled.bind<&UI_Animation_Other::Move_Curve>(fly);
}

/// A panel that drops in from above over a dim that fades in, and fades its dim out as it goes.
void drop_in_on_show(engine::GameObject& root, engine::GameObject& panel) {
    auto& drop = panel.add_component<UI_Animation_Other>();
    drop.duration = motion::drop_seconds;
    drop.originalPosition = panel.local_position();
    drop.originalScale = panel.local_scale();
    drop.position_MoveToTarget = panel.local_position() + engine::Vec3{0, motion::drop_from_above, 0};
    drop.ignore_time_scale = true;
    on_show(panel).on_enabled.bind<&UI_Animation_Other::Move_TargetPosition_ToCurrent>(drop);

    auto* dim = root.find_child("Dim")->get_component<engine::ui::Image>();
    dim->color.a = 0;
    auto& fade = root.add_component<UI_Animation_Image>();
    fade.duration = motion::drop_seconds;
    fade.image_Fade_1 = Ref<engine::ui::Image>(*dim);
    fade.ignore_time_scale = true;
    engine::ui::EnableEvents& shown = on_show(root);
    shown.on_enabled.bind<&UI_Animation_Image::FadeIn>(fade);
    shown.on_disabled.bind<&UI_Animation_Image::FadeOut>(fade);
}

/// Over the day's last ten seconds the time blinks, on the day's own clock.
void blink_in_the_last_seconds(engine::Animator& clock, engine::ui::Text& time) {
    auto& blink = time.game_object().add_component<UI_Animation_Text>();
    blink.duration = motion::clock_blink_seconds;
    blink.text_Fade = Ref<engine::ui::Text>(time);
    clock.game_object().on_message("blink_clock", blink, [&blink](const engine::MessageArg&) { blink.FadeText(); });
}

void build_hud(engine::World& world, Game_Manager& day) {
    engine::GameObject& canvas = make_screen_canvas(world, "HUD").game_object();

    auto& day_panel = make_art(canvas, "DayPanel", {150, 1015}, "ui/day_panel", 0.9f);
    auto& day_number = number(day_panel.game_object(), "Day", {41, 0}, {150, 70}, 54);
    day.day = Ref<engine::ui::Text>(day_number);

    auto& clock = make_art(canvas, "Clock", {150, 905}, "ui/clock_face", 0.9f);
    make_art(clock.game_object(), "Warning", {0, 0}, "ui/clock_warning").game_object().set_active(false);
    make_art(clock.game_object(), "Flash", {0, 0}, "ui/clock_warning_flash").game_object().set_active(false);
    auto& time = make_label(clock.game_object(), "Time", {46, 0}, {190, 70}, "--:--", 50);
    day.time = Ref<engine::ui::Text>(time);
    auto& clock_anim = clock.game_object().add_component<engine::Animator>();
    clock_anim.controller = anims::clock_warning();
    day.clock_anim = Ref<engine::Animator>(clock_anim);
    blink_in_the_last_seconds(clock_anim, time);

    // Today's takings, not the savings the menu and the store show: the counter says so.
    auto& takings = make_art(canvas, "TakingsPanel", {1740, 1015}, "ui/takings_panel", 0.9f);
    make_text(takings.game_object(), "Today", {-26, 0}, {80, 44}, tr("kitchen: HUD", "今日"), 28, engine::Color::hex(0x8a5a2b));
    auto& coins = number(takings.game_object(), "Takings", {84, 0}, {134, 70}, 54);
    coins.text = "0$";
    make_art(coins.game_object(), "Flash", {-158, 0}, "ui/takings_flash").game_object().set_active(false);
    auto& punch = coins.game_object().add_component<engine::Animator>();
    punch.controller = anims::punch();
    day.coin_text = Ref<engine::ui::Text>(coins);
    day.coin_text_an = Ref<engine::Animator>(punch);

    auto& pause = make_art_button(canvas, "PauseButton", {1840, 898}, "ui/button_pause", "ui/button_pause_pressed", "", 0.9f);
    pause.on_click.bind<&Game_Manager::pause_game>(day);

    // Under the clock over the day's last seconds (clear of the bubbles at the counter): a minute
    // more for a rewarded advert, once a day; spent, it greys and says so.
    auto& more = make_icon_button(clock.game_object(), "AddTimeButton", {-40, -125}, "ui/button_round_green",
                                  "ui/button_round_green_pressed", "ui/icon_add_time", 0.8f);
    more.disabled_sprite = sprite("ui/button_round_grey");
    auto& advert = make_art(more.game_object(), "Video", {34, -30}, "ui/icon_video", 0.45f);
    advert.raycast_target = false;
    auto& caption = make_label(more.game_object(), "Caption", {0, -62}, {180, 40}, tr("kitchen: HUD", "+60秒"), 32);
    more.on_click.bind<&Game_Manager::AddTime>(day);
    more.game_object().set_active(false);
    day.add_time_button = Ref<engine::GameObject>(more.game_object());
    day.add_time_label = Ref<engine::ui::Text>(caption);
    day.add_time_advert_mark = Ref<engine::GameObject>(advert.game_object());
    day.extra_time_used_note = tr("kitchen: HUD", "已加时");
    day.extra_time_offer_seconds = kitchen::layout::extra_time_offer_seconds;

    engine::GameObject& start = world.create_object("DayStart", &canvas);
    auto& banner = make_art(start, "Banner", {960, 1300}, "ui/day_banner");
    make_label(banner.game_object(), "Title", {0, 10}, {820, 150}, tr("kitchen: HUD", "开张啦！"), 96);
    banner.game_object().set_active(false);
    auto& banner_anim = start.add_component<engine::Animator>();
    banner_anim.controller = anims::day_banner();
    day.start_an = Ref<engine::Animator>(banner_anim);
}

/// The customers' order bubbles keep clear of the HUD's corners (the takings panel over the
/// counter's right end).
void keep_orders_clear_of_hud(engine::World& world) {
    auto* room = world.find_object_of_type<Counter_Bubbles>();
    const engine::GameObject* hud = world.find("HUD");
    if (!room || !hud) return;
    for (const char* piece : {"DayPanel", "Clock", "Clock/AddTimeButton", "TakingsPanel", "PauseButton"})
        if (const engine::GameObject* o = hud->find_child(piece))
            if (auto* widget = o->get_component<engine::ui::Widget>()) room->keep_clear.emplace_back(*widget);
}

void build_pause_panel(engine::GameObject& canvas, Game_Manager& day, Audio_Manager& audio) {
    engine::GameObject& root = panel_root(canvas, "PausePanel");
    auto& panel = make_art(root, "Panel", {0, 0}, "ui/panel_pause").game_object();
    ribbon(panel, 350, "ui/panel_ribbon", tr("kitchen: pause", "暂停"));
    drop_in_on_show(root, panel);

    make_art(panel, "MusicIcon", {-310, 160}, "ui/icon_music");
    auto& music = make_art_slider(panel, "MusicSlider", {40, 160});
    music.on_value_changed.bind<&Audio_Manager::change_BGM_Volum>(audio);
    make_art(panel, "EffectsIcon", {-310, 40}, "ui/icon_speaker");
    auto& effects = make_art_slider(panel, "EffectsSlider", {40, 40});
    effects.on_value_changed.bind<&Audio_Manager::change_SXF_Volum>(audio);
    day.bgm_slider = Ref<engine::ui::Slider>(music);
    day.vxf_slider = Ref<engine::ui::Slider>(effects);

    auto& resume = make_art_button(panel, "ResumeButton", {0, -110}, "ui/button_green", "ui/button_green_pressed",
                                   tr("kitchen: pause", "继续"));
    resume.on_click.bind<&Game_Manager::recover_game>(day);
    // Both leave the running day, and its takings with it: the quit question asks first.
    auto& restart = make_art_button(panel, "RestartButton", {-190, -245}, "ui/button_yellow", "ui/button_yellow_pressed",
                                    tr("kitchen: pause", "重新开始"), 0.85f);
    restart.on_click.bind<&Game_Manager::ask_restart_day>(day);
    auto& menu = make_art_button(panel, "MenuButton", {190, -245}, "ui/button_red", "ui/button_red_pressed",
                                 tr("kitchen: pause", "主菜单"), 0.85f);
    menu.on_click.bind<&Game_Manager::ask_menu_scene>(day);

    root.set_active(false);
    day.pause_panel = Ref<engine::GameObject>(root);
}

void build_end_panel(engine::GameObject& canvas, Game_Manager& day) {
    engine::GameObject& root = panel_root(canvas, "EndPanel");
    engine::GameObject& panel = result_panel(root, "ui/panel_end", {0, 0});
    day.end_title = Ref<engine::GameObject>(ribbon(panel, 405, "ui/panel_ribbon", tr("kitchen: result panels", "打烊啦！")));
    // A lost boss day: a red ribbon says so, and the boss laughs over the panel's corner.
    engine::GameObject& lost =
        ribbon(panel, 405, "ui/panel_ribbon_red", tr("kitchen: result panels", "僵王挑战失败"), "BossLostRibbon");
    auto& laughing = make_art(lost, "BossHead", {440, -22}, "boss/boss_head_happy", 0.7f);
    laughing.raycast_target = false;
    laughing.game_object().set_local_euler_angles({0, 0, -12});
    lost.set_active(false);
    day.boss_lost_title = Ref<engine::GameObject>(lost);
    auto& takings = stat_row(panel, "TakingsRow", 268, "ui/icon_coin", tr("kitchen: result panels", "今日收入"));
    day.end_coin_text = Ref<engine::ui::Text>(takings);
    // A glow over the number as the takings double.
    make_art(takings.game_object(), "Flash", {100, 0}, "ui/takings_flash", 0.7f).game_object().set_active(false);
    auto& punch = takings.game_object().add_component<engine::Animator>();
    punch.controller = anims::punch();
    punch.unscaled = true;  // the day has stopped the clock
    day.end_coin_an = Ref<engine::Animator>(punch);
    auto& balance = stat_row(panel, "BalanceRow", 174, "ui/icon_coin", tr("kitchen: result panels", "总金币"));
    day.end_sum_coin_text = Ref<engine::ui::Text>(balance);
    auto& served = stat_row(panel, "ServedRow", 80, "ui/icon_customer", tr("kitchen: result panels", "服务顾客"));
    day.end_consumer_text = Ref<engine::ui::Text>(served);
    auto& angry =
        stat_row(panel, "AngryRow", -14, "customers/patience_icon_angry", tr("kitchen: result panels", "生气离开"), 1.3f);
    day.end_angry_text = Ref<engine::ui::Text>(angry);
    fade_in_on_show(takings);
    fade_in_on_show(balance);
    count_up_on_show(served);
    count_up_on_show(angry);
    coins_into_savings(panel, *takings.game_object().parent(), *balance.game_object().parent());

    next_day_button(panel, {0, -128}).on_click.bind<&Game_Manager::load_game_scene_next>(day);
    // The round buttons say what they do under them.
    make_captioned_icon_button(panel, "RestartButton", {-360, -262}, "ui/button_round_yellow", "ui/button_round_yellow_pressed",
                               "ui/icon_restart", tr("kitchen: result panels", "重新开张"), 0.75f)
        .on_click.bind<&Game_Manager::load_game_scene>(day);
    make_captioned_icon_button(panel, "MenuButton", {-210, -262}, "ui/button_round_red", "ui/button_round_red_pressed",
                               "ui/icon_home", tr("kitchen: result panels", "主菜单"), 0.75f)
        .on_click.bind<&Game_Manager::load_menu_scene>(day);
    make_captioned_icon_button(panel, "StoreButton", {-60, -262}, "ui/button_round_blue", "ui/button_round_blue_pressed",
                               "ui/icon_store", tr("kitchen: result panels", "商店"), 0.75f)
        .on_click.bind<&Game_Manager::load_shop_scene>(day);
    auto& twice = make_art_button(panel, "DoubleButton", {235, -272}, "ui/button_purple", "ui/button_purple_pressed",
                                  tr("kitchen: result panels", "双倍收入"), 0.8f);
    twice.disabled_sprite = sprite("ui/button_grey");
    auto& advert = make_art(twice.game_object(), "Icon", {-118, 8}, "ui/icon_video", 0.7f);
    advert.raycast_target = false;
    label_beside_icon(twice, -118 + advert.size.x / 2);
    twice.on_click.bind<&Game_Manager::DaboCoin>(day);
    day.double_button = Ref<engine::ui::Button>(twice);
    day.double_label = Ref<engine::ui::Text>(twice.game_object().find_child("Label")->get_component<engine::ui::Text>());
    day.double_advert_mark = Ref<engine::GameObject>(advert.game_object());
    day.doubled_note = tr("kitchen: result panels", "收入翻倍！");
    day.nothing_to_double_note = tr("kitchen: result panels", "今天没有收入");
    day.ad_refused_note = tr("kitchen: result panels", "广告没看完");

    root.set_active(false);
    day.end_panel = Ref<engine::GameObject>(root);
}

/// Asks before the running day is left (its takings are lost): the window closing, the pause
/// panel's menu and restart buttons. The question and the leave button say where to.
void build_quit_panel(engine::GameObject& canvas, Game_Manager& day) {
    day.quit_game_question = tr("kitchen: leaving the day", "现在离开，今天的收入就没了。\n确定要退出游戏吗？");
    day.quit_game_leave = tr("kitchen: leaving the day", "退出");
    day.to_menu_question = tr("kitchen: leaving the day", "现在离开，今天的收入就没了。\n确定要回主菜单吗？");
    day.to_menu_leave = tr("kitchen: leaving the day", "主菜单");
    day.restart_question = tr("kitchen: leaving the day", "现在离开，今天的收入就没了。\n确定要重新开始这一天吗？");
    day.restart_leave = tr("kitchen: leaving the day", "重新开始");
    const Dialog ask = make_dialog(canvas, "QuitDayPanel", "ui/panel_ribbon_red", tr("kitchen: leaving the day", "还没打烊"),
                                   day.quit_game_question);
    auto& quit = make_art_button(ask.panel, "QuitDayButton", {-190, -140}, "ui/button_red", "ui/button_red_pressed",
                                 day.quit_game_leave, 0.85f);
    quit.on_click.bind<&Game_Manager::quit_day>(day);
    auto& stay = make_art_button(ask.panel, "StayInDayButton", {190, -140}, "ui/button_green", "ui/button_green_pressed",
                                 tr("kitchen: leaving the day", "留下"), 0.85f);
    stay.on_click.bind<&Game_Manager::stay_in_day>(day);
    day.quit_panel = Ref<engine::GameObject>(ask.root);
    day.quit_question = Ref<engine::ui::Text>(ask.message);
    day.quit_leave_label = Ref<engine::ui::Text>(quit.game_object().find_child("Label")->get_component<engine::ui::Text>());
}

void build_win_panel(engine::GameObject& canvas, Game_Manager& day) {
    engine::GameObject& root = panel_root(canvas, "WinPanel");
    make_art(root, "Rays", {0, 330}, "ui/win_rays", 0.8f);
    engine::GameObject& panel = result_panel(root, "ui/panel_win", {0, -40});
    make_art(panel, "Trophy", {0, 430}, "boss/trophy", 0.8f);
    ribbon(panel, 330, "ui/panel_ribbon_gold", tr("kitchen: result panels", "胜利！"));
    auto& takings = stat_row(panel, "TakingsRow", 180, "ui/icon_coin", tr("kitchen: result panels", "今日收入"));
    day.wine_coin_text = Ref<engine::ui::Text>(takings);
    auto& balance = stat_row(panel, "BalanceRow", 80, "ui/icon_coin", tr("kitchen: result panels", "总金币"));
    day.wine_sum_coin_text = Ref<engine::ui::Text>(balance);
    day.wine_day_text =
        Ref<engine::ui::Text>(stat_row(panel, "DayRow", -20, "ui/icon_calendar", tr("kitchen: result panels", "天数")));
    fade_in_on_show(takings);
    fade_in_on_show(balance);
    coins_into_savings(panel, *takings.game_object().parent(), *balance.game_object().parent());

    next_day_button(panel, {0, -148}).on_click.bind<&Game_Manager::load_game_scene_next>(day);
    make_captioned_icon_button(panel, "MenuButton", {-150, -272}, "ui/button_round_red", "ui/button_round_red_pressed",
                               "ui/icon_home", tr("kitchen: result panels", "主菜单"), 0.75f)
        .on_click.bind<&Game_Manager::load_menu_scene>(day);
    make_captioned_icon_button(panel, "StoreButton", {150, -272}, "ui/button_round_blue", "ui/button_round_blue_pressed",
                               "ui/icon_store", tr("kitchen: result panels", "商店"), 0.75f)
        .on_click.bind<&Game_Manager::load_shop_scene>(day);

    root.set_active(false);
    day.wine_panel = Ref<engine::GameObject>(root);
}

void build_backdrop(engine::World& world) {
    namespace order = kitchen::layout::order;
    make_sprite(world, "Backdrop", sprite("kitchen/kitchen_background"), {0, 0, 10}, nullptr, order::backdrop);
    // The counter's front edge hides the customers' legs; coins land on its top at y 1.2.
    make_sprite(world, "CounterFront", sprite("kitchen/counter_front", {0.5f, 1}), kitchen::layout::counter_top, nullptr,
                order::counter_front);
}

}  // namespace

void build_kitchen(engine::World& world) {
    build_services(world);
    build_camera(world);
    Audio_Manager& audio = build_audio(world, SceneKind::Kitchen);

    // The managers. Execution orders put the spawn and shawarma managers' set-up before the day
    // manager's day start.
    auto& spawner = world.create_object("SpawnManager").add_component<Spawn_Manager>();
    auto& line = world.create_object("ShawemaManager").add_component<Shawema_Manager>();
    auto& equipment = world.create_object("EquipmentManager").add_component<Equipment_Manager>();
    auto& customers = world.create_object("ZombieManager").add_component<Zombie_Manager>();
    world.create_object("InputManager").add_component<Input_Manager>();
    auto& day = world.create_object("GameManager").add_component<Game_Manager>();
    world.create_object("UIRepoint").add_component<UI_Repoint>();

    build_backdrop(world);
    kitchen::build(world, spawner, equipment, line, customers);
    build_hud(world, day);
    keep_orders_clear_of_hud(world);
    engine::GameObject& panels = make_screen_canvas(world, "Panels", 10).game_object();
    build_pause_panel(panels, day, audio);
    build_end_panel(panels, day);
    build_win_panel(panels, day);
    build_quit_panel(panels, day);
    build_save_notice(world);
}

}  // namespace content
