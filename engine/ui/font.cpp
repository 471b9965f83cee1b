#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font_file.h"

namespace engine::ui {

namespace {

/// One glyph of a paragraph: where its bytes are and how far it advances the pen.
struct Glyph {
    std::size_t at = 0;
    std::size_t bytes = 1;
    int advance = 0;
    bool space = false;
    /// Punctuation a line should end with rather than begin with: a break goes after it.
    bool closes_phrase = false;
    /// Part of a word of a script that spaces its words (Latin, digits): no line breaks between
    /// two of these. Ideographs stand alone, so a line may break on either side of one.
    bool in_word = false;
};

/// Where ideographs and the wide forms begin: characters from here on are words of their own.
constexpr std::uint32_t kFirstWideCharacter = 0x2e80;

std::vector<Glyph> glyphs_of(TTF_Font* font, const std::string& text) {
    static constexpr std::uint32_t closing[] = {0xff0c, 0x3002, 0xff01, 0xff1f, 0xff1a, 0xff1b, 0x3001, 0x2026, 0xff09,
                                                0x300d, '!',    '?',    ',',    '.',    ':',    ';',    ')'};
    std::vector<Glyph> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
        n = std::min(n, text.size() - i);
        std::uint32_t code = n == 1 ? lead : lead & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
        const bool space = code == ' ';
        const bool closes = std::find(std::begin(closing), std::end(closing), code) != std::end(closing);
        // A hyphen or slash ends a line well, as punctuation does, without pulling the next word.
        const bool in_word = !space && !closes && code != '-' && code != '/' && code < kFirstWideCharacter;
        out.push_back({i, n, advance, space, closes, in_word});
        i += n;
    }
    return out;
}

int width_of(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

/// A paragraph's lines and whether one of them had to break inside a word.
struct Broken {
    std::string text;
    bool word_broken = false;
};

/// Breaks one paragraph into lines no wider than `wrap_width`, as evenly as the glyphs allow, so
/// that no last line holds a lone word: a text that needs n lines is set on n lines of about an
/// n-th of its width each. A break falls after a phrase's punctuation where one sits in the
/// line's second half, never before such a mark, and never inside a word of a spaced script
/// unless the word alone is wider than a line; a space at a break is dropped.
Broken break_paragraph(TTF_Font* font, const std::string& paragraph, int wrap_width) {
    const int whole = width_of(font, paragraph);
    if (whole <= wrap_width) return {paragraph};
    const std::vector<Glyph> glyphs = glyphs_of(font, paragraph);
    const std::size_t count = glyphs.size();

    // A line may begin at glyph g.
    auto may_break_before = [&](std::size_t g) {
        if (g == 0 || g >= count) return true;
        if (glyphs[g].closes_phrase) return false;
        return !(glyphs[g - 1].in_word && glyphs[g].in_word);
    };
    // Line ends (glyph indices) for a target width, greedily; `forced` tells a word was cut.
    auto set = [&](int target, bool& forced) {
        std::vector<std::size_t> ends;
        std::size_t from = 0;
        while (from < count) {
            std::size_t end = from + 1, after_mark = 0;
            int width = glyphs[from].advance;
            while (end < count && width + glyphs[end].advance <= target) {
                width += glyphs[end].advance;
                if (glyphs[end].closes_phrase || glyphs[end].space) after_mark = end + 1;
                ++end;
            }
            while (end < count && glyphs[end].closes_phrase) ++end;
            if (end < count && after_mark > from + (end - from) / 2) {
                end = after_mark;
            } else if (!may_break_before(end)) {
                std::size_t back = end - 1;
                while (back > from && !may_break_before(back)) --back;
                if (back > from)
                    end = back;
                else
                    forced = true;  // one word wider than the line: cut where it stops fitting
            }
            ends.push_back(end);
            from = end;
            while (from < count && glyphs[from].space) ++from;
        }
        return ends;
    };
    auto lines_for = [&](const std::vector<std::size_t>& ends) {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t end : ends) {
            while (from < end && glyphs[from].space) ++from;
            const std::size_t to = end < count ? glyphs[end].at : paragraph.size();
            std::string line = from < count ? paragraph.substr(glyphs[from].at, to - glyphs[from].at) : std::string();
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(std::move(line));
            from = end;
        }
        return lines;
    };
    auto fits = [&](const std::vector<std::string>& lines) {
        return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return width_of(font, l) <= wrap_width; });
    };
    auto joined = [](const std::vector<std::string>& lines) {
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
        return out;
    };

    const std::size_t fewest = static_cast<std::size_t>((whole + wrap_width - 1) / wrap_width);
    // Two lines read best split at a phrase's end (or, failing one, between two words): the most
    // even such split that fits, unless every such split is lopsided.
    if (fewest == 2) {
        for (const bool at_phrase_end : {true, false}) {
            std::vector<std::string> best;
            int best_width = wrap_width + 1;
            for (std::size_t g = 1; g < count; ++g) {
                const bool phrase_end = glyphs[g - 1].closes_phrase;
                if (!phrase_end && (at_phrase_end || !glyphs[g].space)) continue;
                if (glyphs[g].closes_phrase) continue;
                const std::vector<std::string> split = lines_for({g, count});
                const int first = width_of(font, split[0]), second = width_of(font, split[1]);
                const int widest = std::max(first, second);
                // A split that leaves one line much shorter than the other reads as a lone word.
                const bool even_enough = 5 * std::min(first, second) >= 2 * widest;
                if (even_enough && widest < best_width && !split[1].empty()) best = split, best_width = widest;
            }
            if (best_width <= wrap_width) return {joined(best)};
        }
    }
    // The most even set of the fewest lines; breaking only between words may take a line more
    // than the width alone asks for.
    const int step = std::max(1, wrap_width / 50);
    for (std::size_t wanted = fewest; wanted <= fewest + 2; ++wanted) {
        for (int target = whole / static_cast<int>(wanted); target <= wrap_width; target += step) {
            bool forced = false;
            const std::vector<std::size_t> ends = set(target, forced);
            if (ends.size() > wanted || forced) continue;
            const std::vector<std::string> lines = lines_for(ends);
            if (fits(lines)) return {joined(lines)};
        }
    }
    bool forced = false;
    const std::vector<std::string> lines = lines_for(set(wrap_width, forced));
    return {joined(lines), forced};
}

