/*
 * Turns a release into either a pour or a flight home. The release searches the colliders around
 * the shaker and offers the sauce to the tagged wraps until one accepts; is_play then holds until
 * the animation's end message puts the shaker back, while is_return covers the tween home. Set-up
 * must run first, since both ways home use the position it stores.
 */
#include "game/kitchen/equip_lajiao_shas.h"

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/input/input_contol.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"

namespace {

/// A shaker let go finds the wraps within this distance of itself.
constexpr float wrap_reach = 1.5f;
/// The shaker pours from this far above the wrap.
constexpr float pour_height = 0.5f;
/// The wrap cannot be completed for this long after the sauce goes on.
constexpr float busy_after_sauce_seconds = 0.5f;
/// A shaker let go away from any wrap flies home this long.
constexpr float home_seconds = 1;

}  // namespace

void Equip_Lajiao_shas::awake() {
    Equipment_Base::awake();
    // The message is listened for on the animator's object, or on the shaker itself when no
    // animator is set.
    engine::GameObject& animated = an ? an->game_object() : game_object();
    animated.on_message("Spaw_lajiao", *this, [this](const engine::MessageArg&) { Spaw_lajiao(); });
}

void Equip_Lajiao_shas::Inite_equipt(Equipment_Data data) {
    Equipment_Base::Inite_equipt(data);
    // Read once, so the shaker must already stand in its place when it is set up.
    orignl_point = game_object().position();
    if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->max_fill_item.push_back(creat_Item::番茄酱);
}

void Equip_Lajiao_shas::equipt_Action() { check_On_shawema(); }

void Equip_Lajiao_shas::Drag_Moth(engine::Vec3 follow_point) {
    if (!is_return) game_object().set_position(follow_point);
}

void Equip_Lajiao_shas::check_On_shawema() {
    if (is_return) return;
    engine::World& w = world();
    const auto colliders = w.physics().overlap_circle_all(game_object().position().xy(), wrap_reach, w.layers().mask({"equip"}));
    // The shaker's own collider is always among them.
    if (colliders.size() > 1) {
        for (engine::Collider2D* collider : colliders) {
            engine::GameObject& object = collider->game_object();
            if (!object.compare_tag("shawema")) continue;
            shawema* wrap = object.get_component<shawema>();
            // Add_Shashi is asked before anything else changes, so a wrap that declines leaves the
            // shaker as it was and the next collider is tried.
            if (!wrap || !wrap->Add_Shashi(creat_Item::番茄酱)) continue;
            is_play = true;
            wrap->wait_fill_time = busy_after_sauce_seconds;
            // Over a wrap at y = 2 the shaker pours from y = 2.5, at the wrap's x and z.
            game_object().set_position(object.position() + engine::Vec3{0, pour_height, 0});
            if (an) an->set_trigger("play");
            if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->add_Shashi(creat_Item::番茄酱);
            if (input_c) input_c->stop_drag();
            return;
        }
    }
    return_orignl_point();
}

void Equip_Lajiao_shas::return_orignl_point() {
    if (is_return || is_play) return;
    is_return = true;
    // The callback holds a Ref and looks it up on landing, so a shaker destroyed in flight is not
    // touched.
    engine::Ref<Equip_Lajiao_shas> self(this);
    world().tweens().move(game_object(), orignl_point, home_seconds).on_complete([self] {
        if (Equip_Lajiao_shas* shaker = self.get()) shaker->is_return = false;
    });
}

void Equip_Lajiao_shas::Spaw_lajiao() {
    game_object().set_position(orignl_point);
    if (input_c) input_c->Can_Drag = true;
    is_play = false;
}

void Equip_Lajiao_shas::fields(engine::Fields& f) {
    Equipment_Base::fields(f);
    f("an", an)("orignl_point", orignl_point)("is_return", is_return)("is_play", is_play)("input_c", input_c);
}
