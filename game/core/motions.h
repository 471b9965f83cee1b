// The motions many of the game's objects share: the shake of whatever jolts in place (a refused
// press, a chip at the ice, a shawarma eaten, a full cup, a paid snowman), the "no" of an item let
// go where nobody takes it, and the throw that clears an item off the kitchen (the boss's car
// sweeping the table and the side stations).
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

/// Swings a second, and how far each swing may turn from the last (degrees), of every shake.
inline constexpr int shake_vibrato = 10;
inline constexpr float shake_randomness = 90;

/// A thrown item drops this far, landing straight below or one unit to the left, after a single
/// jump of a height between the two given, over this long.
inline constexpr float thrown_drop = 5;
inline constexpr float thrown_jump_min = 3;
inline constexpr float thrown_jump_max = 5;
inline constexpr float thrown_seconds = 1;

/// An item let go where nobody takes it shakes from side to side where it was let go, this long and
/// this far, before it goes back; the cue it plays then.
inline constexpr float no_shake_seconds = 0.3f;
inline constexpr float no_shake_strength = 0.14f;
inline constexpr int no_shake_vibrato = 14;
inline constexpr const char* refused_sound = "refuse";

/// Shakes `object`'s position for `seconds` by up to `strength` in every direction, fading out,
/// and leaves it where it was.
inline engine::TweenHandle shake_in_place(engine::TweenManager& tweens, engine::GameObject& object, float seconds,
                                          float strength) {
    return tweens.shake_position(object, seconds, strength, shake_vibrato, shake_randomness, true, engine::ShakeMode::Full);
}

/// The refused item's "no": side to side where it is, back to rest; the caller sends it home when
/// the shake completes.
inline engine::TweenHandle shake_no(engine::TweenManager& tweens, engine::GameObject& object) {
    return tweens.punch_position(object, {no_shake_strength, 0, 0}, no_shake_seconds, no_shake_vibrato);
}

/// Throws `object` off the kitchen with a jump; the caller puts it away when the jump completes.
inline engine::TweenHandle throw_off(engine::World& world, engine::GameObject& object) {
    engine::Random& random = world.random();
    const float sideways = static_cast<float>(random.range(-1, 1));
    const float height = random.range(thrown_jump_min, thrown_jump_max);
    const engine::Vec3 landing = object.position() + engine::Vec3{sideways, -thrown_drop, 0};
    return world.tweens().jump(object, landing, height, 1, thrown_seconds);
}
