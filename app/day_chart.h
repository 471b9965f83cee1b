// A picture of the days the autoplayer played: takings (bars) and the balance (a line) per day,
// what the store visit after a day bought, customers served, angry and otherwise not served
// (stacked bars), and boss days as bands across it all, in the game's palette. Drawn with cairo,
// as a PNG or an SVG by the file's extension, its words in the language the text table shows, in
// the font file the game's own texts use.
#pragma once

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "engine/text/text_table.h"
#include "engine/ui/font.h"

namespace app {

/// Where everything lies in the picture, in pixels from the top left; tests read the picture
/// back at these places.
struct DayChartLayout {
    struct Box {
        double left = 0, top = 0, width = 0, height = 0;
        double right() const { return left + width; }
        double bottom() const { return top + height; }
    };
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;

    Box coins;      // takings and balance
    Box bought;     // what was bought after each day
    Box customers;  // served, angry, not served
    int days = 0;
    /// The top of each panel's scale, a round number above the largest value, and the step
    /// between the scale's lines.
    int coins_top = 1, coins_step = 1;
    int customers_top = 1, customers_step = 1;

    explicit DayChartLayout(const std::vector<Autoplayer::DayReport>& days_played);
    double column_width() const;
    /// The centre of the i-th day's column (0 is the first day drawn).
    double column_centre(int i) const;
    double coins_y(double coins) const;
    double customers_y(double customers) const;
};

/// What the chart's texts came out as: every text drawn, and the characters among them that the
/// font has no glyph for (which show as boxes), each once, in UTF-8.
struct DayChartTexts {
    std::vector<std::string> drawn;
    std::vector<std::string> without_glyph;
};

/// Draws the chart into `path` (.png or .svg) with the words of `texts` (without a table, the
/// texts' first language) in `font`, opened from its file (no font is looked up by name); false
/// with the reason in `error` when it cannot. `drawn`, when given, is told what the texts came out
/// as.
bool draw_day_chart(const std::vector<Autoplayer::DayReport>& days_played, const engine::ui::FontFace& font,
                    const std::string& path, std::string& error, const engine::TextTable* texts = nullptr,
                    DayChartTexts* drawn = nullptr);

}  // namespace app
