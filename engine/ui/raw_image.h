// An image drawn as it is, from memory or by name, with a chosen region: a picture made at run
// time, or one that scrolls by moving its region.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine::ui {

class RawImage final : public Graphic {
    ENGINE_COMPONENT(RawImage, Graphic)

    /// Drawn when set. Not owned: whoever made it keeps it alive while it is shown.
    const engine::Image* texture = nullptr;
    /// Without a texture: an art image by name. Neither: a flat colour.
    std::string image;
    /// The region of the image shown, normalised, origin top-left.
    UvRect uv_rect;

    void draw(DrawList& out) const override;
    void fields(Fields& f) override;
};

}  // namespace engine::ui
