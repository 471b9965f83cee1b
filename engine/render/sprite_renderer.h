// Draws one sprite at its object's transform.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component, public Drawable {
    ENGINE_COMPONENT(SpriteRenderer, Component)

    Sprite sprite;
    Color color;
    bool flip_x = false;
    bool flip_y = false;
    int sorting_order = 0;
    /// Null draws with the normal look.
    Ref<Material> material;

    /// A material of this renderer's own (copied from the shared one on first use), so that
    /// per-object values do not change every renderer that shares the material.
    Material& instance_material();

    /// The sprite's corners in world units around the object's position.
    Rect local_bounds() const;

    void on_enable() override;
    void on_disable() override;
    void fields(Fields& f) override;
    SortKey sort_key() const override;
    void draw(DrawList& out) const override;
};

}  // namespace engine
