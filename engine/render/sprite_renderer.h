// Draws one sprite at its object's transform.
//
// The sprite's rectangle sits on the object's position by its pivot, takes the object's world
// rotation and scale, and is mirrored about the pivot by `flip_x` / `flip_y`. Its size is
// `sprite.size` when set, else the image's pixels over its density (kReferencePixelsPerUnit).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteMask;

class SpriteRenderer : public Component, public Drawable {
    ENGINE_COMPONENT(SpriteRenderer, Component)

    SpriteRenderer() = default;
    /// A copy shares the original's material, or gets its own copy of the original's own one.
    SpriteRenderer(const SpriteRenderer& other);

    Sprite sprite;
    /// Multiplies the image, alpha included.
    Color color;
    bool flip_x = false;
    bool flip_y = false;
    int sorting_order = 0;
    /// Null draws with the normal look.
    Ref<Material> material;
    /// When set (and active), only the part of the sprite inside the mask's rectangle is drawn.
    Ref<SpriteMask> mask;

    /// A material of this renderer's own (copied from the shared one on first use), so that
    /// per-object values do not change every renderer that shares the material. Owned by the
    /// renderer; `material` points at it until it is set to another.
    Material& instance_material();

    /// The sprite's rectangle in the object's own units (before its scale), around its position.
    Rect local_bounds() const;
    /// The sprite's size in world units before the object's scale.
    Vec2 size() const;

    void on_enable() override;
    void on_disable() override;
    void fields(Fields& f) override;
    SortKey sort_key() const override;
    void draw(DrawList& out) const override;
    bool visible() const override { return is_active_and_enabled(); }

private:
    Vec2 size_with(const Image* image) const;

    std::unique_ptr<Material> own_material_;
};

}  // namespace engine
