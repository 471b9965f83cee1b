// The first-time hints: the guide's pointing hand and a one-line bubble of the guide's art, on the
// tiled wall between the counter and the shelf (or on the floor below the line when the thing
// stands on the wall), and the line each new thing says.
#include <algorithm>

#include "content/common/build.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/customers/zombie_king.h"
#include "game/customers/zombie_manager.h"
#include "game/guide/first_day_guide.h"
#include "game/guide/first_time_hints.h"
#include "game/kitchen/equip_lajiao_shas.h"
#include "game/kitchen/equipment_cook_slot.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/stations/dashuan_contain.h"
#include "game/stations/equip_water_match.h"
#include "game/stations/equipt_sume_cook.h"

namespace content::kitchen {

namespace {

namespace spot = layout::hints;

/// What each new thing says; a station that works by itself says its second line.
void write_lines(First_Time_Hints& hints) {
    using engine::tr;
    auto say = [&](Hint_Kind kind, engine::TextId line, engine::TextId automatic = {}) {
        hints.lines[static_cast<std::size_t>(kind)] = {std::move(line), std::move(automatic)};
    };
    say(Hint_Kind::thief, tr("first-time hints", "小偷来偷金币了！趁它跑掉前，连点它三下"));
    say(Hint_Kind::basketball, tr("first-time hints", "篮球糊在玻璃上挡住了视线！点一下把它打掉"));
    say(Hint_Kind::jumper, tr("first-time hints", "跳跳僵尸要抢走这槽馅料！快连点它三下"));
    say(Hint_Kind::burning, tr("first-time hints", "着火了！点一下把火扑灭，不然东西会烧光"));
    say(Hint_Kind::frozen, tr("first-time hints", "这里被冻住了！连续点它，把冰敲碎"));
    say(Hint_Kind::boss, tr("first-time hints", "僵王来了！它先派一波客人，再亲自来点大单"));
    say(Hint_Kind::boss_order, tr("first-time hints", "把僵王点的卷饼和小食拖给它，上齐三单就赢"));
    say(Hint_Kind::grill, tr("first-time hints", "卷饼会先上烤盘：烤好了更值钱，烤焦只能扔"));
    say(Hint_Kind::chili_shaker, tr("first-time hints", "把辣椒瓶拖到饼上，给卷饼加一份辣酱"));
    say(Hint_Kind::garlic, tr("first-time hints", "点帮厨、再点大蒜卡，把大蒜拖给要它的客人"),
        tr("first-time hints", "帮厨会补满大蒜，把大蒜拖给要它的客人"));
    say(Hint_Kind::sunshroom_grill, tr("first-time hints", "点帮厨、再点阳光菇卡，烤好后拖给客人"),
        tr("first-time hints", "帮厨会补阳光菇，烤好后拖给要它的客人"));
    say(Hint_Kind::drink_machine, tr("first-time hints", "点杯子放到机器下，再点机器倒满，拖给客人"),
        tr("first-time hints", "饮料机会自己倒满，把饮料拖给要它的客人"));
}

/// The guide's hand: its art, its fingertip on the object's position.
engine::GameObject& build_hand(Kitchen& k) {
    engine::GameObject& hand = child(k.root, "HintHand", {0, 0, layout::depth::equipment});
    hand.set_local_scale(layout::guide::hand_scale);
    sprite_child(hand, "Look", sprite("effects/press_prompt", {120, 140}, {56, 30}), {}, layout::order::guide);
    hand.set_active(false);
    return hand;
}

void build_bubble(engine::World& world, First_Time_Hints& hints) {
    engine::GameObject& canvas = make_screen_canvas(world, "HintCanvas", layout::guide::canvas_order).game_object();
    engine::GameObject& root = world.create_object("HintBubble", &canvas);
    root.set_local_position({spot::wall_spot.x, spot::wall_spot.y, 0});
    // The guide's panel, cut to a slim strip that grows with the line.
    auto& face = make_art(root, "Panel", {0, 0}, "ui/panel_small");
    face.type = engine::ui::ImageType::Sliced;
    face.slice_border = {36, 36, 36, 36};
    face.raycast_target = false;
    const float widest = std::max(spot::wall_width, spot::floor_width);
    auto& line =
        make_text(root, "Line", {0, 0}, {widest, spot::font_size * 2}, "", spot::font_size, engine::Color::hex(0x3b2416));
    line.raycast_target = false;

    hints.bubble = engine::Ref<engine::GameObject>(root);
    hints.panel = engine::Ref<engine::ui::Image>(face);
    hints.line_text = engine::Ref<engine::ui::Text>(line);
    hints.panel_margin = spot::margin;
    hints.spots = {spot::wall_spot, spot::floor_spot};
    hints.spot_widths = {spot::wall_width, spot::floor_width};
    root.set_active(false);
}

}  // namespace

void build_hints(Kitchen& k) {
    auto& hints = k.world.create_object("Hints").add_component<First_Time_Hints>();
    // The guide is built just before: the hints keep quiet while it talks.
    if (k.guide) hints.guide = engine::Ref<First_Day_Guide>(*k.guide);
    hints.helper = engine::Ref<Equipt_Bromm>(k.helper);
    hints.grill = engine::Ref<Equipment_Base>(k.grill);
    hints.chili_shaker = engine::Ref<Equipment_Base>(k.shaker);
    hints.garlic = engine::Ref<Equipment_Base>(k.garlic_container);
    hints.sunshroom_grill = engine::Ref<Equipment_Base>(k.sunshroom_grill);
    hints.drink_machine = engine::Ref<Equip_Water_match>(k.drink_machine);
    if (engine::GameObject* boss = k.customers.King_zombie.get())
        hints.boss = engine::Ref<zombie_king>(boss->get_component<zombie_king>());
    hints.boss_foot_aim = spot::boss_foot_aim;
    hints.boss_head_aim = spot::boss_head_aim;
    hints.boss_half_size = spot::boss_half_size;
    hints.hand = engine::Ref<engine::GameObject>(build_hand(k));
    hints.motion = layout::guide::hand_motion;
    hints.hand_reach = spot::hand_reach;
    hints.start_delay = spot::start_delay;
    hints.read_seconds = spot::read_seconds;
    hints.read_after = spot::read_after;
    write_lines(hints);
    build_bubble(k.world, hints);
}

}  // namespace content::kitchen
