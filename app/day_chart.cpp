// The chart is drawn once with cairo's vector calls onto either an image surface (written as PNG)
// or an SVG surface, so both files show the same picture. Its texts use the game's own font file,
// opened with FreeType: a family name would be looked up through fontconfig, which knows the font
// only where a font package installed it, and elsewhere draws every Chinese name as boxes.
#include "app/day_chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>

#include "content/catalogue/catalogue.h"

#if UNDEAD_WRAPS_CHARTS
#include <cairo-ft.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace app {

namespace {

// Above this the scale's top is the next round number, so the tallest bar never touches the top.
constexpr double kHeadroom = 1.08;

/// The smallest round step (1, 2 or 5 times a power of ten) that divides `largest` into at most
/// `most` steps, and the scale's top as a whole number of those steps.
int round_top(double largest, int most, int& step) {
    largest = std::max(1.0, largest * kHeadroom);
    for (double power = 1;; power *= 10) {
        for (int f : {1, 2, 5}) {
            step = static_cast<int>(f * power);
            if (largest / step <= most) return static_cast<int>(std::ceil(largest / step)) * step;
        }
    }
}

}  // namespace

DayChartLayout::DayChartLayout(const std::vector<Autoplayer::DayReport>& days_played)
    : days(static_cast<int>(days_played.size())) {
    constexpr double kLeft = 120, kRight = 40;
    const double width = kWidth - kLeft - kRight;
    coins = {kLeft, 170, width, 330};
    bought = {kLeft, 540, width, 120};
    customers = {kLeft, 700, width, 220};
    int largest_coins = 0, largest_crowd = 0;
    for (const Autoplayer::DayReport& d : days_played) {
        largest_coins = std::max({largest_coins, d.takings, d.balance});
        largest_crowd = std::max({largest_crowd, d.arrived, d.served + d.angry});
    }
    coins_top = round_top(largest_coins, 6, coins_step);
    customers_top = round_top(largest_crowd, 5, customers_step);
}

double DayChartLayout::column_width() const { return coins.width / std::max(1, days); }

double DayChartLayout::column_centre(int i) const { return coins.left + (i + 0.5) * column_width(); }

double DayChartLayout::coins_y(double value) const { return coins.bottom() - value / coins_top * coins.height; }

double DayChartLayout::customers_y(double value) const { return customers.bottom() - value / customers_top * customers.height; }

#if UNDEAD_WRAPS_CHARTS

