// The filling slots on the shelf (pea, cabbage, corn, corn tortilla), their piles, and the plant
// shooters that stock them: the pea slot's plant stands in the scene, the others are planted from
// the resources "Plan/玉米" and "Plan/卷心菜" (and "Plan/豌豆", should a pea slot lack its own).
#include <string>
#include <vector>

#include "content/common/build.h"
#include "content/kitchen/anims.h"
#include "content/kitchen/areas.h"
#include "content/kitchen/kitchen.h"
#include "content/kitchen/layout.h"
#include "content/kitchen/parts.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equipt_item_slot.h"
#include "game/kitchen/plant_shooter.h"
#include "game/kitchen/restock_hint.h"

namespace content::kitchen {

namespace order = layout::order;
using engine::Vec3;

namespace {

struct PlantKind {
    const char* key;  // in the art's file names
    const char* name;
    Vec3 muzzle;
};

PlantKind plant_kind(creat_Item filling) {
    switch (filling) {
    case creat_Item::玉米: return {"corn", "CornPlant", layout::corn_muzzle};
    case creat_Item::卷心菜: return {"cabbage", "CabbagePlant", layout::cabbage_muzzle};
    default: return {"pea", "PeaPlant", layout::pea_muzzle};
    }
}

/// Fills in a plant on `o`: one look per index of `arts` (an empty art leaves that look empty),
/// its animator and its sound.
Plan_shoot& make_plant(engine::GameObject& o, const PlantKind& kind, const std::vector<std::string>& arts,
                       const std::string& controller_key) {
    auto& plant = o.add_component<Plan_shoot>();
    o.set_local_scale(layout::plant_scale);
    plant.shoot_point = kind.muzzle * layout::plant_scale;
    std::vector<anims::PlantLook> looks;
    for (std::size_t i = 0; i < arts.size(); ++i) {
        const std::string path = "Lv" + std::to_string(i);
        engine::GameObject& look = child(o, path);
        if (!arts[i].empty()) {
            auto& body = sprite_on(look, sprite("plants/" + arts[i] + "_idle_1", {152, 161}, {67, 154}), order::equipment_detail);
            plant.effect_image.emplace_back(body);
        }
        plant.lv_modle.emplace_back(look);
        looks.push_back({path, arts[i]});
    }
    plant.an = engine::Ref<engine::Animator>(animator(o, anims::plant(controller_key, looks)));
    plant.audio_play = engine::Ref<Audio_player>(sound_player(o, {"shoot"}));
    return plant;
}

std::string look_art(const PlantKind& kind, int level) {
    return std::string("plant_") + kind.key + "_lv" + std::to_string(level);
}

struct SlotArt {
    const char* name;
    Equipment_Name kind;
    Vec3 at;
    const char* back;
    const char* front;
    /// The planting card shown over the slot while it needs planting; none for a slot that is
    /// not planted.
    const char* restock_card = nullptr;
};

Equipt_Item_Slot& make_slot(Kitchen& k, const SlotArt& art, bool pea) {
    engine::GameObject& o = child(k.root, art.name, art.at);
    Equipt_Item_Slot& slot = pea ? o.add_component<Equipt_wandou_slot>() : o.add_component<Equipt_Item_Slot>();
    engine::GameObject& picture = child(o, "Picture");
    const engine::Vec2 box{170, 140}, centre{85, 70};
    auto& back = sprite_child(picture, "Back", sprite(art.back, box, centre), {}, order::equipment);
    auto& front = sprite_child(picture, "Front", sprite(art.front, box, centre), {}, order::equipment_front);
    slot.slot_image = engine::Ref<engine::GameObject>(picture);
    slot.plant_point = engine::Ref<engine::GameObject>(child(o, "PlantPoint", layout::plant_point));
    slot.Max_Count = layout::slot_capacity;
    slot.stack_point = layout::pile_offset;
    slot.gap_size = layout::pile_gap;
    slot.row_offset = layout::pile_row_offset;

    auto& press = press_area(o, layout::slot_press_size);
    press.control_Down.bind<&Equipt_Item_Slot::press>(slot);
    auto& sound = sound_player(o, {"click", "plan"});
    equipment_basics(slot, art.kind, {.can_burn = true, .can_freeze = true}, &sound, {&back, &front});
    if (art.restock_card) {
        engine::GameObject& hint = child(o, "RestockHint", layout::restock_hint);
        hint.set_local_scale(layout::restock_hint_scale);
        auto& watch = hint.add_component<Restock_Hint>();
        watch.slot = engine::Ref<Equipt_Item_Slot>(slot);
        // Under the planting menu, which covers the slots while it is open.
        auto& card = sprite_child(hint, "Look", sprite(art.restock_card, {120, 150}, {58, 72}), {}, order::menu - 1);
        animator(card.game_object(), anims::tap_hint());
        card.game_object().set_active(false);
        watch.look = engine::Ref<engine::GameObject>(card.game_object());
    }
    o.set_active(false);
    return slot;
}

}  // namespace

engine::GameObject& plant_template(engine::World& world, creat_Item filling) {
    const PlantKind kind = plant_kind(filling);
    engine::GameObject& o = world.create_template(kind.name);
    // A planted plant shows the look of its slot's level: index 1 to 3 (0 is never planted).
    Plan_shoot& plant =
        make_plant(o, kind, {look_art(kind, 1), look_art(kind, 1), look_art(kind, 2), look_art(kind, 3)}, kind.key);
    plant.item = filling;
    return o;
}

void build_slots(Kitchen& k) {
    k.pea_slot = &make_slot(k,
                            {"豌豆槽", Equipment_Name::豌豆槽, layout::pea_slot, "kitchen/slot_pea_back",
                             "kitchen/slot_pea_front", "kitchen/card_seed_pea"},
                            true);
    k.cabbage_slot = &make_slot(k,
                                {"卷心菜槽", Equipment_Name::卷心菜槽, layout::cabbage_slot, "kitchen/slot_cabbage_back",
                                 "kitchen/slot_cabbage_front", "kitchen/card_seed_cabbage"},
                                false);
    k.corn_slot = &make_slot(k,
                             {"玉米槽", Equipment_Name::玉米槽, layout::corn_slot, "kitchen/slot_corn_back",
                              "kitchen/slot_corn_front", "kitchen/card_seed_corn"},
                             false);
    k.tortilla_slot = &make_slot(k,
                                 {"玉米饼槽", Equipment_Name::玉米饼槽, layout::tortilla_slot, "kitchen/slot_tortilla_back",
                                  "kitchen/slot_tortilla_front"},
                                 false);
    k.tortilla_slot->fill_Object = creat_Item::玉米饼;

    // The pea plant lives on its slot: hidden until the first planting on a level-1 day, and at
    // level 3 it shoots by itself all day. Its looks are counted two ways, by the level less one
    // when the day starts and by the level itself when the helper plants it, so a level-2 day
    // shows the level-1 look until the first planting and the automatic plant wears the level-2
    // look. Its controller cannot tell the automatic plant from one planted at level 2 (both set
    // "lv" to 2), so an automatic shot, which the slot fires itself, is also raised by the shot
    // animation: the level-3 slot gets four peas a refill instead of two.
    const PlantKind pea = plant_kind(creat_Item::豌豆);
    engine::GameObject& standing = child(*k.pea_slot->plant_point, pea.name);
    Plan_shoot& plant = make_plant(standing, pea, {"", look_art(pea, 1), look_art(pea, 2), look_art(pea, 3)}, "pea standing");
    plant.self_inite = true;
    plant.parent_slot = engine::Ref<Equipt_Item_Slot>(*k.pea_slot);
    plant.item = creat_Item::豌豆;
    k.pea_slot->Plan = engine::Ref<Plan_shoot>(plant);
}

}  // namespace content::kitchen
