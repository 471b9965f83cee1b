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
};

std::vector<Glyph> glyphs_of(TTF_Font* font, const std::string& text) {
    static constexpr std::uint32_t closing[] = {0xff0c, 0x3002, 0xff01, 0xff1f, 0xff1a, 0xff1b, 0x3001, 0x2026, 0xff09, 0x300d,
                                                '!',    '?',    ',',    '.',    ':',    ';',    ')'};
    std::vector<Glyph> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
        n = std::min(n, text.size() - i);
        std::uint32_t code = n == 1 ? lead : lead & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
        out.push_back({i, n, advance, code == ' ', std::find(std::begin(closing), std::end(closing), code) != std::end(closing)});
        i += n;
    }
    return out;
}

int width_of(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

/// Breaks one paragraph into lines no wider than `wrap_width`, as evenly as the glyphs allow, so
/// that no last line holds a lone word: a text that needs n lines is set on n lines of about an
/// n-th of its width each. A break falls after a phrase's punctuation where one sits in the
/// line's second half, and never before such a mark; a space at a break is dropped.
std::string break_paragraph(TTF_Font* font, const std::string& paragraph, int wrap_width) {
    const int whole = width_of(font, paragraph);
    if (whole <= wrap_width) return paragraph;
    const std::vector<Glyph> glyphs = glyphs_of(font, paragraph);
    const std::size_t count = glyphs.size();

    // Line ends (glyph indices) for a target width, greedily.
    auto set = [&](int target) {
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
            if (end < count && after_mark > from + (end - from) / 2) end = after_mark;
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

    const std::size_t fewest = static_cast<std::size_t>((whole + wrap_width - 1) / wrap_width);
    // Two lines read best split at a phrase's end: the most even such split that fits, unless
    // every such split is lopsided.
    if (fewest == 2) {
        std::vector<std::string> best;
        int best_width = wrap_width + 1;
        for (std::size_t g = 1; g < count; ++g) {
            if (!glyphs[g - 1].closes_phrase && !glyphs[g].space) continue;
            if (glyphs[g].closes_phrase) continue;
            const std::vector<std::string> split = lines_for({g, count});
            const int first = width_of(font, split[0]), second = width_of(font, split[1]);
            const int widest = std::max(first, second);
            // A split that leaves one line much shorter than the other reads as a lone word.
            const bool even_enough = 5 * std::min(first, second) >= 2 * widest;
            if (even_enough && widest < best_width && !split[1].empty()) best = split, best_width = widest;
        }
        if (best_width <= wrap_width) {
            std::string out = best[0] + "\n" + best[1];
            return out;
        }
    }
    const int step = std::max(1, wrap_width / 50);
    std::vector<std::string> lines;
    for (int target = whole / static_cast<int>(fewest); target <= wrap_width; target += step) {
        const std::vector<std::size_t> ends = set(target);
        if (ends.size() > fewest) continue;
        lines = lines_for(ends);
        if (fits(lines)) break;
        lines.clear();
    }
    if (lines.empty()) lines = lines_for(set(wrap_width));
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

/// `text` with its lines broken for `wrap_width`, paragraph by paragraph.
std::string break_lines(TTF_Font* font, const std::string& text, int wrap_width) {
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find('\n', from);
        out += break_paragraph(font, text.substr(from, end == std::string::npos ? std::string::npos : end - from), wrap_width);
        if (end == std::string::npos) break;
        out += '\n';
        from = end + 1;
    }
    return out;
}

}  // namespace

FontLibrary::~FontLibrary() { close_all(); }

void FontLibrary::set_path(std::string path, int face) {
    if (path == path_ && face == face_) return;
    close_all();
    path_ = std::move(path);
    face_ = face;
    failed_ = false;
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
    TTF_Font* font = TTF_OpenFontIndex(path_.c_str(), pixel_size, face_);
    if (!font) {
        failed_ = true;
        log_.error("ui: font " + path_ + " cannot be opened (" + TTF_GetError() + "); texts draw nothing");
        return nullptr;
    }
    fonts_.emplace(pixel_size, font);
    return font;
}

bool FontLibrary::rasterise(std::string_view text, int pixel_size, int wrap_width, HorizontalAlign align, Image& out) {
    if (text.empty() || pixel_size <= 0) return false;
    TTF_Font* f = font(pixel_size);
    if (!f) return false;

    const std::string utf8 = wrap_width > 0 ? break_lines(f, std::string(text), wrap_width) : std::string(text);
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

}  // namespace engine::ui