namespace {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

// The art's palette (content/art): the tiled cream wall, the dark warm outline, coin gold, plant
// green, sauce red, the zombies' grey-green skin and purple-grey shade, the counter's wood.
constexpr Rgb kWall = hex(0xfbf7ea);
constexpr Rgb kPanel = hex(0xf4e9cf);
constexpr Rgb kInk = hex(0x3b2416);
constexpr Rgb kGrid = hex(0xe2d3b0);
constexpr Rgb kGold = hex(0xffcc33);
constexpr Rgb kGoldShade = hex(0xe0951a);
constexpr Rgb kWood = hex(0x6b3f24);
constexpr Rgb kGreen = hex(0x6cc24a);
constexpr Rgb kRed = hex(0xe5483a);
constexpr Rgb kZombie = hex(0x9cb38a);
constexpr Rgb kBoss = hex(0x7d7494);
constexpr double kBossAlpha = 0.28;

// A FreeType face and the library that opened it, closed together when cairo lets go of the font
// face made from it: cairo keeps fonts in a cache of its own, so that can be after the chart is
// done.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

void close_face(void* data) {
    auto* f = static_cast<FreeTypeFace*>(data);
    if (f->face) FT_Done_Face(f->face);
    if (f->library) FT_Done_FreeType(f->library);
    delete f;
}

const cairo_user_data_key_t kFreeTypeFaceKey{};

/// A cairo font face for the font's file, or null with the reason in `error`. The font has one
/// weight: a bold face is emboldened by cairo.
cairo_font_face_t* open_face(const engine::ui::FontFace& font, bool bold, std::string& error) {
    if (font.file.empty()) {
        error = "there is no font to draw its texts with";
        return nullptr;
    }
    auto owned = std::make_unique<FreeTypeFace>();
    if (FT_Init_FreeType(&owned->library) != 0 || FT_New_Face(owned->library, font.file.c_str(), font.face, &owned->face) != 0) {
        close_face(owned.release());
        error = "cannot open the font '" + font.file + "'";
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(owned->face, 0);
    if (bold) cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
    if (cairo_font_face_set_user_data(face, &kFreeTypeFaceKey, owned.get(), close_face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        close_face(owned.release());
        error = "cannot open the font '" + font.file + "' (out of memory)";
        return nullptr;
    }
    owned.release();  // cairo's now
    return face;
}

/// The chart's regular and bold faces.
class ChartFonts {
public:
    ChartFonts(const engine::ui::FontFace& font, std::string& error)
        : regular_(open_face(font, false, error)), bold_(regular_ ? open_face(font, true, error) : nullptr) {}
    ~ChartFonts() {
        for (cairo_font_face_t* face : {regular_, bold_})
            if (face) cairo_font_face_destroy(face);
    }
    ChartFonts(const ChartFonts&) = delete;
    ChartFonts& operator=(const ChartFonts&) = delete;

    bool open() const { return regular_ && bold_; }
    cairo_font_face_t* face(bool bold) const { return bold ? bold_ : regular_; }

private:
    cairo_font_face_t* regular_;
    cairo_font_face_t* bold_;
};

/// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

using engine::tr;

/// The chart's words: the table's, in the language it shows.
class Words {
public:
    explicit Words(const engine::TextTable& table) : table_(table) {}
    std::string operator()(const engine::TextId& id, const engine::TextArgs& args = {}) const { return table_.text(id, args); }

private:
    const engine::TextTable& table_;
};

class Painter {
public:
    Painter(cairo_t* cr, const ChartFonts& fonts, DayChartTexts* drawn) : cr_(cr), fonts_(fonts), drawn_(drawn) {}

    void colour(Rgb c, double alpha = 1) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }
    void box(double x, double y, double w, double h, Rgb fill, double alpha = 1) {
        cairo_rectangle(cr_, x, y, w, h);
        colour(fill, alpha);
        cairo_fill(cr_);
    }
    /// A bar with the art's dark outline, from `top` down to `bottom`.
    void bar(double centre, double width, double top, double bottom, Rgb fill) {
        if (bottom - top < 0.5) return;
        cairo_rectangle(cr_, centre - width / 2, top, width, bottom - top);
        colour(fill);
        cairo_fill_preserve(cr_);
        colour(kInk);
        cairo_set_line_width(cr_, width > 12 ? 1.5 : 0.75);
        cairo_stroke(cr_);
    }
    void line(double x1, double y1, double x2, double y2, Rgb c, double width) {
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        colour(c);
        cairo_set_line_width(cr_, width);
        cairo_stroke(cr_);
    }
    void dot(double x, double y, double radius, Rgb fill) {
        cairo_new_path(cr_);  // or the arc would join on from where the last text ended
        cairo_arc(cr_, x, y, radius, 0, 2 * std::numbers::pi);
        colour(fill);
        cairo_fill_preserve(cr_);
        colour(kInk);
        cairo_set_line_width(cr_, 1.5);
        cairo_stroke(cr_);
    }
    enum class Align { left, centre, right };
    /// Text with its baseline at y; returns its width.
    double text(const std::string& s, double x, double y, double size, Rgb c, Align align = Align::left, bool bold = false) {
        cairo_set_font_face(cr_, fonts_.face(bold));
        cairo_set_font_size(cr_, size);
        if (drawn_) note(s);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, s.c_str(), &e);
        if (align == Align::centre) x -= e.x_advance / 2;
        if (align == Align::right) x -= e.x_advance;
        cairo_move_to(cr_, x, y);
        colour(c);
        cairo_show_text(cr_, s.c_str());
        return e.x_advance;
    }
    /// Text read from the bottom up, starting at (x, y).
    void text_up(const std::string& s, double x, double y, double size, Rgb c) {
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_rotate(cr_, -std::numbers::pi / 2);
        text(s, 0, 0, size, c);
        cairo_restore(cr_);
    }
    void clip(const DayChartLayout::Box& b) {
        cairo_save(cr_);
        cairo_rectangle(cr_, b.left, b.top, b.width, b.height);
        cairo_clip(cr_);
    }
    void unclip() { cairo_restore(cr_); }

private:
    /// Notes the text, and each of its characters that the font in use has no glyph for.
    void note(const std::string& s) {
        drawn_->drawn.push_back(s);
        cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
        for (std::size_t at = 0; at < s.size();) {
            const std::string character = s.substr(at, utf8_length(static_cast<unsigned char>(s[at])));
            at += character.size();
            cairo_glyph_t* glyphs = nullptr;
            int count = 0;
            const bool found =
                cairo_scaled_font_text_to_glyphs(font, 0, 0, character.data(), static_cast<int>(character.size()), &glyphs,
                                                 &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                count > 0 && std::all_of(glyphs, glyphs + count, [](const cairo_glyph_t& g) { return g.index != 0; });
            cairo_glyph_free(glyphs);
            auto& missing = drawn_->without_glyph;
            if (!found && std::find(missing.begin(), missing.end(), character) == missing.end()) missing.push_back(character);
        }
    }

    cairo_t* cr_;
    const ChartFonts& fonts_;
    DayChartTexts* drawn_;
};

using Box = DayChartLayout::Box;
using Days = std::vector<Autoplayer::DayReport>;

/// The panel's ground, its title above it, and the scale's lines and numbers at its left.
void draw_panel(Painter& p, const Box& b, const std::string& title, int top, int step, bool scale) {
    p.box(b.left, b.top, b.width, b.height, kPanel);
    p.text(title, b.left, b.top - 10, 18, kInk, Painter::Align::left, true);
    if (!scale) return;
    for (int v = 0; v <= top; v += step) {
        double y = b.bottom() - static_cast<double>(v) / top * b.height;
        p.line(b.left, y, b.right(), y, v == 0 ? kInk : kGrid, v == 0 ? 2 : 1);
        p.text(std::to_string(v), b.left - 10, y + 5, 15, kInk, Painter::Align::right);
    }
}

void draw_boss_bands(Painter& p, const Words& say, const DayChartLayout& l, const Days& days) {
    for (int i = 0; i < l.days; ++i) {
        if (!days[i].boss_day) continue;
        const double x = l.column_centre(i) - l.column_width() / 2;
        for (const Box* b : {&l.coins, &l.bought, &l.customers}) p.box(x, b->top, l.column_width(), b->height, kBoss, kBossAlpha);
        p.text(say(tr("report", "僵王")), l.column_centre(i), l.coins.top + 18, 14, kInk, Painter::Align::centre, true);
    }
}

void draw_coins(Painter& p, const DayChartLayout& l, const Days& days) {
    const double bar = std::min(60.0, l.column_width() * 0.6);
    for (int i = 0; i < l.days; ++i) p.bar(l.column_centre(i), bar, l.coins_y(days[i].takings), l.coins_y(0), kGold);
    for (int i = 1; i < l.days; ++i)
        p.line(l.column_centre(i - 1), l.coins_y(days[i - 1].balance), l.column_centre(i), l.coins_y(days[i].balance), kWood,
               3.5);
    const double radius = std::clamp(l.column_width() / 7, 2.0, 6.0);
    for (int i = 0; i < l.days; ++i) p.dot(l.column_centre(i), l.coins_y(days[i].balance), radius, kWall);
}

std::string bought_label(const Words& say, const Autoplayer::DayReport& d) {
    std::string s;
    for (const Autoplayer::Purchase& b : d.bought) {
        const std::optional<Equipment_Name> kind = enum_from_name<Equipment_Name>(b.item);
        const std::string name = kind ? say(content::item_name(*kind)) : b.item;
        s += (s.empty() ? "" : ", ") + name + " " + std::to_string(b.level);
    }
    return s;
}

void draw_bought(Painter& p, const Words& say, const DayChartLayout& l, const Days& days) {
    const double marker = std::clamp(l.column_width() / 5, 3.0, 8.0);
    const bool labels = l.column_width() >= 16;
    p.clip(l.bought);
    for (int i = 0; i < l.days; ++i) {
        if (days[i].bought.empty()) continue;
        const double x = l.column_centre(i), base = l.bought.bottom() - marker - 6;
        p.dot(x, base, marker, kGold);
        if (labels) p.text_up(bought_label(say, days[i]), x + 5, base - marker - 6, 15, kInk);
    }
    p.unclip();
}

void draw_customers(Painter& p, const DayChartLayout& l, const Days& days) {
    const double bar = std::min(60.0, l.column_width() * 0.6);
    for (int i = 0; i < l.days; ++i) {
        const Autoplayer::DayReport& d = days[i];
        const int others = std::max(0, d.arrived - d.served - d.angry);
        double at = 0;
        for (auto [count, fill] : {std::pair{d.served, kGreen}, std::pair{d.angry, kRed}, std::pair{others, kZombie}}) {
            p.bar(l.column_centre(i), bar, l.customers_y(at + count), l.customers_y(at), fill);
            at += count;
        }
    }
}

void draw_day_numbers(Painter& p, const Words& say, const DayChartLayout& l, const Days& days) {
    // Every day when they fit, else every fifth and the first.
    const int every = l.column_width() >= 28 ? 1 : 5;
    for (int i = 0; i < l.days; ++i)
        if (i == 0 || days[i].day % every == 0)
            p.text(std::to_string(days[i].day), l.column_centre(i), l.customers.bottom() + 24, 15, kInk, Painter::Align::centre);
    p.text(say(tr("report", "天")), l.customers.left + l.customers.width / 2, l.customers.bottom() + 52, 16, kInk,
           Painter::Align::centre, true);
}

void draw_legend(Painter& p, const Words& say, double x, double y) {
    auto swatch = [&](Rgb fill, const std::string& label, double alpha = 1) {
        if (alpha < 1) {  // a band: drawn over the panel's ground, as in the chart
            p.box(x, y - 14, 18, 18, kPanel);
            p.box(x, y - 14, 18, 18, fill, alpha);
        } else {
            p.bar(x + 9, 18, y - 14, y + 4, fill);
        }
        x += 26;
        x += p.text(label, x, y, 15, kInk) + 26;
    };
    swatch(kGold, say(tr("report", "收入")));
    p.line(x, y - 5, x + 26, y - 5, kWood, 3.5);
    p.dot(x + 13, y - 5, 5, kWall);
    x += 34;
    x += p.text(say(tr("report", "每天结束后的余额")), x, y, 15, kInk) + 26;
    p.dot(x + 8, y - 5, 7, kGold);
    x += 24;
    x += p.text(say(tr("report", "每天结束后买的")), x, y, 15, kInk) + 26;
    swatch(kGreen, say(tr("report", "招待了")));
    swatch(kRed, say(tr("report", "生气离开")));
    swatch(kZombie, say(tr("report", "别的没招待到")));
    swatch(kBoss, say(tr("report", "僵王日")), kBossAlpha);
}

std::string summary(const Words& say, const Days& days) {
    if (days.empty()) return say(tr("report", "没有哪一天玩到了结束。"));
    const auto sum = [&](int Autoplayer::DayReport::*field) {
        return std::accumulate(days.begin(), days.end(), 0, [field](int t, const auto& d) { return t + d.*field; });
    };
    const int arrived = sum(&Autoplayer::DayReport::arrived), served = sum(&Autoplayer::DayReport::served);
    const int angry = sum(&Autoplayer::DayReport::angry);
    const int share = arrived > 0 ? static_cast<int>(std::lround(1000.0 * served / arrived)) : 1000;
    const engine::TextArgs args{{"served", std::to_string(served)},
                                {"arrived", std::to_string(arrived)},
                                {"share", std::to_string(share / 10) + "." + std::to_string(share % 10)},
                                {"angry", std::to_string(angry)},
                                {"takings", std::to_string(sum(&Autoplayer::DayReport::takings))},
                                {"balance", std::to_string(days.back().balance)}};
    if (angry == 0)
        return say(
            tr("report",
               "{arrived}位顾客招待了{served}位（{share} %），没有人生气离开；收入共{takings}，最后一天结束后余额{balance}。"),
            args);
    return say(
        tr("report",
           "{arrived}位顾客招待了{served}位（{share} %），{angry}位生气离开；收入共{takings}，最后一天结束后余额{balance}。"),
        args);
}

void draw(cairo_t* cr, const ChartFonts& fonts, DayChartTexts* drawn, const Words& say, const Days& days) {
    Painter p(cr, fonts, drawn);
    const DayChartLayout l(days);
    p.box(0, 0, DayChartLayout::kWidth, DayChartLayout::kHeight, kWall);
    const std::string title = days.size() == 1 ? say(tr("report", "厨房里的一天"))
                                               : say(tr("report", "厨房里的{days}天"), {{"days", std::to_string(days.size())}});
    p.text(title, l.coins.left, 52, 32, kInk, Painter::Align::left, true);
    p.text(summary(say, days), l.coins.left, 86, 18, kWood);
    draw_legend(p, say, l.coins.left, 130);

    draw_panel(p, l.coins, say(tr("report", "金币")), l.coins_top, l.coins_step, true);
    draw_panel(p, l.bought, say(tr("report", "每天结束后在商店买的（商品和等级）")), 0, 1, false);
    draw_panel(p, l.customers, say(tr("report", "顾客")), l.customers_top, l.customers_step, true);
    draw_boss_bands(p, say, l, days);
    draw_coins(p, l, days);
    draw_bought(p, say, l, days);
    draw_customers(p, l, days);
    draw_day_numbers(p, say, l, days);
}

bool ends_with(const std::string& s, const char* tail) {
    const std::string t(tail);
    if (s.size() < t.size()) return false;
    return std::equal(t.rbegin(), t.rend(), s.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool draw_day_chart(const Days& days, const engine::ui::FontFace& font, const std::string& path, std::string& error,
                    const engine::TextTable* texts, DayChartTexts* drawn) {
    const ChartFonts fonts(font, error);
    if (!fonts.open()) return false;
    if (drawn) *drawn = {};
    const engine::TextTable untranslated;
    const Words say(texts ? *texts : untranslated);
    const bool svg = ends_with(path, ".svg");
    cairo_surface_t* surface =
        svg ? cairo_svg_surface_create(path.c_str(), DayChartLayout::kWidth, DayChartLayout::kHeight)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, DayChartLayout::kWidth, DayChartLayout::kHeight);
    if (svg) cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    draw(cr, fonts, drawn, say, days);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && !svg) status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_finish(surface);  // an SVG is written here
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

#else

bool draw_day_chart(const std::vector<Autoplayer::DayReport>&, const engine::ui::FontFace&, const std::string&,
                    std::string& error, const engine::TextTable*, DayChartTexts*) {
    error = "this build draws no charts (it was built without cairo)";
    return false;
}

#endif

}  // namespace app
