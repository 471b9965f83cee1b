// The pieces that serve the line on their own: the flatbread maker, the chili shaker and the bin.
// Also the two looks every piece can wear.
#include "content/common/build.h"
#include "content/kitchen/anims.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equip_lajiao_shas.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/tacoo_equipt.h"
#include "game/kitchen/trash_bin.h"

namespace content::kitchen {

namespace order = layout::order;
using engine::Vec3;

void build_materials(Kitchen& k) {
    k.equipment.normal_mate = engine::Ref<engine::Material>(shared_material(k.world, "normal", engine::Shading::Normal));
    k.equipment.frezon_mate = engine::Ref<engine::Material>(shared_material(k.world, "frost", engine::Shading::Frozen));
}

void build_bin(Kitchen& k) {
    engine::GameObject& bin = child(k.root, "Bin", layout::bin_opening);
    const engine::Vec2 art_box{120, 150}, foot{60, 144};
    engine::GameObject& look = child(bin, "Look", layout::bin_floor);
    sprite_child(look, "Back", sprite("kitchen/trash_bin_back", art_box, foot), {}, order::bin_back);
    sprite_child(look, "Front", sprite("kitchen/trash_bin_front", art_box, foot), {}, order::bin_front);
    // What is let go over the bin's body is refused there; only burnt shawarmas go in.
    auto& refuses = bin.add_component<Trash_Bin>();
    box(bin, layout::bin_drop_size, layout::bin_drop_centre, true);
    refuses.look = engine::Ref<engine::GameObject>(look);
    refuses.shake_seconds = layout::bin_shake_seconds;
    refuses.shake_strength = layout::bin_shake_strength;
    k.bin = &bin;
}

void build_flatbread_maker(Kitchen& k) {
    engine::GameObject& o = child(k.root, "圆饼", layout::flatbread_maker);
    auto& maker = o.add_component<Tacoo_Equipt>();
    // One look for both levels: the automatic maker takes over at its first wrap.
    auto& look = sprite_child(o, "Look", sprite("kitchen/flatbread_maker_lv1", {230, 172}, {115, 166}), {}, order::equipment);
    sprite_child(look.game_object(), "Puff", sprite("effects/puff_1", {140, 100}, {70, 96}), {0.53f, 1.8f, 0},
                 order::equipment_front)
        .game_object()
        .set_active(false);
    maker.an = engine::Ref<engine::Animator>(animator(look.game_object(), anims::flatbread_maker()));

    auto& press = press_area(o, layout::maker_press_size, layout::maker_press_centre);
    // The piece's own action: `equipt_Action` also has the helper's overload taking a filling.
    press.control_Down.bind<static_cast<void (Tacoo_Equipt::*)()>(&Tacoo_Equipt::equipt_Action)>(maker);
    // A press would still make wraps while the maker burned or froze, so the boss leaves it be.
    equipment_basics(maker, Equipment_Name::圆饼, {}, nullptr, {&look});
    o.set_active(false);
    k.maker = &maker;
}

void build_chili_shaker(Kitchen& k) {
    engine::GameObject& o = child(k.root, "辣椒", layout::chili_shaker + Vec3{0, 0, layout::depth::shaker});
    auto& shaker = o.add_component<Equip_Lajiao_shas>();
    auto& look = sprite_on(o, sprite("kitchen/chili_shaker", {80, 130}, {40, 65}), order::shaker);
    // The drizzle falls from the nozzle of the upturned shaker.
    auto& drizzle =
        sprite_child(o, "Drizzle", sprite("effects/sauce_drizzle_1", {40, 100}, {20, 0}), {0, -0.51f, 0}, order::shaker - 1);
    // Short enough to end on the wrap below.
    drizzle.game_object().set_local_scale(0.6f);
    drizzle.game_object().set_active(false);
    shaker.an = engine::Ref<engine::Animator>(animator(o, anims::chili_shaker()));

    auto& handle = press_area(o, layout::shaker_press_size);
    handle.Can_Drag = true;
    handle.control_Drag.bind<&Equip_Lajiao_shas::Drag_Moth>(shaker);
    handle.control_Up.bind<static_cast<void (Equip_Lajiao_shas::*)()>(&Equip_Lajiao_shas::equipt_Action)>(shaker);
    shaker.input_c = engine::Ref<input_contol>(handle);
    lift_while_dragged(o, handle);
    equipment_basics(shaker, Equipment_Name::辣椒, {}, nullptr, {&look});
    o.set_active(false);
    k.shaker = &shaker;
}

}  // namespace content::kitchen
