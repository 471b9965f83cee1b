/*
 * Draws the widget's rectangle as a single quad, taking its pixels from the live texture first,
 * then from the named image, and failing both as a flat colour.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/fields.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

namespace engine::ui {

void RawImage::set_native_size() {
    if (const Texture2D* t = texture.get()) size = {static_cast<float>(t->width()), static_cast<float>(t->height())};
}

void RawImage::draw(DrawList& out) const {
    const Color c = draw_color();
    if (c.a <= 0) return;
    const engine::Image* picture = nullptr;
    if (const Texture2D* t = texture.get())
        picture = &t->image();
    else if (!image.empty())
        picture = world().render().image(image);
    // With no picture the default region is passed, so uv_rect matters only for pictures.
    add_local_quad(out, picture, local_rect(), picture ? uv_rect : UvRect{}, c);
}

void RawImage::fields(Fields& f) {
    Graphic::fields(f);
    f("image", image);
}

}  // namespace engine::ui
