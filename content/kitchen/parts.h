// The small pieces every kitchen builder makes: sprites on a piece, press areas, sound players,
// and the scene data every piece of equipment shares.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/audio/audio_manager.h"  // a default argument needs the whole audio_list_item
#include "game/core/enums.h"

namespace engine {
class Animator;
class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class SpriteRenderer;
class World;
}  // namespace engine

class Audio_player;
class Equipment_Base;
class input_contol;

namespace content::kitchen {

/// An object under `parent` at `local` (world units from the parent).
engine::GameObject& child(engine::GameObject& parent, std::string name, engine::Vec3 local = {});

/// A sprite on a child of `parent` at `local`, drawn at `order`.
engine::SpriteRenderer& sprite_child(engine::GameObject& parent, std::string name, const engine::Sprite& picture,
                                     engine::Vec3 local, int order);
/// A sprite on `object` itself.
engine::SpriteRenderer& sprite_on(engine::GameObject& object, const engine::Sprite& picture, int order);

/// The press area of something the player presses or drags: `object` goes on the layer "equip"
/// with a box collider (`size` around `centre`, local units) and an input control.
input_contol& press_area(engine::GameObject& object, engine::Vec2 size, engine::Vec2 centre = {});
/// Draws `object` over the whole kitchen while `handle` drags it.
void lift_while_dragged(engine::GameObject& object, input_contol& handle);
engine::BoxCollider2D& box(engine::GameObject& object, engine::Vec2 size, engine::Vec2 centre = {}, bool trigger = false);
engine::CircleCollider2D& circle(engine::GameObject& object, float radius, engine::Vec2 centre = {}, bool trigger = false);

/// A sound player with a source of its own, playing the named clips (each under its own name)
/// and clip groups.
Audio_player& sound_player(engine::GameObject& object, std::initializer_list<const char*> clips,
                           std::vector<audio_list_item> groups = {});

/// An animator on `object` running `controller`.
engine::Animator& animator(engine::GameObject& object, std::shared_ptr<const engine::AnimatorController> controller);

/// What every piece of equipment shares: its kind (the manager finds it by it before placing),
/// whether the boss's fire and frost can reach it, and the renderers that wear the frost.
/// A piece that the boss can reach shows a tapping hand at `prompt` (local units) while it is
/// frozen or burning.
struct PieceDamage {
    bool can_burn = false;
    bool can_freeze = false;
    engine::Vec3 prompt{0.1f, 0.45f, 0};
};
void equipment_basics(Equipment_Base& piece, Equipment_Name kind, PieceDamage damage, Audio_player* sound,
                      std::vector<engine::SpriteRenderer*> frost_look);

}  // namespace content::kitchen
