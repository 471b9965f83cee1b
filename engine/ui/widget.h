// The rectangle every widget has, and the drawable widgets built on it.
//
// A widget's rectangle is `size` around the object's position, placed by `pivot`; its position is
// simply the object's local position, in the units of the canvas above it (reference pixels on a
// screen canvas). A `Graphic` is a widget that draws: it takes part in drawing and in the
// pointer's raycast while it is enabled on an active object under an enabled canvas, and it draws
// in the canvas's order (see canvas.h).
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw.h"

namespace engine::ui {

class Canvas;

/// A region of an image, normalised, origin top-left. u0 > u1 (or v0 > v1) mirrors it.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

class Widget : public Component {
public:
    static constexpr std::string_view component_type_name = "Widget";
    bool is_a(std::string_view type) const override { return type == component_type_name || Component::is_a(type); }

    /// Width and height in canvas units (reference pixels on a screen canvas).
    Vec2 size{100, 100};
    /// The point of the rectangle the object's position sits on, 0..1 from the bottom-left.
    Vec2 pivot{0.5f, 0.5f};

    /// The rectangle in the object's local units, lower-left corner first.
    Rect local_rect() const;
    /// The world point `world` lies inside the rectangle (turned and scaled with the object).
    bool contains(Vec2 world) const;
    /// The nearest enabled canvas on this object or above it; null when there is none.
    Canvas* canvas() const;

    void fields(Fields& f) override;
};

class Graphic : public Widget, public Drawable {
public:
    static constexpr std::string_view component_type_name = "Graphic";
    bool is_a(std::string_view type) const override { return type == component_type_name || Widget::is_a(type); }

    Color color;
    /// Takes part in the pointer's raycast (and so blocks what lies below it).
    bool raycast_target = true;

    /// A second colour multiplied in when drawing, kept apart from `color` so that a button's
    /// state tint and a fade of the colour never overwrite each other.
    void set_tint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    /// `color` with the tint multiplied in: the colour quads are drawn with.
    Color draw_color() const { return color * tint_; }

    void on_enable() override;
    void on_disable() override;
    void fields(Fields& f) override;

    SortKey sort_key() const override;
    bool visible() const override;

protected:
    /// Adds a quad covering `local` (the object's local units) with the image region `uv`.
    void add_local_quad(DrawList& out, const engine::Image* image, Rect local, UvRect uv, Color color) const;

private:
    Color tint_;
};

}  // namespace engine::ui
