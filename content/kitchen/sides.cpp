// The side stations on the right of the kitchen, where customers' extras come from: the garlic
// container and the sun-shroom grill (both stocked by the helper cook) and the drink machine.
#include "content/common/build.h"
#include "content/kitchen/anims.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "content/scenes/services.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/input/input_contol.h"
#include "game/stations/dashuan_contain.h"
#include "game/stations/equip_water_match.h"
#include "game/stations/equipt_sume_cook.h"

namespace content::kitchen {

namespace order = layout::order;

namespace {

/// A station whose items are the pressable things: its own press area lies on "Default" and
/// only takes presses (the rescue press) while the station burns or is frozen.
input_contol& station_press_area(engine::GameObject& o, engine::Vec2 size, engine::Vec2 centre) {
    input_contol& control = press_area(o, size, centre);
    // Has to follow press_area, which puts the object on "equip" and would overwrite a layer set
    // earlier.
    o.set_layer("Default");
    return control;
}

}  // namespace

// Builds the basket in layers, hands the component its layout numbers, then adds the press area
// and the shared equipment data. The object is left inactive, and the kitchen keeps a plain
// pointer to the component, which lives on the object under k.root.
void build_garlic_container(Kitchen& k) {
    engine::GameObject& o = child(k.root, "大蒜", layout::garlic_container);
    auto& garlic = o.add_component<Dashuan_Contain>();
    // The back, front and frost pictures share these two values and a zero offset, so they stay in
    // register; change them for all three together.
    const engine::Vec2 basket{210, 150}, place0{45, 96};
    auto& back = sprite_child(o, "Back", sprite("kitchen/garlic_container_back", basket, place0), {}, order::equipment);
    // The garlics lie between the basket's back and its front rim.
    auto& front = sprite_child(o, "Front", sprite("kitchen/garlic_container_front", basket, place0), {}, order::basket_front);
    // One step above the front rim, so the frost covers both basket pictures. It is kept out of
    // the list given to equipment_basics and therefore gets no rescue area of its own.
    auto& frost = sprite_child(o, "Frost", sprite("kitchen/garlic_container_frost", basket, place0), {}, order::basket_front + 1);
    frost.game_object().set_active(false);
    garlic.effect_obj = engine::Ref<engine::GameObject>(frost.game_object());
    garlic.max_count = layout::garlic_places;
    garlic.weith_gap = layout::garlic_row_gap;
    garlic.height_gap = layout::garlic_rows_apart;

    station_press_area(o, layout::garlic_area_size, layout::garlic_area_centre)
        .control_Down.bind<&Dashuan_Contain::press>(garlic);
    // The container has no sound player, hence the null. Two pictures go in, so two rescue areas
    // come out, both tied to one prompt at the default offset.
    equipment_basics(garlic, Equipment_Name::大蒜, {.can_burn = true, .can_freeze = true}, nullptr, {&back, &front});
    o.set_active(false);
    k.garlic_container = &garlic;
}

void build_sunshroom_grill(Kitchen& k) {
    engine::GameObject& o = child(k.root, "阳光菇烤架", layout::sunshroom_grill);
    auto& grill = o.add_component<Equipt_Sume_Cook>();
    const engine::Vec2 box{240, 140}, point{109, 84};
    auto& lv1 = sprite_child(o, "Lv1", sprite("kitchen/sunshroom_grill_lv1", box, point), {}, order::equipment);
    auto& lv2 = sprite_child(o, "Lv2", sprite("kitchen/sunshroom_grill_lv2", box, point), {}, order::equipment);
    // Both level pictures start hidden; the builder picks neither and only hands them to the
    // component.
    lv1.game_object().set_active(false);
    lv2.game_object().set_active(false);
    grill.lv_1_image = engine::Ref<engine::GameObject>(lv1.game_object());
    grill.lv_2_image = engine::Ref<engine::GameObject>(lv2.game_object());
    grill.gap = layout::sunshroom_gap;

    station_press_area(o, layout::sunshroom_area_size, {0.1f, 0}).control_Down.bind<&Equipt_Sume_Cook::press>(grill);
    // No single clips here, only one clip group, so the list of names is empty.
    auto& sound = sound_player(o, {}, {clip_group("plan", 2)});
    // Hidden pictures count too: equipment_basics does not look at the active state, so each
    // level's picture gets a rescue area fitted to its own bounds.
    equipment_basics(grill, Equipment_Name::阳光菇烤架, {.can_burn = true, .can_freeze = true}, &sound, {&lv1, &lv2});
    o.set_active(false);
    k.sunshroom_grill = &grill;
}

// Unlike the two stations above, the machine calls press_area directly and so stays on "equip".
// Three handlers lead to the one component: pressing the machine, releasing it, and pressing the
// cola stack.
void build_drink_machine(Kitchen& k) {
    engine::GameObject& o = child(k.root, "饮料机", layout::drink_machine);
    auto& machine = o.add_component<Equip_Water_match>();
    auto& lv1 = sprite_child(o, "Lv1", sprite("kitchen/drink_machine_lv1", {190, 250}, {95, 244}), {}, order::equipment);
    // The wider picture keeps the same middle and foot as the first: 95 is half of 190 and 145 is
    // half of 290, while both use 244 of a height of 250. Swapping levels therefore does not shift
    // the machine.
    auto& lv2 = sprite_child(o, "Lv2", sprite("kitchen/drink_machine_lv2", {290, 250}, {145, 244}), {}, order::equipment);
    lv1.game_object().set_active(false);
    lv2.game_object().set_active(false);
    machine.lv1_image = engine::Ref<engine::GameObject>(lv1.game_object());
    machine.lv2_image = engine::Ref<engine::GameObject>(lv2.game_object());
    machine.fill_time = layout::hand_pour_fill_time;

    // The streams hang from the nozzles; the two-drink machine moves each 0.4 outwards.
    const engine::Vec2 stream{24, 84}, tip{12, 0};
    // The tip is the middle of the picture's top edge (12 of 24 across, 0 down), so the stream
    // hangs below the point it is placed at. Cola and coffee start at the same point, as do their
    // two cup places below.
    auto& cola = sprite_child(o, "ColaStream", sprite("kitchen/drink_pour_cola_1", stream, tip), layout::nozzle_tip,
                              order::equipment_detail);
    auto& coffee = sprite_child(o, "CoffeeStream", sprite("kitchen/drink_pour_coffee_1", stream, tip), layout::nozzle_tip,
                                order::equipment_detail);
    cola.game_object().set_active(false);
    coffee.game_object().set_active(false);
    machine.coca_anim = engine::Ref<engine::GameObject>(cola.game_object());
    machine.coffe_anim = engine::Ref<engine::GameObject>(coffee.game_object());
    // The cup places are bare objects without a sprite; they only mark positions for the
    // component.
    machine.cup_fill_left_point = engine::Ref<engine::GameObject>(child(o, "ColaPlace", layout::cup_place));
    machine.cup_fill_right_point = engine::Ref<engine::GameObject>(child(o, "CoffeePlace", layout::cup_place));
    machine.an = engine::Ref<engine::Animator>(animator(o, anims::drink_machine()));

    // A press on the cola stack sets a cup under the nozzle (by hand at level 1).
    auto& stack = sprite_child(o, "CupStack", sprite("kitchen/cup_stack_cola", {64, 120}, {32, 116}), layout::cola_cup_stack,
                               order::equipment);
    // The box is raised by half a unit because the stack's picture is anchored near its foot (116
    // of 120), which puts the object's origin at the bottom of the stack.
    press_area(stack.game_object(), layout::cup_stack_press_size, {0, 0.5f})
        .control_Down.bind<&Equip_Water_match::Fill_Cup_caco>(machine);
    machine.cup_stack = engine::Ref<engine::GameObject>(stack.game_object());
    auto& mugs = sprite_child(o, "CoffeeStack", sprite("kitchen/cup_stack_coffee", {72, 110}, {34, 106}),
                              layout::coffee_cup_stack, order::equipment);
    // The coffee stack starts hidden and, unlike the cola stack, gets no filling press; the one
    // press area it receives is the rescue area from equipment_basics.
    mugs.game_object().set_active(false);
    machine.coffe_cup_stack = engine::Ref<engine::GameObject>(mugs.game_object());

    auto& press = press_area(o, layout::machine_press_size, layout::machine_press_centre);
    press.control_Down.bind<&Equip_Water_match::press>(machine);
    // The release is bound as well as the press, because letting go of the machine has its own
    // handler, Stop_put_water.
    press.control_Up.bind<&Equip_Water_match::Stop_put_water>(machine);
    auto& sound = sound_player(o, {"fill"});
    // The cup stacks are listed with the machine's own pictures, so they are among its frost
    // renderers and a press on them can also rescue it: four pictures, four rescue areas.
    equipment_basics(machine, Equipment_Name::饮料机, {.can_burn = true, .can_freeze = true}, &sound,
                     {&lv1, &lv2, &stack, &mugs});
    o.set_active(false);
    k.drink_machine = &machine;
}

}  // namespace content::kitchen
