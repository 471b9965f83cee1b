/*
 * Turns a sprite into one quad for the draw list. While enabled, the renderer is registered with
 * the world's RenderSystem; draw() looks up the image, sizes the sprite, places its corners about
 * the pivot, carries them into the world and adds shading and clipping. draw() and local_bounds()
 * share one size rule.
 */
#include "engine/render/sprite_renderer.h"

#include <utility>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/world/world.h"

namespace engine {

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other),
      Drawable(other),
      sprite(other.sprite),
      color(other.color),
      flip_x(other.flip_x),
      flip_y(other.flip_y),
      sorting_order(other.sorting_order),
      material(other.material),
      mask(other.mask) {
    // A copy drawing with the original's own material would follow its per-object changes, so it
    // gets a duplicate. If the original has since moved to another material, only that reference
    // is copied.
    if (other.own_material_ && other.material == other.own_material_.get()) {
        own_material_ = std::make_unique<Material>(*other.own_material_);
        material = own_material_.get();
    }
}

Material& SpriteRenderer::instance_material() {
    // The own material is reused only while it is the one in use. Once `material` is set to
    // another, the next call copies that one and destroys the earlier own material, ending
    // references to it.
    if (own_material_ && material == own_material_.get()) return *own_material_;
    Material copy = material ? *material : Material("Default", Shading::Normal);
    own_material_ = std::make_unique<Material>(std::move(copy));
    material = own_material_.get();
    return *own_material_;
}

Vec2 SpriteRenderer::size() const { return size_with(sprite.empty() ? nullptr : world().render().image(sprite.image)); }

Vec2 SpriteRenderer::size_with(const Image* image) const {
    // One non-zero axis is enough: the set size is then taken whole, the other axis as it stands.
    if (sprite.size.x != 0 || sprite.size.y != 0) return sprite.size;
    if (!image) return {};
    // A 216 pixel wide image at density 2 is 216 / (108 * 2) = 1 unit wide; a region of half its
    // width gives 0.5.
    const float pixels_per_unit = kReferencePixelsPerUnit * image->density;
    return {image->width * sprite.region.w / pixels_per_unit, image->height * sprite.region.h / pixels_per_unit};
}

Rect SpriteRenderer::local_bounds() const {
    const Vec2 s = size();
    float x = -sprite.pivot.x * s.x, y = -sprite.pivot.y * s.y;
    // Mirroring swaps the edges: with pivot 0.25 and width 4 the span -1..3 becomes -3..1, so x is
    // -(-1 + 4) = -3.
    if (flip_x) x = -(x + s.x);
    if (flip_y) y = -(y + s.y);
    return {x, y, s.x, s.y};
}

void SpriteRenderer::on_enable() { world().render().add(*this); }
void SpriteRenderer::on_disable() { world().render().remove(*this); }

void SpriteRenderer::fields(Fields& f) {
    f("sprite", sprite)("color", color)("flip_x", flip_x)("flip_y", flip_y)("sorting_order", sorting_order)("mask", mask);
}

SortKey SpriteRenderer::sort_key() const { return {0, sorting_order, game_object().position().z, sequence()}; }

void SpriteRenderer::draw(DrawList& out) const {
    if (sprite.empty() || color.a <= 0) return;
    RenderSystem& render = world().render();
    Quad q;
    q.image = render.image(sprite.image);
    const Vec2 s = size_with(q.image);
    // Corners in the picture's own order; a flip mirrors their positions about the pivot, so the
    // picture's left edge lands on the right.
    const float left = -sprite.pivot.x * s.x, bottom = -sprite.pivot.y * s.y;
    const float mx = flip_x ? -1.0f : 1.0f, my = flip_y ? -1.0f : 1.0f;
    const Vec2 local[4] = {{left * mx, bottom * my},
                           {(left + s.x) * mx, bottom * my},
                           {(left + s.x) * mx, (bottom + s.y) * my},
                           {left * mx, (bottom + s.y) * my}};
    const Affine2 to_world = game_object().local_to_world();
    for (int i = 0; i < 4; ++i) q.corners[i] = to_world.apply(local[i]);
    q.u0 = sprite.region.x, q.v0 = sprite.region.y;
    q.u1 = sprite.region.x + sprite.region.w, q.v1 = sprite.region.y + sprite.region.h;
    q.color = color;
    if (const Material* m = material.get()) {
        q.shading = m->shading();
        if (q.shading == Shading::Reveal) {
            q.reveal = m->get_float("_RevealAmount");
            if (!m->overlay.empty()) {
                q.overlay = render.image(m->overlay.image);
                q.overlay_region = m->overlay.region;
            }
        }
    }
    // A disabled mask counts as none, so the whole sprite is drawn.
    if (const SpriteMask* m = mask.get(); m && m->is_active_and_enabled()) {
        q.clip = true;
        q.clip_rect = m->world_rect();
    }
    out.add(q);
}

}  // namespace engine
