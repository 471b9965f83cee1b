// The main menu ("menu_scene"): start or continue, the stored day, day length and balance, the
// store, a boss run, both volumes, clearing the saved data (behind a confirmation) and exit.
#include "content/scenes/scenes.h"

#include "content/common/anims.h"
#include "content/common/build.h"
#include "content/scenes/services.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/enable_events.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/show_hide.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/day/language_choice.h"
#include "game/day/menu_control.h"
#include "game/platform/logn.h"
#include "game/spawn/pickups.h"

namespace content {

namespace {

using engine::Ref;
using engine::tr;
using engine::ui::HorizontalAlign;

// Makes one line of the info board, empty at first. Every row shares the same x, width and font
// size, so the caller chooses only its height, and left alignment makes the rows start at one
// edge. The returned text must be handed to menu_control, as build_menu does, or the menu has no
// reference through which to fill it.
engine::ui::Text& board_row(engine::GameObject& board, std::string name, float y) {
    auto& t = make_label(board, std::move(name), {40, y}, {430, 62}, "", 46);
    t.horizontal_align = HorizontalAlign::Left;
    return t;
}

// Builds the two yes-or-no questions on the dialogs' canvas and hands their roots to the menu. In
// each, the red button at the left goes through with the act and the green one at the right backs
// out. The handlers are bound to the given component, so `menu` must already exist.
void build_dialogs(engine::GameObject& canvas, menu_control& menu) {
    const Dialog clear = make_dialog(canvas, "ClearConfirmPanel", "ui/panel_ribbon_red", tr("menu: clear data", "清除存档"),
                                     tr("menu: clear data", "所有进度、金币和设备都会清空。\n确定要清除吗？"));
    auto& yes = make_art_button(clear.panel, "ConfirmClearButton", {-190, -140}, "ui/button_red", "ui/button_red_pressed",
                                tr("menu: clear data", "清除"), 0.85f);
    yes.on_click.bind<&menu_control::clear_archivedata>(menu);
    // A second handler on the same click: the confirming button also runs what the cancel button
    // runs, so either answer ends the question the same way.
    yes.on_click.bind<&menu_control::cancel_clear_data>(menu);
    auto& no = make_art_button(clear.panel, "CancelClearButton", {190, -140}, "ui/button_green", "ui/button_green_pressed",
                               tr("menu: clear data", "取消"), 0.85f);
    no.on_click.bind<&menu_control::cancel_clear_data>(menu);
    menu.clear_confirm_panel = Ref<engine::GameObject>(clear.root);

    const Dialog quit = make_dialog(canvas, "QuitConfirmPanel", "ui/panel_ribbon", tr("menu: quit", "要走了吗？"),
                                    tr("menu: quit", "僵尸顾客们明天还会来。\n确定要退出游戏吗？"));
    auto& leave = make_art_button(quit.panel, "QuitGameButton", {-190, -140}, "ui/button_red", "ui/button_red_pressed",
                                  tr("menu: quit", "退出"), 0.85f);
    // Here too the confirming button carries the cancel handler, bound ahead of the exit.
    leave.on_click.bind<&menu_control::cancel_quit>(menu);
    leave.on_click.bind<&menu_control::exit_game>(menu);
    auto& stay = make_art_button(quit.panel, "StayInGameButton", {190, -140}, "ui/button_green", "ui/button_green_pressed",
                                 tr("menu: quit", "留下"), 0.85f);
    stay.on_click.bind<&menu_control::cancel_quit>(menu);
    menu.quit_confirm_panel = Ref<engine::GameObject>(quit.root);
}

/// The one-time starter gift: a gift button on the menu opens a panel (on the dialogs' canvas,
/// above every button) whose button grants 300 coins once.
void build_gift(engine::GameObject& canvas, engine::GameObject& dialogs, menu_control& menu) {
    engine::World& world = canvas.world();
    // The mask is the panel's sibling, not its parent, so switching one leaves the other as it
    // was. Whatever shows or hides the gift has to deal with both, which is why `reward` and
    // `opener` each get the two of them.
    engine::GameObject& mask = world.create_object("GiftMask", &dialogs);
    // The middle of a 1920 x 1080 canvas whose origin is a corner: the dim, centred here at full
    // size, reaches from 0 to 1920 across and from 0 to 1080 up.
    mask.set_local_position({960, 540, 0});
    auto& dim = make_art(mask, "Dim", {0, 0}, "ui/screen_dim");
    dim.size = {1920, 1080};
    dim.color = engine::Color(1, 1, 1, 0.85f);

    auto& panel_art = make_art(dialogs, "GiftPanel", {960, 540}, "ui/panel_bonus");
    engine::GameObject& panel = panel_art.game_object();
    auto& r = make_art(panel, "Ribbon", {0, 330}, "ui/panel_ribbon_gold");
    make_label(r.game_object(), "Title", {0, 12}, {520, 80}, tr("menu: gift", "新手礼包"), 58);
    make_art(panel, "Gift", {0, 130}, "ui/icon_gift", 2.4f);
    // This message and the next stand on the same spot, so at most one may be active at a time.
    // Both are switched off below, and `reward` holds a reference to each.
    auto& granted = make_label(panel, "Granted", {0, -20}, {760, 80}, tr("menu: gift", "收下 300 金币，开店顺利！"), 48);
    auto& taken = make_label(panel, "TakenBefore", {0, -20}, {760, 80}, tr("menu: gift", "礼包已经领过啦"), 48);
    auto& take = make_art_button(panel, "TakeGiftButton", {0, -170}, "ui/button_green", "ui/button_green_pressed",
                                 tr("menu: gift", "领取 300 金币"));
    auto& close = make_icon_button(panel, "CloseGiftButton", {390, 290}, "ui/button_round_red", "ui/button_round_red_pressed",
                                   "ui/icon_close", 0.7f);

    // The gift's logic sits on the panel itself and reaches its widgets through the references
    // filled in here. A widget added to the panel does not take part until it is wired the same
    // way.
    auto& reward = panel.add_component<sanlian_panel>();
    reward.parent = Ref<engine::GameObject>(panel);
    reward.mask = Ref<engine::GameObject>(mask);
    reward.complite_sanlian_text = Ref<engine::GameObject>(granted.game_object());
    reward.had_sanlian_text = Ref<engine::GameObject>(taken.game_object());
    take.disabled_sprite = sprite("ui/button_grey");
    reward.take_button = Ref<engine::ui::Button>(take);
    reward.take_label = Ref<engine::ui::Text>(take.game_object().find_child("Label")->get_component<engine::ui::Text>());
    // The claim wording is read back from the button's own label, so it is written in one place,
    // where the button is made. This has to follow the line that sets `take_label`, since it reads
    // through that reference.
    reward.claim_label = reward.take_label->id;
    reward.spent_label = tr("menu: gift", "已领取");
    auto& pop = panel.add_component<engine::Animator>();
    pop.controller = anims::reward_pop();
    reward.an = Ref<engine::Animator>(pop);
    take.on_click.bind<&sanlian_panel::trigger_sanlian>(reward);
    close.on_click.bind<&sanlian_panel::hide_panel>(reward);
    granted.game_object().set_active(false);
    taken.game_object().set_active(false);
    menu.gift_panel = Ref<sanlian_panel>(reward);

    // The opening button belongs to the menu's canvas, while the mask and panel belong to the
    // dialogs'. That is why this function takes both canvases.
    auto& open = make_icon_button(canvas, "GiftButton", {1800, 980}, "ui/button_round_yellow", "ui/button_round_yellow_pressed",
                                  "ui/icon_gift", 0.8f);
    // The opener sits on the gift button, which stays active while its targets are hidden. Closing
    // takes another way: the close button calls the reward's `hide_panel`.
    auto& opener = open.game_object().add_component<engine::ui::ShowHide>();
    opener.targets = {Ref<engine::GameObject>(mask), Ref<engine::GameObject>(panel)};
    open.on_click.bind<&engine::ui::ShowHide::show>(opener);
    // Hidden at the end, once everything is wired; pressing the gift button shows both again.
    mask.set_active(false);
    panel.set_active(false);
}

/// The languages, under the volumes: each button says its language in that language's own words,
/// so that a player who reads only one finds it; the one spoken looks picked.
void build_language_buttons(engine::GameObject& canvas) {
    // One language button: its object's name, the language code handed to Language_Button, its
    // wording and its place. The wording is a plain string, not passed through `tr` as the other
    // buttons' words are, so it isn't offered for translation.
    struct Choice {
        const char* name;
        const char* language;
        const char* label;
        engine::Vec2 at;
    };
    // The list lives as long as the loop, so referring to its entries is fine here, but a
    // reference to `c` must not be kept afterwards. Another language needs one more entry with a
    // place of its own; these two stand 220 apart, at x 320 and 540.
    for (const Choice& c :
         {Choice{"ChineseButton", "zh", "中文", {320, 105}}, Choice{"EnglishButton", "en", "English", {540, 105}}}) {
        auto& button = make_art_button(canvas, c.name, c.at, "ui/button_blue", "ui/button_blue_pressed", c.label, 0.6f);
        auto& choice = button.game_object().add_component<Language_Button>();
        choice.language = c.language;
        choice.button = Ref<engine::ui::Button>(button);
        // The face is the image on the button's own object, the one whose look tells picked from
        // unpicked.
        choice.face = Ref<engine::ui::Image>(button.game_object().get_component<engine::ui::Image>());
        // Two pairs of sprites, normal and pressed: green for the picked language, blue for the
        // others. The blue pair repeats the art the button was made with, so a change of the
        // unpicked look must be made in both places.
        choice.picked_sprite = sprite("ui/button_green");
        choice.picked_pressed_sprite = sprite("ui/button_green_pressed");
        choice.other_sprite = sprite("ui/button_blue");
        choice.other_pressed_sprite = sprite("ui/button_blue_pressed");
        button.on_click.bind<&Language_Button::choose>(choice);
    }
}

}  // namespace

// Builds the menu from the back forward: services, camera and audio, then the canvas with its
// menu_control, then the widgets, and the dialogs on a canvas above. The component comes before
// the widgets because their events bind to it and its references are filled in as each is made.
void build_menu(engine::World& world) {
    build_services(world);
    build_camera(world);
    build_audio(world, SceneKind::Menu);
    make_sprite(world, "Backdrop", sprite("menu/menu_background"), {0, 0, 10}, nullptr, -100);

    engine::GameObject& canvas = make_screen_canvas(world, "Menu").game_object();
    auto& menu = canvas.add_component<menu_control>();

    auto& title = make_art(canvas, "Title", {960, 800}, "menu/menu_title", 0.9f);
    // The name is a child of the title art, placed relative to it, so it follows when the title is
    // moved through `title_rect`.
    make_label(title.game_object(), "Name", {0, -133}, {600, 70}, tr("menu", "僵尸沙威玛 Undead Wraps"), 50);
    menu.title_rect = Ref<engine::ui::Widget>(title);

    auto& board = make_art(canvas, "InfoBoard", {1500, 430}, "menu/menu_info_board", 0.9f).game_object();
    // The rows are placed from the board's own centre and stand 87 apart: 75, -12, -99. A fourth
    // at the same rhythm would be at -186.
    menu.day_text = Ref<engine::ui::Text>(board_row(board, "Day", 75));
    menu.time_text = Ref<engine::ui::Text>(board_row(board, "DayLength", -12));
    menu.coin_text = Ref<engine::ui::Text>(board_row(board, "Balance", -99));

    auto& start =
        make_art_button(canvas, "NewGameButton", {960, 470}, "ui/button_green", "ui/button_green_pressed", tr("menu", "新游戏"));
    start.on_click.bind<&menu_control::load_scene_normal>(menu);
    // Stands exactly where the new game button does and calls the same handler; only the wording
    // differs. The menu gets both objects because just one of them should show at a time.
    auto& resume = make_art_button(canvas, "ContinueButton", {960, 470}, "ui/button_green", "ui/button_green_pressed",
                                   tr("menu", "继续营业"));
    resume.on_click.bind<&menu_control::load_scene_normal>(menu);
    menu.newgame_btn = Ref<engine::GameObject>(start.game_object());
    menu.continue_btn = Ref<engine::GameObject>(resume.game_object());

    auto& store =
        make_art_button(canvas, "StoreButton", {960, 320}, "ui/button_blue", "ui/button_blue_pressed", tr("menu", "商店"), 0.85f);
    store.on_click.bind<&menu_control::load_scene_store>(menu);
    auto& boss = make_art_button(canvas, "BossRunButton", {960, 190}, "ui/button_purple", "ui/button_purple_pressed",
                                 tr("menu", "僵王挑战"), 0.85f);
    boss.on_click.bind<&menu_control::load_scene_zombieking>(menu);

    make_art(canvas, "MusicIcon", {160, 330}, "ui/icon_music");
    auto& music = make_art_slider(canvas, "MusicSlider", {470, 330});
    // Both sliders report to menu_control here, while the kitchen's pause panel binds its sliders
    // straight to the Audio_Manager.
    music.on_value_changed.bind<&menu_control::save_bgm_value>(menu);
    make_art(canvas, "EffectsIcon", {160, 220}, "ui/icon_speaker");
    auto& effects = make_art_slider(canvas, "EffectsSlider", {470, 220});
    effects.on_value_changed.bind<&menu_control::save_sfx_value>(menu);
    menu.bgm_slider = Ref<engine::ui::Slider>(music);
    menu.sxf_slider = Ref<engine::ui::Slider>(effects);
    // The sliders show the stored volumes whenever the menu appears.
    canvas.add_component<engine::ui::EnableEvents>().on_enabled.bind<&menu_control::updeta_audio_slider>(menu);
    build_language_buttons(canvas);

    auto& clear = make_icon_button(canvas, "ClearDataButton", {120, 90}, "ui/button_round_red", "ui/button_round_red_pressed",
                                   "ui/icon_trash", 0.8f);
    // This press only asks. The clearing itself is bound to the confirming button in
    // build_dialogs.
    clear.on_click.bind<&menu_control::ask_clear_data>(menu);
    auto& quit = make_icon_button(canvas, "ExitButton", {1800, 90}, "ui/button_round_yellow", "ui/button_round_yellow_pressed",
                                  "ui/icon_exit", 0.8f);
    // The door asks first, as the back key does: one stray press must not close the game.
    quit.on_click.bind<&menu_control::ask_quit>(menu);

    // The maker's mark, at its own 128 x 64 on the floor below the plants, clear of every button.
    engine::GameObject& mark = world.create_object("MakerMark", &canvas);
    // Centred here, the 128 x 64 mark covers x 1511 to 1639 and y 26 to 90.
    mark.set_local_position({1575, 58, 0});
    // It is a picture, not a button, so it lets presses through.
    mark.add_component<engine::ui::RawImage>().raycast_target = false;
    mark.add_component<logn>();

    // Dialogs dim and take every press behind them: they have a canvas of their own, above the
    // menu's, so that no button of the menu shows through.
    engine::GameObject& dialogs = make_screen_canvas(world, "MenuDialogs", 10).game_object();
    // The gift needs both canvases, so it can't be built before the dialogs' one exists.
    build_gift(canvas, dialogs, menu);
    build_dialogs(dialogs, menu);
    build_save_notice(world);
}

}  // namespace content
