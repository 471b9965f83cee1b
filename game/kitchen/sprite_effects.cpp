/*
 * Changes a sprite's look through its material. One component writes a single float to a material
 * that is either set in the scene or taken from the sprite's own renderer at awake. The other
 * notes the renderer's material at start, then switches between it and a frost material.
 */
#include "game/kitchen/sprite_effects.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace {
// The reveal material's one float: 0 shows none of the overlay, 1 all of it.
constexpr const char* kRevealAmount = "_RevealAmount";
}  // namespace

// ---- SpriteRevealController ----

SpriteRevealController::SpriteRevealController(const SpriteRevealController& other)
    : Component(other),
      revealSpeed(other.revealSpeed),
      revealAmount(other.revealAmount),
      material(other.material_from_renderer_ ? nullptr : other.material) {}

void SpriteRevealController::awake() {
    // A material set in the scene wins; material_from_renderer_ then stays false, so copies share
    // that material.
    if (material) return;
    auto* renderer = game_object().get_component<engine::SpriteRenderer>();
    // A renderer without a material draws the normal look, which has no mask to drive.
    if (!renderer || !renderer->material) return;
    material = &renderer->instance_material();
    material_from_renderer_ = true;
}

void SpriteRevealController::set_amout(float value) {
    if (material) material->set_float(kRevealAmount, value);
}

void SpriteRevealController::ResetReveal() {
    revealAmount = 0;
    set_amout(0);
}

void SpriteRevealController::fields(engine::Fields& f) {
    f("revealSpeed", revealSpeed)("revealAmount", revealAmount)("material", material);
}

// ---- FrostEffectController ----

void FrostEffectController::start() {
    spriteRenderer = game_object().get_component<engine::SpriteRenderer>();
    // Captured once: a material given to the renderer later is overwritten by the next SetFrosted,
    // whichever way it goes.
    if (spriteRenderer) originalMaterial = spriteRenderer->material;
}

void FrostEffectController::SetFrosted(bool isFrosted) {
    if (!spriteRenderer) return;
    // An unset frostMaterial gives the normal look too, as null does.
    spriteRenderer->material = isFrosted ? frostMaterial : originalMaterial;
}

void FrostEffectController::fields(engine::Fields& f) {
    f("frostMaterial", frostMaterial)("spriteRenderer", spriteRenderer)("originalMaterial", originalMaterial);
}
