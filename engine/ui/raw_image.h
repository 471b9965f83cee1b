// An image drawn as it is, from a texture or by name, with a chosen region: a picture made at run
// time, or one that scrolls by moving its region.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class RawImage final : public Graphic {
    ENGINE_COMPONENT(RawImage, Graphic)

    /// Drawn while it lives. Not owned: whoever made it keeps it while it should be shown.
    Ref<Texture2D> texture;
    /// Without a texture: an art image by name. Neither: a flat colour.
    std::string image;
    /// The region of the image shown, normalised, origin top-left.
    UvRect uv_rect;

    /// Sizes the element to the texture's pixels (one canvas unit a pixel); nothing without one.
    void set_native_size();

    void draw(DrawList& out) const override;
    void fields(Fields& f) override;
};

}  // namespace engine::ui
