// A line (or a wrapped block) of UTF-8 text in a widget's rectangle.
//
// The string is rasterised with SDL_ttf at the pixel size it shows at on screen (font size times
// the canvas's pixel scale), so it stays sharp on any screen. The pixels are kept and drawn again
// until the string, the pixel size or the wrap width changes; the colour tints the cached pixels,
// so fades and colour changes cost nothing. An empty string draws nothing.
//
// A text shown by its id (`show`) takes its string from the world's text table and takes it again
// whenever the world changes language; a text that shrinks to fit is set smaller, down to its
// least size, until it fits its rectangle without breaking a word, so that one string may be
// longer in one language than in another.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/text/text_table.h"
#include "engine/ui/font.h"
#include "engine/ui/widget.h"

namespace engine::ui {

enum class VerticalAlign { Top, Middle, Bottom };

/// A copy of the text drawn under it, for readability over busy art.
enum class TextEffect { None, Shadow, Outline };

class Text final : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)

    /// What it shows. Written directly, it is shown as it stands (and the id is let go).
    std::string text;
    /// The table entry `text` comes from, with the values of its places; empty for a text set
    /// directly.
    TextId id;
    TextArgs args;
    /// Canvas units (reference pixels on a screen canvas).
    float font_size = 36;
    /// Set smaller than `font_size` where the string would not fit the rectangle (wider, taller,
    /// or a word broken over two lines), but never below `min_font_size`.
    bool shrink_to_fit = false;
    float min_font_size = 0;
    HorizontalAlign horizontal_align = HorizontalAlign::Center;
    VerticalAlign vertical_align = VerticalAlign::Middle;
    /// Break lines to fit the rectangle's width; otherwise lines break at newlines only.
    bool wrap = false;
    TextEffect effect = TextEffect::None;
    /// Its alpha is multiplied by the text's own, so the effect fades with the text.
    Color effect_color{0, 0, 0, 0.5f};
    /// The shadow's offset, or the outline's thickness along x and y, in canvas units.
    Vec2 effect_distance{2, -2};

    /// Shows the table's text for `id` (a literal id: that string as it stands), with `args` in its
    /// places, now and after every change of language (a literal: now). Showing what it already shows costs a
    /// look-up and no rasterising.
    void show(TextId shown, TextArgs shown_args = {});

    /// The font size it is drawn at: `font_size`, or less when it shrinks to fit.
    float shown_font_size() const;
    /// At the size it is drawn at, the string is wider or taller than the rectangle or breaks a
    /// word: what a text that shrinks to fit avoids down to its least size.
    bool overflows() const;

    /// The text's pixels, rasterised now if they are stale; null when it draws nothing.
    const engine::Image* rendered() const;
    /// The size of the rendered text in canvas units; zero when it draws nothing.
    Vec2 rendered_size() const;
    /// How many times this text has been rasterised.
    std::uint64_t rasterisations() const { return raster_.count; }

    void draw(DrawList& out) const override;
    void on_enable() override;
    void on_language_changed() override;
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

    // The pixel size a shrinking text fits at, for the string, size and rectangle it was found for.
    struct Fit {
        std::string text;
        int pixel_size = 0, least = 0;
        int box_width = 0, box_height = 0;
        bool wrap = false;
        int fitted = 0;
    };

    Key wanted_key(float pixel_scale) const;
    float pixel_scale() const;
    int full_pixel_size(float scale) const;
    int fitted_pixel_size(float scale) const;
    bool fits_at(int pixel_size, float scale) const;
    void resolve();

    mutable Raster raster_;
    mutable Fit fit_;
    // What `resolve` last put in `text`, and the table's version then: a `text` that differs was
    // written directly since.
    std::string resolved_;
    std::uint64_t language_version_ = 0;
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
