// The middle and the right of the kitchen: the assembly spot where wraps land, the serving table
// with its three places, and the grill with its three cook slots.
#include <string>

#include "content/common/build.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equipment_cook_slot.h"
#include "game/kitchen/shader_trigger.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/spawn_manager.h"

namespace content::kitchen {

namespace order = layout::order;

void build_assembly_and_table(Kitchen& k) {
    k.line.shawema_target = engine::Ref<engine::GameObject>(
        child(k.root, "AssemblySpot", layout::assembly_spot + engine::Vec3{0, 0, layout::depth::wrap}));

    engine::GameObject& table = child(k.root, "ServingTable", layout::serving_table);
    sprite_on(table, sprite("kitchen/serving_table", {500, 110}, {250, 44}), order::serving_table);
    k.line.max_Create_Shawema = layout::open_wraps;
    k.line.Max_Complite_Shawema = static_cast<int>(std::size(layout::table_places));
    k.line.shawema_shaders.clear();
    // Each place is its own highlight: shown where a shawarma dragged off the grill would land.
    for (std::size_t i = 0; i < std::size(layout::table_places); ++i) {
        engine::GameObject& place = child(k.root, "TablePlace" + std::to_string(i),
                                          layout::table_places[i] + engine::Vec3{0, 0, layout::depth::shawarma});
        sprite_on(place, sprite("kitchen/serving_place_highlight"), order::table_highlight);
        place.set_active(false);
        k.line.shawema_shaders.emplace_back(place);
    }
}

void build_grill(Kitchen& k) {
    engine::GameObject& o = child(k.root, "烤盘", layout::grill);
    auto& grill = o.add_component<Equipment_cook_slot>();
    auto& look = sprite_on(o, sprite("kitchen/grill", {340, 210}, {170, 105}), order::equipment);

    // One trigger over the grill hears the shawarmas passing; while the grill works it lies on
    // "cook", where presses go through to the shawarmas on it, and it takes presses on "equip"
    // only while it burns or is frozen.
    auto& press = press_area(o, layout::grill_area_size);
    o.get_component<engine::BoxCollider2D>()->is_trigger = true;
    o.set_layer("cook");
    press.control_Down.bind<&Equipment_cook_slot::Unlock_damage_state>(grill);

    for (std::size_t i = 0; i < std::size(layout::grill_lanes); ++i) {
        engine::GameObject& lane =
            child(o, "Lane" + std::to_string(i), layout::grill_lanes[i] + engine::Vec3{0, 0, layout::depth::shawarma});
        circle(lane, layout::grill_lane_trigger_radius, {}, true);
        auto& glow = sprite_child(lane, "Glow", sprite("kitchen/cook_slot_highlight"), {}, order::equipment_detail);
        glow.game_object().set_active(false);
        auto& highlight = lane.add_component<shader_trigger>();
        highlight.cook_slot = engine::Ref<Equipment_cook_slot>(grill);
        highlight.number = static_cast<int>(i);
        highlight.highlight = engine::Ref<engine::GameObject>(glow.game_object());
        grill.shawema_shader.emplace_back(glow.game_object());
    }

    auto& sizzle = sound_player(o, {"burst"});
    equipment_basics(grill, Equipment_Name::烤盘, {.can_burn = true, .can_freeze = true}, &sizzle, {&look});
    o.set_active(false);
    k.grill = &grill;
}

}  // namespace content::kitchen
