// A line (or a wrapped block) of UTF-8 text in a widget's rectangle.
//
// The string is rasterised with SDL_ttf at the pixel size it shows at on screen (font size times
// the canvas's pixel scale), so it stays sharp on any screen. The pixels are kept and drawn again
// until the string, the pixel size or the wrap width changes; the colour tints the cached pixels,
// so fades and colour changes cost nothing. An empty string draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/ui/font.h"
#include "engine/ui/widget.h"

namespace engine::ui {

enum class VerticalAlign { Top, Middle, Bottom };

/// A copy of the text drawn under it, for readability over busy art.
enum class TextEffect { None, Shadow, Outline };

class Text final : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)

    std::string text;
    /// Canvas units (reference pixels on a screen canvas).
    float font_size = 36;
    HorizontalAlign horizontal_align = HorizontalAlign::Center;
    VerticalAlign vertical_align = VerticalAlign::Middle;
    /// Break lines to fit the rectangle's width; otherwise lines break at newlines only.
    bool wrap = false;
    TextEffect effect = TextEffect::None;
    /// Its alpha is multiplied by the text's own, so the effect fades with the text.
    Color effect_color{0, 0, 0, 0.5f};
    /// The shadow's offset, or the outline's thickness along x and y, in canvas units.
    Vec2 effect_distance{2, -2};

    /// The text's pixels, rasterised now if they are stale; null when it draws nothing.
    const engine::Image* rendered() const;
    /// The size of the rendered text in canvas units; zero when it draws nothing.
    Vec2 rendered_size() const;
    /// How many times this text has been rasterised.
    std::uint64_t rasterisations() const { return raster_.count; }

    void draw(DrawList& out) const override;
    void fields(Fields& f) override;

private:
    struct Key {
        std::string text;
        int pixel_size = 0;
        int wrap_width = 0;
        HorizontalAlign align = HorizontalAlign::Left;
        bool operator==(const Key&) const = default;
    };
    // The cached pixels. A copy starts empty: a clone rasterises (and is counted) on its own.
    struct Raster {
        Raster() = default;
        Raster(const Raster&) {}
        Raster& operator=(const Raster&) { return *this; }
        Key key;
        engine::Image image;
        bool drawable = false;  // `image` holds the pixels of `key`
        bool tried = false;     // `key` was attempted (a failure is not retried every frame)
        std::uint64_t count = 0;
    };

    Key wanted_key(float pixel_scale) const;
    float pixel_scale() const;

    mutable Raster raster_;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::HorizontalAlign> {
    static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};
template <>
struct engine::EnumNames<engine::ui::VerticalAlign> {
    static constexpr std::array<std::string_view, 3> names{"Top", "Middle", "Bottom"};
};
template <>
struct engine::EnumNames<engine::ui::TextEffect> {
    static constexpr std::array<std::string_view, 3> names{"None", "Shadow", "Outline"};
};
