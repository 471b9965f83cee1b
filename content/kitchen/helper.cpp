// The bottom left of the kitchen: the helper cook with the planting menu it opens, and the
// cutting board with its fryer, where corn becomes the tortilla filling.
#include <string>

#include "content/common/build.h"
#include "content/kitchen/anims.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equip_cuttable.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/plan_menu.h"

namespace content::kitchen {

namespace order = layout::order;

namespace {

engine::GameObject& seed(engine::GameObject& helper, std::string name, const engine::Sprite& picture) {
    auto& s = sprite_child(helper, std::move(name), picture, {}, order::flight);
    s.game_object().set_active(false);
    return s.game_object();
}

/// A card on the menu's face at place `index` (from 0, next to the notch).
input_contol& card(engine::GameObject& panel, std::string name, std::string_view art, int index) {
    const float x = layout::menu_first_card + layout::menu_card_step * static_cast<float>(index);
    engine::GameObject& o = child(panel, std::move(name), {x, 0, layout::depth::menu_card});
    sprite_on(o, sprite(art, {120, 150}, {58, 72}), order::menu + 1);
    return press_area(o, layout::menu_card_size);
}

}  // namespace

void build_helper_and_menu(Kitchen& k) {
    engine::GameObject& o = child(k.root, "Bromm", layout::helper);
    auto& helper = o.add_component<Equipt_Bromm>();
    sprite_child(o, "Body", sprite("kitchen/helper_cook_idle_1", {170, 260}, {85, 252}), {}, order::equipment);
    helper.bromm_an = engine::Ref<engine::Animator>(animator(o, anims::helper_cook()));
    helper.wandou = engine::Ref<engine::GameObject>(seed(o, "PeaSeed", sprite("plants/seed_pea")));
    helper.yumi = engine::Ref<engine::GameObject>(seed(o, "CornSeed", sprite("plants/seed_corn")));
    helper.juanxcai = engine::Ref<engine::GameObject>(seed(o, "CabbageSeed", sprite("plants/seed_cabbage")));
    helper.Yumi_ban = engine::Ref<engine::GameObject>(seed(o, "CornCob", sprite("food/corn_cob")));

    // The press area is also the trigger that notices a shawarma carried over the helper.
    auto& press = press_area(o, layout::helper_press_size, layout::helper_press_centre);
    o.get_component<engine::BoxCollider2D>()->is_trigger = true;
    auto& voice = sound_player(o, {"eat", "talk"});
    // Frost would turn every press into a chip at the ice as well as a toggle of the menu.
    equipment_basics(helper, Equipment_Name::Bromm, {}, &voice, {});
    o.set_active(false);
    k.helper = &helper;

    // The menu stays active from the start, so that it hears the stations announce themselves.
    engine::GameObject& m = child(k.root, "PlantingMenu", layout::menu_notch);
    auto& menu = m.add_component<Plan_Menu>();
    menu.Bromm_equip = engine::Ref<Equipt_Bromm>(helper);
    menu.an = engine::Ref<engine::Animator>(animator(m, anims::planting_menu()));
    engine::GameObject& panel = child(m, "Panel");
    sprite_on(panel, sprite("kitchen/plan_menu_panel", {760, 220}, {2, 110}), order::menu);
    card(panel, "豌豆", "kitchen/card_seed_pea", 0).control_Down.bind<&Plan_Menu::plan_wandou>(menu);
    // The seed cards follow the slots on the shelf behind the menu, left to right.
    card(panel, "卷心菜", "kitchen/card_seed_cabbage", 1).control_Down.bind<&Plan_Menu::plan_juanxcai>(menu);
    card(panel, "玉米", "kitchen/card_seed_corn", 2).control_Down.bind<&Plan_Menu::plan_yumi>(menu);
    card(panel, "玉米棒", "kitchen/card_corn_cob", 3).control_Down.bind<&Plan_Menu::Yumi_btn>(menu);
    // The station cards wait hidden; the menu puts whichever station comes first at place 4.
    input_contol& garlic = card(panel, "补大蒜", "kitchen/card_garlic", layout::menu_station_card_slot);
    garlic.control_Down.bind<&Equipt_Bromm::fill_duanshuan>(helper);
    garlic.game_object().set_active(false);
    input_contol& sun = card(panel, "阳光菇", "kitchen/card_sunshroom", layout::menu_station_card_slot);
    sun.control_Down.bind<&Plan_Menu::plan_sumer>(menu);
    sun.game_object().set_active(false);
    menu.card_dashuan = engine::Ref<engine::GameObject>(garlic.game_object());
    menu.card_sumer = engine::Ref<engine::GameObject>(sun.game_object());
    menu.start_poimt = garlic.game_object().local_position();
    menu.gap = layout::menu_card_step;
    panel.set_active(false);
    k.menu = &menu;

    press.control_Down.bind<&Plan_Menu::show_panel>(menu);
}

void build_cutting_board(Kitchen& k) {
    engine::GameObject& o = child(k.root, "菜板", layout::cutting_board);
    auto& board = o.add_component<Equip_Cuttable>();
    const engine::Vec2 box{170, 110}, centre{88, 57};
    auto& wood = sprite_on(o, sprite("kitchen/cutting_board", box, centre), order::equipment);
    auto& corn = sprite_child(o, "Corn", sprite("kitchen/board_corn_whole", box, centre), {}, order::equipment_detail);
    auto& pieces = sprite_child(o, "Pieces", sprite("kitchen/board_corn_pieces", box, centre), {}, order::equipment_detail);
    sprite_child(o, "Knife", sprite("kitchen/board_knife_1", box, centre), {}, order::equipment_front);
    auto& daisy = sprite_child(o, "Helper", sprite("kitchen/board_helper_1", {100, 130}, {50, 124}), {0.62f, -0.1f, 0},
                               order::equipment_front + 1);
    corn.game_object().set_active(false);
    pieces.game_object().set_active(false);
    daisy.game_object().set_active(false);
    board.yumi_image = engine::Ref<engine::GameObject>(corn.game_object());
    board.complite_part = engine::Ref<engine::GameObject>(pieces.game_object());
    board.Flowe_image = engine::Ref<engine::GameObject>(daisy.game_object());
    board.an = engine::Ref<engine::Animator>(animator(o, anims::cutting_board()));
    board.Cut_time = layout::cut_seconds;

    // The cut bar: a back and a fill that grows from the left, on a small world canvas.
    auto& bar = make_world_canvas(o, "CutBar", layout::cut_bar, order::equipment_front + 2);
    make_image(bar.game_object(), "Back", {0, 0}, {120, 20}, sprite("kitchen/cut_bar_back"));
    auto& fill = make_image(bar.game_object(), "Fill", {-55, 0}, {110, 10}, sprite("kitchen/cut_bar_fill"));
    fill.pivot = {0, 0.5f};
    fill.type = engine::ui::ImageType::Filled;
    fill.fill_amount = 0;
    board.slider_part = engine::Ref<engine::GameObject>(bar.game_object());
    board.Cut_Slider = engine::Ref<engine::ui::Image>(fill);

    auto& press = press_area(o, layout::board_press_size);
    press.control_Down.bind<&Equip_Cuttable::press>(board);
    press.control_Up.bind<&Equip_Cuttable::Stop_Cut>(board);

    // The fryer beside the board, with its oil always bubbling and the fried batch to send.
    engine::GameObject& fryer = child(o, "Fryer", layout::fryer - layout::cutting_board);
    const engine::Vec2 pot{150, 130}, pot_centre{75, 80};
    auto& pot_look = sprite_on(fryer, sprite("kitchen/fryer", pot, pot_centre), order::equipment);
    auto& bubbles =
        sprite_child(fryer, "Bubbles", sprite("kitchen/fryer_bubbles_1", pot, pot_centre), {}, order::equipment_detail);
    animator(bubbles.game_object(), anims::fryer_bubbles());
    auto& batch = sprite_child(fryer, "Batch", sprite("kitchen/fryer_batch", pot, pot_centre), {0, 0, layout::depth::batch},
                               order::equipment_front);
    press_area(batch.game_object(), layout::batch_press_size).control_Down.bind<&Equip_Cuttable::ShootTudou>(board);
    batch.game_object().set_active(false);
    board.ZhaGuo = engine::Ref<engine::GameObject>(fryer);
    board.ShuTiao = engine::Ref<engine::GameObject>(batch.game_object());

    equipment_basics(board, Equipment_Name::菜板, {.can_burn = true, .can_freeze = true}, nullptr, {&wood, &pot_look});
    o.set_active(false);
    k.board = &board;
}

}  // namespace content::kitchen
