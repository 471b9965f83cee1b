// A picture (or a flat colour) filling a widget's rectangle, whole or partly filled.
//
// A filled image shows `fill_amount` of itself: a bar grows from one edge (horizontal or
// vertical), or a clock hand sweeps round from an edge's middle (radial). The shown part is cut
// out of the picture, not squeezed: its quads carry only the matching region of the image.
// Radial edges are drawn as a fine staircase of such cuts, since quads are parallelograms.
//
// A sliced image is cut into nine along its borders so that it stretches to any size without
// smearing its rim: the corners keep their size, the edges stretch along their length and the
// middle both ways. A rectangle too small for two opposite borders shrinks them both alike.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/render/sprite.h"
#include "engine/ui/widget.h"

namespace engine::ui {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// The edge a fill starts from: horizontal fills use left or right, vertical ones bottom or top,
/// radial ones start at the middle of any edge.
enum class FillOrigin { Left, Right, Bottom, Top };

/// How far in from each edge a sliced image is cut, in canvas units.
struct SliceBorder {
    float left = 0, right = 0, top = 0, bottom = 0;

    bool operator==(const SliceBorder&) const = default;
    void fields(Fields& f) { f("left", left)("right", right)("top", top)("bottom", bottom); }
};

class Image final : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)

    /// Its `image` and `region` are used; the rectangle gives the size. Empty: a flat colour.
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    FillOrigin fill_origin = FillOrigin::Left;
    /// Radial fills only: the sweep runs clockwise from the origin.
    bool fill_clockwise = true;
    /// 0..1, the part shown by a filled image.
    float fill_amount = 1;
    /// Sliced images: where the nine parts meet.
    SliceBorder slice_border;
    /// Sliced images: the picture's pixels per canvas unit, so that a border of n units takes n
    /// times this many pixels of the picture (the art is rasterised at twice its reference size).
    float slice_pixels_per_unit = 2;

    /// Shown instead of `sprite` while set (a button's sprite swap); empty clears it.
    void set_override_sprite(Sprite s) { override_sprite_ = std::move(s); }
    /// The sprite drawn now.
    const Sprite& active_sprite() const { return override_sprite_.empty() ? sprite : override_sprite_; }

    void draw(DrawList& out) const override;
    void fields(Fields& f) override;

private:
    void draw_sliced(DrawList& out, const engine::Image& picture, const Sprite& s, Rect r, UvRect uv, Color c) const;

    Sprite override_sprite_;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ImageType> {
    static constexpr std::array<std::string_view, 3> names{"Simple", "Filled", "Sliced"};
};
template <>
struct engine::EnumNames<engine::ui::FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial360"};
};
template <>
struct engine::EnumNames<engine::ui::FillOrigin> {
    static constexpr std::array<std::string_view, 4> names{"Left", "Right", "Bottom", "Top"};
};
