// The font every text uses, and turning a string into pixels with SDL_ttf.
//
// One face of one font file serves every text (wqy-microhei covers Latin and CJK), opened once
// per pixel size. Strings rasterise in white; a text tints the image with its colour when it
// draws, so a colour change or fade never needs new pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/draw.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace engine::ui {

enum class HorizontalAlign { Left, Center, Right };

class FontLibrary {
public:
    explicit FontLibrary(Log& log) : log_(log) {}
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font file and face to use from now on (closes fonts opened from another file).
    void set_path(std::string path, int face = 0);
    /// The font file; empty until set.
    const std::string& path() const { return path_; }

    /// Renders `text` in white at `pixel_size` into `out`, replacing its pixels and bumping its
    /// version. Lines break at newlines and, when `wrap_width` (pixels) is above 0, into as few
    /// lines as fit, each about as wide as the others (no lone last word), breaking after a
    /// phrase's punctuation or a space where one falls well, else between any two glyphs, and
    /// never before a closing mark; `align` places the lines of a broken text. False, with
    /// `out` left as it was, for an empty string or a font that cannot be opened (logged once).
    bool rasterise(std::string_view text, int pixel_size, int wrap_width, HorizontalAlign align, Image& out);
    /// Closes the fonts opened so far, their glyph caches with them (a megabyte or more for a
    /// scene's many sizes): for a scene change. What is drawn next opens the sizes it needs.
    void close_fonts();

private:
    TTF_Font* font(int pixel_size);
    void close_all();

    Log& log_;
    std::string path_;
    int face_ = 0;
    std::map<int, TTF_Font*> fonts_;  // owned; closed with the library
    bool initialised_ = false;        // TTF_Init succeeded and awaits its TTF_Quit
    bool failed_ = false;             // the font could not be opened: logged, not retried
};

}  // namespace engine::ui
