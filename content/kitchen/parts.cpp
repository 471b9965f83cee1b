/*
 * Assembles kitchen objects by adding children, sprites, colliders, press controls, sounds and
 * animators to them. Helpers such as sprite_on and press_area hand back a reference to the
 * component they just added, so a builder can go on to bind handlers or hide the object. The
 * larger helpers are made of the smaller ones, and equipment_basics draws on several to give a
 * piece its shared fields, prompt and rescue areas. It measures the piece's pictures, so their
 * sprites have to be in place before it is called.
 */
#include "content/kitchen/parts.h"

#include "content/common/build.h"
#include "content/kitchen/anims.h"
#include "content/kitchen/layout.h"
#include "content/scenes/services.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/input/drag_lift.h"
#include "game/input/input_contol.h"
#include "game/kitchen/damage_prompt.h"
#include "game/kitchen/equipment_base.h"

namespace content::kitchen {

engine::GameObject& child(engine::GameObject& parent, std::string name, engine::Vec3 local) {
    // The parent's world creates the object; the caller only receives a reference and has nothing
    // to free.
    engine::GameObject& o = parent.world().create_object(std::move(name), &parent);
    o.set_local_position(local);
    return o;
}

engine::SpriteRenderer& sprite_on(engine::GameObject& object, const engine::Sprite& picture, int order) {
    auto& r = object.add_component<engine::SpriteRenderer>();
    r.sprite = picture;
    r.sorting_order = order;
    return r;
}

engine::SpriteRenderer& sprite_child(engine::GameObject& parent, std::string name, const engine::Sprite& picture,
                                     engine::Vec3 local, int order) {
    return sprite_on(child(parent, std::move(name), local), picture, order);
}

engine::BoxCollider2D& box(engine::GameObject& object, engine::Vec2 size, engine::Vec2 centre, bool trigger) {
    auto& c = object.add_component<engine::BoxCollider2D>();
    c.size = size;
    c.offset = centre;
    c.is_trigger = trigger;
    return c;
}

engine::CircleCollider2D& circle(engine::GameObject& object, float radius, engine::Vec2 centre, bool trigger) {
    auto& c = object.add_component<engine::CircleCollider2D>();
    c.radius = radius;
    c.offset = centre;
    c.is_trigger = trigger;
    return c;
}

// Sets the layer of the whole object, so a caller that wants another layer has to change it after
// this call, as the grill and the side stations do.
input_contol& press_area(engine::GameObject& object, engine::Vec2 size, engine::Vec2 centre) {
    object.set_layer("equip");
    box(object, size, centre);
    auto& control = object.add_component<input_contol>();
    // The control gets the same size and centre as the collider; a later change to one does not
    // reach the other.
    control.trigger_rage = size;
    control.trigger_center = centre;
    control.isCube = true;
    return control;
}

void lift_while_dragged(engine::GameObject& object, input_contol& handle) {
    auto& lift = object.add_component<Drag_Lift>();
    lift.handle = engine::Ref<input_contol>(handle);
    lift.lifted_order = layout::order::dragged;
}

Audio_player& sound_player(engine::GameObject& object, std::initializer_list<const char*> names,
                           std::vector<audio_list_item> groups) {
    auto& source = object.add_component<engine::AudioSource>();
    auto& player = object.add_component<Audio_player>();
    player.audipsouce = engine::Ref<engine::AudioSource>(source);
    player.audio_lists = clips(names);
    player.audio_item_lsits = std::move(groups);
    return player;
}

engine::Animator& animator(engine::GameObject& object, std::shared_ptr<const engine::AnimatorController> controller) {
    auto& a = object.add_component<engine::Animator>();
    a.controller = std::move(controller);
    return a;
}

void equipment_basics(Equipment_Base& piece, Equipment_Name kind, PieceDamage damage, Audio_player* sound,
                      std::vector<engine::SpriteRenderer*> frost_look) {
    piece.equip_name = kind;
    piece.Can_fire = damage.can_burn;
    piece.Can_Frezon = damage.can_freeze;
    piece.Burst_time = layout::burst_seconds;
    // A piece without sounds passes null, and its audio_player is then left unset.
    if (sound) piece.audio_player = engine::Ref<Audio_player>(*sound);
    for (engine::SpriteRenderer* renderer : frost_look)
        if (renderer) piece.effect_sprite.emplace_back(*renderer);
    // A piece that can neither burn nor freeze gets no prompt and no rescue areas, though its
    // renderers were still recorded above.
    if (damage.can_burn || damage.can_freeze) {
        engine::GameObject& o = child(piece.game_object(), "PressPrompt", damage.prompt);
        o.set_local_scale(layout::prompt_scale);
        auto& prompt = o.add_component<Damage_Prompt>();
        prompt.piece = engine::Ref<Equipment_Base>(piece);
        auto& look = sprite_child(o, "Look", sprite("effects/press_prompt", {120, 140}, {56, 30}), {}, layout::order::prompt);
        animator(look.game_object(), anims::tap_hint());
        look.game_object().set_active(false);
        prompt.look = engine::Ref<engine::GameObject>(look.game_object());
        // Each picture of the piece, exactly as drawn, takes the rescue press while it is damaged.
        for (engine::SpriteRenderer* renderer : frost_look) {
            if (!renderer) continue;
            // The bounds give a corner and a size, while press_area wants a centre: x = -0.5 and w
            // = 2 give -0.5 + 2 / 2 = 0.5. The area sits at its picture's origin, so the same
            // local numbers fit both.
            const engine::Rect drawn = renderer->local_bounds();
            engine::GameObject& area = child(renderer->game_object(), "Rescue");
            const engine::Vec3 at = area.position();
            // Only the depth changes: x and y stay at the picture's, and the rescue areas share
            // one depth wherever their pictures lie.
            area.set_position({at.x, at.y, layout::depth::rescue});
            // Whichever picture is pressed, the call goes to the same prompt.
            press_area(area, {drawn.w, drawn.h}, {drawn.x + drawn.w / 2, drawn.y + drawn.h / 2})
                .control_Down.bind<&Damage_Prompt::rescue>(prompt);
            area.set_active(false);
            prompt.rescue_areas.emplace_back(area);
        }
    }
}

}  // namespace content::kitchen
