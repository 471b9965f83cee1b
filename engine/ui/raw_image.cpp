#include "engine/ui/raw_image.h"

#include "engine/core/fields.h"
#include "engine/world/world.h"
#include "engine/render/render_system.h"

namespace engine::ui {

void RawImage::draw(DrawList& out) const {
    const Color c = draw_color();
    if (c.a <= 0) return;
    const engine::Image* picture = texture ? texture : image.empty() ? nullptr : world().render().image(image);
    add_local_quad(out, picture, local_rect(), picture ? uv_rect : UvRect{}, c);
}

void RawImage::fields(Fields& f) {
    Graphic::fields(f);
    f("image", image);
}

}  // namespace engine::ui
