// The first-day guide: the pointing hand over the kitchen, its bubble on the floor at the bottom
// right (where nothing is pressed), the line it says at every step of the walk and the coach's
// advice over the rest of the day.
#include "content/common/build.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/guide/first_day_guide.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plan_menu.h"
#include "game/kitchen/tacoo_equipt.h"

namespace content::kitchen {

namespace {

namespace spot = layout::guide;

/// What the guide says, step by step: while the hand points, and while the kitchen is busy.
void write_lines(First_Day_Guide& guide) {
    using engine::tr;
    auto say = [&](Guide_Step step, engine::TextId doing, engine::TextId waiting = {}) {
        guide.lines[static_cast<std::size_t>(step)] = {std::move(doing), std::move(waiting)};
    };
    say(Guide_Step::open_menu, tr("guide", "点一下帮厨，打开种植菜单"));
    say(Guide_Step::close_menu, tr("guide", "种好了！再点一下帮厨，收起菜单"));
    say(Guide_Step::plant_peas, tr("guide", "馅料槽还空着。点豌豆卡，种下豌豆射手"));
    say(Guide_Step::plant_cabbage, tr("guide", "再点卷心菜卡，种下卷心菜"));
    say(Guide_Step::plant_corn, tr("guide", "再点玉米卡，种下玉米"));
    say(Guide_Step::corn_for_board, tr("guide", "点玉米棒，给菜板送一根玉米"));
    say(Guide_Step::cut_corn, tr("guide", "按住菜板不放，把玉米切完"));
    say(Guide_Step::send_batch, tr("guide", "炸好了！点一下锅里的玉米饼，送进槽里"),
        tr("guide", "切好的玉米正在下锅，稍等一下…"));
    say(Guide_Step::make_wrap, tr("guide", "点一下饼机，烤出一张饼皮"));
    say(Guide_Step::add_fillings, tr("guide", "点馅料槽，把每种馅料都加进饼里"), tr("guide", "植物正在往槽里补馅料，稍等一下…"));
    say(Guide_Step::roll_wrap, tr("guide", "馅料齐了！点一下饼，把它卷起来"), tr("guide", "馅料正落进饼里…"));
    say(Guide_Step::serve, tr("guide", "按住卷饼，拖到客人身上"), tr("guide", "卷饼好了！等客人来点餐…"));
    say(Guide_Step::collect_coins, tr("guide", "客人付钱了！手指划过柜台，收起金币"), tr("guide", "客人正在付钱…"));
    say(Guide_Step::well_done, tr("guide", "干得好！就这样招待每位客人，别让他们等太久"));
    guide.again = tr("guide", "他还要一个卷饼，再点饼机做一个");
    guide.count_format = tr("guide", "第{n}步 / 共{total}步");
}

/// What the coach says over the rest of the day, one line per piece of advice: what is wrong, then
/// what to do about it.
void write_advice(First_Day_Guide& guide) {
    using engine::tr;
    auto say = [&](Coach_Hint hint, engine::TextId line) { guide.advice[static_cast<std::size_t>(hint)] = std::move(line); };
    say(Coach_Hint::plant, tr("guide: coach", "托盘空了：点种子卡，让厨师种上"));
    say(Coach_Hint::cut_corn, tr("guide: coach", "玉米饼要补货了：按住菜板，把玉米切完"));
    say(Coach_Hint::send_batch, tr("guide: coach", "玉米饼炸好了：点一下，送进槽里"));
    say(Coach_Hint::make_wrap, tr("guide: coach", "客人在等卷饼：点饼机，烤一张饼皮"));
    say(Coach_Hint::add_filling, tr("guide: coach", "饼里还缺馅料：点这个馅料槽"));
    say(Coach_Hint::roll_wrap, tr("guide: coach", "馅料齐了：点一下饼，把它卷起来"));
    say(Coach_Hint::serve, tr("guide: coach", "卷饼好了：拖给最着急的客人"));
    say(Coach_Hint::collect_coins, tr("guide: coach", "客人付钱了：手指划过柜台，收起金币"));
    guide.advice_open_menu = tr("guide: coach", "托盘空了：让厨师种上");
    guide.advice_close_menu = tr("guide: coach", "菜单挡住了灶台：再点一下帮厨，收起菜单");
}

/// The hand: the tapping hand's art, its fingertip on the object's position, on a screen canvas
/// of its own over the bubble (it points at the bubble's button too) and under the panels.
engine::GameObject& build_hand(engine::World& world) {
    engine::GameObject& canvas = make_screen_canvas(world, "GuideHandCanvas", spot::hand_canvas_order).game_object();
    engine::GameObject& hand = world.create_object("GuideHand", &canvas);
    hand.set_local_scale(spot::hand_scale);
    // The fingertip is view-box point (56, 30) of the 120 × 140 art.
    auto& look = make_art(hand, "Look", {0, 0}, "effects/press_prompt");
    look.pivot = {56.0f / 120.0f, 1 - 30.0f / 140.0f};
    look.raycast_target = false;
    hand.set_active(false);
    return hand;
}

void build_bubble(engine::World& world, First_Day_Guide& guide) {
    engine::GameObject& canvas = make_screen_canvas(world, "GuideCanvas", spot::canvas_order).game_object();
    engine::GameObject& root = world.create_object("GuideBubble", &canvas);
    root.set_local_position({spot::bubble.x, spot::bubble.y, 0});
    make_art(root, "Panel", {0, 0}, "ui/panel_small").raycast_target = false;

    const engine::Color ink = engine::Color::hex(0x3b2416);
    auto& count = make_text(root, "Count", spot::count, {300, 40}, "", 28, engine::Color::hex(0x8a5a2b));
    count.horizontal_align = engine::ui::HorizontalAlign::Left;
    auto& line = make_text(root, "Line", spot::line, {540, 130}, "", 38, ink);
    line.wrap = true;

    auto& skip = make_art_button(root, "GuideSkip", spot::skip, "ui/button_red", "ui/button_red_pressed",
                                 engine::tr("guide", "跳过教程"), 0.5f);
    skip.on_click.bind<&First_Day_Guide::skip>(guide);
    auto& finish = make_art_button(root, "GuideFinish", spot::finish, "ui/button_green", "ui/button_green_pressed",
                                   engine::tr("guide", "开始营业"), 0.6f);
    finish.on_click.bind<&First_Day_Guide::finish>(guide);

    guide.bubble = engine::Ref<engine::GameObject>(root);
    guide.line_text = engine::Ref<engine::ui::Text>(line);
    guide.count_text = engine::Ref<engine::ui::Text>(count);
    guide.skip_button = engine::Ref<engine::GameObject>(skip.game_object());
    guide.finish_button = engine::Ref<engine::GameObject>(finish.game_object());
    root.set_active(false);
}

}  // namespace

void build_guide(Kitchen& k) {
    auto& guide = k.world.create_object("Guide").add_component<First_Day_Guide>();
    k.guide = &guide;
    Guide_Kitchen& watched = guide.kitchen;
    watched.helper = engine::Ref<Equipt_Bromm>(k.helper);
    watched.menu = engine::Ref<Plan_Menu>(k.menu);
    engine::GameObject& menu = k.menu->game_object();
    watched.pea_card = engine::Ref<engine::GameObject>(menu.find_child("Panel/豌豆"));
    watched.cabbage_card = engine::Ref<engine::GameObject>(menu.find_child("Panel/卷心菜"));
    watched.corn_card = engine::Ref<engine::GameObject>(menu.find_child("Panel/玉米"));
    watched.cob_card = engine::Ref<engine::GameObject>(menu.find_child("Panel/玉米棒"));
    watched.pea_slot = engine::Ref<Equipt_Item_Slot>(k.pea_slot);
    watched.cabbage_slot = engine::Ref<Equipt_Item_Slot>(k.cabbage_slot);
    watched.corn_slot = engine::Ref<Equipt_Item_Slot>(k.corn_slot);
    watched.tortilla_slot = engine::Ref<Equipt_Item_Slot>(k.tortilla_slot);
    watched.board = engine::Ref<Equip_Cuttable>(k.board);
    watched.maker = engine::Ref<Tacoo_Equipt>(k.maker);
    watched.counter = engine::Ref<engine::GameObject>(k.counter);
    guide.motion = spot::hand_motion;
    guide.coach.hesitation_seconds = spot::coach_hesitation_seconds;
    guide.coach.about_to_leave = spot::coach_about_to_leave;
    guide.coach.stop_after_own = spot::coach_stop_after_own;
    guide.coach.coins_wait_seconds = spot::coach_coins_wait_seconds;
    guide.coach.sweep_seconds_left = spot::coach_sweep_seconds_left;
    write_lines(guide);
    write_advice(guide);
    build_bubble(k.world, guide);
    // Built after the bubble, so that it draws over it.
    guide.hand = engine::Ref<engine::GameObject>(build_hand(k.world));
}

}  // namespace content::kitchen
