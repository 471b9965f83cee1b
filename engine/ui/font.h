// The font every text uses, and turning a string into pixels with SDL_ttf.
//
// One face of one font file serves every text (wqy-microhei covers Latin and CJK), opened once
// per pixel size. Strings rasterise in white; a text tints the image with its colour when it
// draws, so a colour change or fade never needs new pixels.
//
// The file is checked whole before it is first used (font_file.h): a font cut short or damaged
// would open and then draw every text blank. One that is missing or damaged is one error line
// naming it and what is wrong, and a fallback the program offers (a font of the system's) takes
// its place; with none, texts draw nothing, and `usable` says so.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace engine::ui {

enum class HorizontalAlign { Left, Center, Right };

/// How large a string is set: its widest line and its height in pixels, its lines, and whether a
/// line had to break inside a word (one word wider than the whole width).
struct TextExtent {
    int width = 0;
    int height = 0;
    int lines = 0;
    bool word_broken = false;
};

/// A face of a font file (a collection holds several).
struct FontFace {
    std::string file;
    int face = 0;
};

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
    /// Where to look for a font when the file is missing or damaged, best first; asked only then,
    /// since looking can take a while.
    void set_fallback(std::function<std::vector<FontFace>()> find) { find_fallback_ = std::move(find); }
    /// Checks the font now (once) and picks what texts draw with: true when that is the font or
    /// a fallback, false when texts cannot be drawn at all (logged).
    bool usable();
    /// What texts draw with once `usable` has chosen: the font, or the fallback that stood in for
    /// it; an empty file when nothing can draw. For drawing the game's texts by other means.
    const FontFace& chosen();

    /// Renders `text` in white at `pixel_size` into `out`, replacing its pixels and bumping its
    /// version. Lines break at newlines and, when `wrap_width` (pixels) is above 0, into as few
    /// lines as fit, each about as wide as the others (no lone last word), breaking after a
    /// phrase's punctuation or a space where one falls well, else between any two glyphs but
    /// never inside a word of a spaced script (unless that word alone is wider than the line), and
    /// never before a closing mark; `align` places the lines of a broken text. False, with
    /// `out` left as it was, for an empty string or a font that cannot be opened (logged once).
    bool rasterise(std::string_view text, int pixel_size, int wrap_width, HorizontalAlign align, Image& out);
    /// The size `rasterise` gives the same string, without drawing it; all zero when it would
    /// draw nothing.
    TextExtent measure(std::string_view text, int pixel_size, int wrap_width);
    /// Closes the fonts opened so far, their glyph caches with them (a megabyte or more for a
    /// scene's many sizes): for a scene change. What is drawn next opens the sizes it needs.
    void close_fonts();

private:
    TTF_Font* font(int pixel_size);
    void close_all();
    /// Settles which file and face texts draw with (`chosen_`), once: the font when it is whole,
    /// else the first fallback that is.
    void choose();

    Log& log_;
    std::string path_;
    int face_ = 0;
    std::function<std::vector<FontFace>()> find_fallback_;
    bool chosen_once_ = false;
    FontFace chosen_;                 // empty file: nothing can draw
    std::map<int, TTF_Font*> fonts_;  // owned; closed with the library
    bool initialised_ = false;        // TTF_Init succeeded and awaits its TTF_Quit
    bool failed_ = false;             // the font could not be opened: logged, not retried
};

}  // namespace engine::ui