/// `text` with its lines broken for `wrap_width`, paragraph by paragraph.
Broken break_lines(TTF_Font* font, const std::string& text, int wrap_width) {
    Broken out;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find('\n', from);
        Broken paragraph =
            break_paragraph(font, text.substr(from, end == std::string::npos ? std::string::npos : end - from), wrap_width);
        out.text += paragraph.text;
        out.word_broken = out.word_broken || paragraph.word_broken;
        if (end == std::string::npos) break;
        out.text += '\n';
        from = end + 1;
    }
    return out;
}

/// What is wrong with a face of a font file, read whole through SDL's file layer (which reads a
/// phone's packaged assets too); empty when it can be used.
std::string fault_of(const FontFace& font) {
    SDL_RWops* file = SDL_RWFromFile(font.file.c_str(), "rb");
    if (!file) return "missing";
    std::vector<std::uint8_t> bytes;
    const Sint64 size = SDL_RWsize(file);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const std::size_t read = bytes.empty() ? 0 : SDL_RWread(file, bytes.data(), 1, bytes.size());
    SDL_RWclose(file);
    if (size < 0 || read != bytes.size()) return "unreadable";
    return font_file_fault(bytes, font.face);
}

}  // namespace

FontLibrary::~FontLibrary() { close_all(); }

void FontLibrary::set_path(std::string path, int face) {
    if (path == path_ && face == face_) return;
    close_all();
    path_ = std::move(path);
    face_ = face;
    failed_ = false;
    chosen_once_ = false;
}

void FontLibrary::choose() {
    if (chosen_once_) return;
    chosen_once_ = true;
    chosen_ = {path_, face_};
    const std::string fault = fault_of(chosen_);
    if (fault.empty()) return;
    const std::string what = "ui: font " + path_ + " is " + fault;
    if (find_fallback_) {
        for (const FontFace& other : find_fallback_()) {
            if (!fault_of(other).empty()) continue;
            chosen_ = other;
            log_.error(what + "; texts use " + other.file + " instead");
            return;
        }
    }
    chosen_ = {};
    failed_ = true;
    log_.error(what + ", and no other font can stand in: texts cannot be drawn");
}

bool FontLibrary::usable() {
    choose();
    return !chosen_.file.empty();
}

const FontFace& FontLibrary::chosen() {
    choose();
    return chosen_;
}

void FontLibrary::close_all() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (initialised_) TTF_Quit();  // SDL_ttf counts its inits, so other users stay initialised
    initialised_ = false;
}

void FontLibrary::close_fonts() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontLibrary::font(int pixel_size) {
    if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    if (failed_) return nullptr;
    if (!initialised_) {
        if (TTF_Init() != 0) {
            failed_ = true;
            log_.error(std::string("ui: SDL_ttf cannot start: ") + TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    choose();
    if (failed_) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(chosen_.file.c_str(), pixel_size, chosen_.face);
    if (!font) {
        failed_ = true;
        log_.error("ui: font " + chosen_.file + " cannot be opened (" + TTF_GetError() + "); texts draw nothing");
        return nullptr;
    }
    fonts_.emplace(pixel_size, font);
    return font;
}

bool FontLibrary::rasterise(std::string_view text, int pixel_size, int wrap_width, HorizontalAlign align, Image& out) {
    if (text.empty() || pixel_size <= 0) return false;
    TTF_Font* f = font(pixel_size);
    if (!f) return false;

    const std::string utf8 = wrap_width > 0 ? break_lines(f, std::string(text), wrap_width).text : std::string(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (wrap_width > 0 || utf8.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, align == HorizontalAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == HorizontalAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                      : TTF_WRAPPED_ALIGN_RIGHT);
        // The lines are already broken; SDL_ttf only breaks at the newlines (a width of 0).
        surface = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
    }
    if (!surface) return false;  // nothing visible to draw (only spaces, say)

    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixels.data() + y * row, src + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (out.id == 0) out.id = Image::next_id();
    ++out.version;
    return true;
}

TextExtent FontLibrary::measure(std::string_view text, int pixel_size, int wrap_width) {
    TextExtent extent;
    if (text.empty() || pixel_size <= 0) return extent;
    TTF_Font* f = font(pixel_size);
    if (!f) return extent;
    Broken broken{std::string(text)};
    if (wrap_width > 0) broken = break_lines(f, broken.text, wrap_width);
    extent.word_broken = broken.word_broken;
    int lines = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = broken.text.find('\n', from);
        const std::string line = broken.text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        extent.width = std::max(extent.width, width_of(f, line));
        ++lines;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    extent.height = lines == 1 ? TTF_FontHeight(f) : TTF_FontLineSkip(f) * (lines - 1) + TTF_FontHeight(f);
    extent.lines = lines;
    return extent;
}

}  // namespace engine::ui
