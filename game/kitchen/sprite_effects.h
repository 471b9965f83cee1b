// Two looks a sprite can take on through its material: a reveal mask driven by one value (the
// completed shawarma shows its grilling and burning with it) and a swap to a frost material.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class Fields;
}

/// Sets the reveal mask's "_RevealAmount" (0 reveals nothing, 1 everything) on one material.
class SpriteRevealController final : public engine::Component {
    ENGINE_COMPONENT(SpriteRevealController, engine::Component)

    SpriteRevealController() = default;
    /// A copy whose original took its renderer's material leaves `material` empty, so that the
    /// copy takes its own renderer's instead of sharing the original's.
    SpriteRevealController(const SpriteRevealController& other);

    /// Read by nothing; kept as scene data.
    float revealSpeed = 1;
    /// The last reset value; set_amout does not write it.
    float revealAmount = 0;
    /// Scene data, or else the sprite renderer's own instance of its material, taken at creation
    /// so that the amount never shows on other sprites that share the material.
    engine::Ref<engine::Material> material;

    /// `value` is 0..1; the caller clamps it.
    void set_amout(float value);
    void ResetReveal();

    void awake() override;
    void fields(engine::Fields& f) override;

private:
    bool material_from_renderer_ = false;
};

/// Swaps the sprite between the material it started with and a frost material. No game code
/// calls it; scenes bind it to widget or animation events.
class FrostEffectController final : public engine::Component {
    ENGINE_COMPONENT(FrostEffectController, engine::Component)

    /// The frost look; scene data.
    engine::Ref<engine::Material> frostMaterial;
    /// The renderer on the same object, found at start.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// The renderer's material at start (null is the normal look).
    engine::Ref<engine::Material> originalMaterial;

    /// Before start, with no renderer found yet, nothing changes.
    void SetFrosted(bool isFrosted);

    void start() override;
    void fields(engine::Fields& f) override;
};
