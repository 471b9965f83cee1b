/*
 * Turns a string into a cached picture and draws it as tinted quads. Drawing asks rendered for the
 * picture; that builds a key from the string, fitted pixel size, wrap width and alignment, and
 * rasterises only when the key differs from the last one tried. The fitted size and the pixels sit
 * in two mutable caches, so const methods can fill them. Table strings come in through show and
 * resolve, which record the string written and the table's version so that direct writes and
 * language changes can be noticed later.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"

namespace engine::ui {

namespace {
// Beyond this a glyph atlas stops being worth it; huge texts scale up a smaller rasterisation.
constexpr int kMaxPixelSize = 512;
}  // namespace

float Text::pixel_scale() const {
    const Canvas* c = canvas();
    return c ? c->pixel_scale() : 1;
}

int Text::full_pixel_size(float scale) const {
    // Font size 36 at scale 1.5 asks for 54 pixels.
    return std::clamp(static_cast<int>(std::lround(font_size * scale)), 1, kMaxPixelSize);
}

bool Text::fits_at(int pixel_size, float scale) const {
    // At least one pixel, because a width of 0 is what measure gets for a text that does not wrap.
    const int box_width = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int box_height = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    const TextExtent e = world().ui().fonts().measure(text, pixel_size, wrap ? box_width : 0);
    return e.width <= box_width && e.height <= box_height && !e.word_broken;
}

int Text::fitted_pixel_size(float scale) const {
    const int full = full_pixel_size(scale);
    if (!shrink_to_fit || text.empty()) return full;
    // Capped at the full size, so a min_font_size above font_size simply means no shrinking: lo
    // starts at full and the search loop does not run.
    const int least = std::clamp(static_cast<int>(std::lround(min_font_size * scale)), 1, full);
    const int box_width = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int box_height = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    // Measuring is the costly part, so the last answer is reused while every input matches. A
    // fitted size of 0 marks a cache not filled yet.
    if (fit_.fitted > 0 && fit_.pixel_size == full && fit_.least == least && fit_.box_width == box_width &&
        fit_.box_height == box_height && fit_.wrap == wrap && fit_.text == text)
        return fit_.fitted;
    int fitted = full;
    if (!fits_at(full, scale)) {
        // Narrower the smaller the size, near enough: the largest size that fits, by halving.
        int lo = least, hi = full - 1;
        // mid rounds up so that lo = mid always advances; rounding down would loop forever once hi
        // is lo + 1. With least 10, full 20 and 14 the largest that fits, mid goes 15, 12, 13, 14
        // and lo ends at 14.
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits_at(mid, scale))
                lo = mid;
            else
                hi = mid - 1;
        }
        // When nothing larger fits, this is the least size, taken without a test of its own, so
        // the text may still overflow.
        fitted = lo;
    }
    fit_ = {text, full, least, box_width, box_height, wrap, fitted};
    return fitted;
}

float Text::shown_font_size() const {
    const float scale = pixel_scale();
    const int full = full_pixel_size(scale);
    // The ratio of fitted to full pixels scales the nominal size: 36 units, at 54 pixels in full
    // and 27 fitted, gives 18.
    return font_size * static_cast<float>(fitted_pixel_size(scale)) / static_cast<float>(full);
}

bool Text::overflows() const {
    if (text.empty()) return false;
    const float scale = pixel_scale();
    return !fits_at(fitted_pixel_size(scale), scale);
}

Text::Key Text::wanted_key(float scale) const {
    Key k;
    k.text = text;
    k.pixel_size = fitted_pixel_size(scale);
    k.wrap_width = wrap ? std::max(1, static_cast<int>(std::lround(size.x * scale))) : 0;
    // Alignment only moves the lines of a broken text within its picture.
    const bool lines_break = k.wrap_width > 0 || text.find('\n') != std::string::npos;
    // A single line gets a fixed alignment in its key, so changing horizontal_align moves the quad
    // without rasterising again.
    k.align = lines_break ? horizontal_align : HorizontalAlign::Left;
    return k;
}

const engine::Image* Text::rendered() const {
    if (text.empty()) return nullptr;
    Key key = wanted_key(pixel_scale());
    if (raster_.tried && raster_.key == key) return raster_.drawable ? &raster_.image : nullptr;
    raster_.key = std::move(key);
    raster_.tried = true;
    ++raster_.count;
    // The local key has been moved from, so the stored one is used from here on.
    const Key& k = raster_.key;
    raster_.drawable = world().ui().fonts().rasterise(k.text, k.pixel_size, k.wrap_width, k.align, raster_.image);
    if (raster_.drawable) raster_.image.name = "text:" + k.text;
    return raster_.drawable ? &raster_.image : nullptr;
}

Vec2 Text::rendered_size() const {
    const engine::Image* image = rendered();
    if (!image) return {};
    // Sized from the pixel size actually used, so rounding it never makes a text jump (a text
    // that shrank is drawn at the size it was set at, not stretched back).
    const float units_per_pixel = font_size / static_cast<float>(full_pixel_size(pixel_scale()));
    // At font size 36 and 54 full pixels a pixel is two thirds of a unit, so a picture 90 pixels
    // wide covers 60 units.
    return {image->width * units_per_pixel, image->height * units_per_pixel};
}

void Text::draw(DrawList& out) const {
    const Color fill = draw_color();
    if (fill.a <= 0) return;
    const engine::Image* image = rendered();
    if (!image) return;
    const Vec2 s = rendered_size();
    const Rect r = local_rect();
    float x = r.x;
    if (horizontal_align == HorizontalAlign::Center) x = r.x + (r.w - s.x) / 2;
    if (horizontal_align == HorizontalAlign::Right) x = r.x + r.w - s.x;
    // Local y grows upwards: the top edge is r.y + r.h, and Top is the case left when neither test
    // below applies.
    float y = r.y + r.h - s.y;
    if (vertical_align == VerticalAlign::Middle) y = r.y + (r.h - s.y) / 2;
    if (vertical_align == VerticalAlign::Bottom) y = r.y;
    const Rect at{x, y, s.x, s.y};

    const Color shade = effect_color.with_alpha(effect_color.a * fill.a);
    auto shifted = [&](Vec2 d) { return Rect{at.x + d.x, at.y + d.y, at.w, at.h}; };
    const bool effect_shows = shade.a > 0;
    if (effect == TextEffect::Shadow && effect_shows) {
        add_local_quad(out, image, shifted(effect_distance), {}, shade);
    } else if (effect == TextEffect::Outline && effect_shows) {
        const Vec2 d = effect_distance;
        // Four copies, one towards each diagonal, make up the outline.
        for (Vec2 offset : {Vec2{d.x, d.y}, Vec2{-d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, -d.y}})
            add_local_quad(out, image, shifted(offset), {}, shade);
    }
    // Added last so that the text lies over its effect copies.
    add_local_quad(out, image, at, {}, fill);
}

void Text::show(TextId shown, TextArgs shown_args) {
    // A literal has no table entry; dropping the id keeps later language changes away from it.
    if (!shown.translatable()) {
        id = {};
        args.clear();
        text = fill_text(shown.source, shown_args);
        return;
    }
    // Comparing text with resolved_ catches a direct write since the last show, and the version
    // catches a change of language; either one forces a new look-up.
    if (shown == id && shown_args == args && text == resolved_ && language_version_ == world().texts().version()) return;
    id = std::move(shown);
    args = std::move(shown_args);
    resolve();
}

void Text::resolve() {
    const TextTable& table = world().texts();
    std::string words = table.text(id, args);
    // The version below is recorded even when the words are the same, or on_enable would keep
    // finding the text out of date.
    if (words != text) text = words;
    resolved_ = std::move(words);
    language_version_ = table.version();
}

void Text::on_language_changed() {
    if (!id.translatable()) return;
    // Written directly since it was shown: the string written stays, and the id goes.
    if (text != resolved_) {
        id = {};
        args.clear();
        return;
    }
    resolve();
}

void Text::on_enable() {
    Graphic::on_enable();
    // A copy of a template made in another language, or a text the change of language missed.
    if (id.translatable() && language_version_ != world().texts().version()) on_language_changed();
}

void Text::fields(Fields& f) {
    Graphic::fields(f);
    f("text", text)("id", id)("args", args)("font_size", font_size)("horizontal_align", horizontal_align)("vertical_align",
                                                                                                          vertical_align);
    f("wrap", wrap)("shrink_to_fit", shrink_to_fit)("min_font_size", min_font_size)("effect", effect)(
        "effect_color", effect_color)("effect_distance", effect_distance);
}

}  // namespace engine::ui
