#include "engine/render/sprite_renderer.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

Material& SpriteRenderer::instance_material() { return *material; }
Rect SpriteRenderer::local_bounds() const { return {}; }
void SpriteRenderer::on_enable() {}
void SpriteRenderer::on_disable() {}
void SpriteRenderer::fields(Fields& f) { f("color", color)("flip_x", flip_x)("flip_y", flip_y)("sorting_order", sorting_order); }
SortKey SpriteRenderer::sort_key() const { return {}; }
void SpriteRenderer::draw(DrawList&) const {}

}  // namespace engine
