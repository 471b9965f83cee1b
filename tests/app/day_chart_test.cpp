// The chart of the days: each day's numbers land where the layout says, in the palette's
// colours, with boss days banded and the store's purchases marked; PNG and SVG both come out,
// and a file that cannot be written is an error, not a crash. Its texts, the store's Chinese item
// names among them, draw with the game's own font file, whatever fonts the system has.
#include <gtest/gtest.h>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/day_chart.h"
#include "content/text/texts.h"
#include "engine/world/world.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace app {
namespace {

const engine::ui::FontFace kGameFont{std::string(test_paths::assets) + "/fonts/wqy-microhei-subset.ttf", 0};

struct Rgb {
    int r, g, b;
};

constexpr Rgb kGold{0xff, 0xcc, 0x33};
constexpr Rgb kGreen{0x6c, 0xc2, 0x4a};
constexpr Rgb kRed{0xe5, 0x48, 0x3a};
constexpr Rgb kZombie{0x9c, 0xb3, 0x8a};
constexpr Rgb kPanel{0xf4, 0xe9, 0xcf};
constexpr Rgb kBoss{0x7d, 0x74, 0x94};

/// The panel's ground under the boss band, as it is drawn (about a quarter of the boss colour).
Rgb boss_band() {
    auto mix = [](int panel, int boss) { return static_cast<int>(std::lround(panel + (boss - panel) * 0.28)); };
    return {mix(kPanel.r, kBoss.r), mix(kPanel.g, kBoss.g), mix(kPanel.b, kBoss.b)};
}

Autoplayer::DayReport day(int number, int arrived, int served, int angry, int takings, int balance, bool boss = false) {
    Autoplayer::DayReport d;
    d.day = number, d.arrived = arrived, d.served = served, d.angry = angry;
    d.takings = takings, d.balance = balance, d.boss_day = boss;
    return d;
}

std::vector<Autoplayer::DayReport> six_days() {
    std::vector<Autoplayer::DayReport> days = {
        day(1, 10, 10, 0, 120, 320), day(2, 16, 12, 3, 150, 270), day(3, 20, 18, 2, 400, 670, true),
        day(4, 12, 12, 0, 100, 770), day(5, 14, 14, 0, 130, 900), day(6, 18, 17, 1, 160, 1060),
    };
    days[0].bought = {{"圆饼", 1, 200}};
    days[4].bought = {{"豌豆槽", 1, 150}, {"菜板", 1, 300}};
    return days;
}

bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

::testing::AssertionResult is(Rgb actual, Rgb expected) {
    if (near(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual.r << "," << actual.g << "," << actual.b << " where " << expected.r
                                         << "," << expected.g << "," << expected.b << " was due";
}

class DayChart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
    void TearDown() override {
        if (picture_) cairo_surface_destroy(picture_);
    }

    /// Draws the days into a PNG and reads it back.
    void draw_png(const std::vector<Autoplayer::DayReport>& days) {
        const std::string path = (root_ / "days.png").string();
        std::string error;
        ASSERT_TRUE(draw_day_chart(days, kGameFont, path, error)) << error;
        picture_ = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(picture_), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(picture_), DayChartLayout::kWidth);
        ASSERT_EQ(cairo_image_surface_get_height(picture_), DayChartLayout::kHeight);
    }

    Rgb at(double x, double y) const {
        const unsigned char* data = cairo_image_surface_get_data(picture_);
        const int stride = cairo_image_surface_get_stride(picture_);
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(y) * stride + static_cast<int>(x) * 4);
        return {static_cast<int>((pixel >> 16) & 255), static_cast<int>((pixel >> 8) & 255), static_cast<int>(pixel & 255)};
    }

    TempFolder folder_{"day_chart"};
    const fs::path& root_ = folder_.path();
    cairo_surface_t* picture_ = nullptr;
};

TEST_F(DayChart, TheScalesAreRoundAndHoldTheLargestValues) {
    const DayChartLayout l(six_days());
    EXPECT_EQ(l.days, 6);
    EXPECT_GE(l.coins_top, 1060);
    EXPECT_EQ(l.coins_top % l.coins_step, 0);
    EXPECT_LE(l.coins_top / l.coins_step, 6);
    EXPECT_GE(l.customers_top, 20);
    EXPECT_EQ(l.customers_top % l.customers_step, 0);
    EXPECT_NEAR(l.coins_y(0), l.coins.bottom(), 1e-9);
    EXPECT_NEAR(l.coins_y(l.coins_top), l.coins.top, 1e-9);
    EXPECT_LT(l.coins.bottom(), l.bought.top);
    EXPECT_LT(l.bought.bottom(), l.customers.top);
    EXPECT_LE(l.customers.bottom(), DayChartLayout::kHeight);
}

TEST_F(DayChart, EachDaysBarsStandInItsColumnInThePalettesColours) {
    const auto days = six_days();
    draw_png(days);
    const DayChartLayout l(days);
    for (int i = 0; i < l.days; ++i) {
        SCOPED_TRACE("day " + std::to_string(days[i].day));
        const double x = l.column_centre(i);
        EXPECT_TRUE(is(at(x, l.coins_y(days[i].takings / 2.0)), kGold)) << "the takings";
        EXPECT_TRUE(is(at(x, l.customers_y(days[i].served / 2.0)), kGreen)) << "the served";
        if (days[i].angry > 0) {
            EXPECT_TRUE(is(at(x, l.customers_y(days[i].served + days[i].angry / 2.0)), kRed)) << "the angry";
        }
        const int others = days[i].arrived - days[i].served - days[i].angry;
        if (others > 0) {
            EXPECT_TRUE(is(at(x, l.customers_y(days[i].arrived - others / 2.0)), kZombie)) << "the others";
        }
        // Above the tallest segment, nothing but the panel (or the boss band).
        const Rgb ground = days[i].boss_day ? boss_band() : kPanel;
        EXPECT_TRUE(is(at(x, l.customers_y(days[i].arrived + 1.5)), ground)) << "above the customers";
    }
}

TEST_F(DayChart, BossDaysAreBandedAndPurchasesMarked) {
    const auto days = six_days();
    draw_png(days);
    const DayChartLayout l(days);
    for (int i = 0; i < l.days; ++i) {
        SCOPED_TRACE("day " + std::to_string(days[i].day));
        // Near the column's left edge, clear of its bars, its label and the balance line's dots.
        const double edge = l.column_centre(i) - l.column_width() * 0.45;
        const Rgb ground = days[i].boss_day ? boss_band() : kPanel;
        EXPECT_TRUE(is(at(edge, l.coins.top + 5), ground)) << "the coins panel";
        EXPECT_TRUE(is(at(edge, l.bought.top + 5), ground)) << "the purchases";
        EXPECT_TRUE(is(at(edge, l.customers.top + 5), ground)) << "the customers panel";
        // The purchase marker sits at the foot of the strip, in the day's column.
        bool marked = false;
        for (double y = l.bought.bottom() - 1; y > l.bought.bottom() - 30; --y)
            marked = marked || near(at(l.column_centre(i), y), kGold);
        EXPECT_EQ(marked, !days[i].bought.empty());
    }
}

TEST_F(DayChart, AnSvgComesOutAsWellAndAnUnwritableFileIsAnError) {
    const std::string svg = (root_ / "days.svg").string();
    std::string error;
    ASSERT_TRUE(draw_day_chart(six_days(), kGameFont, svg, error)) << error;
    std::ifstream in(svg);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("width=\"1600px\" height=\"1000px\""), std::string::npos) << text.substr(0, 300);

    for (const char* path : {"/no/such/folder/days.png", "/no/such/folder/days.svg"}) {
        error.clear();
        EXPECT_FALSE(draw_day_chart(six_days(), kGameFont, path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

// As on a player's machine with the game's package alone: fontconfig knows one Latin font and no
// Chinese one. Every character of every text has a glyph in the font cairo drew it with; the same
// check finds the boxes a Latin font draws for the item names.
TEST_F(DayChart, EveryCharacterOfItsTextsHasAGlyphWhereTheSystemHasOnlyALatinFont) {
    const fs::path fonts = root_ / "fonts", config = root_ / "fonts.conf";
    fs::create_directories(fonts);
    const fs::path latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // fontconfig's own package brings it
    std::error_code ec;
    fs::copy_file(latin, fonts / latin.filename(), ec);
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << fonts.string() << "</dir>\n  <cachedir>"
                          << (root_ / "cache").string() << "</cachedir>\n</fontconfig>\n";
    const char* before = std::getenv("FONTCONFIG_FILE");
    const std::string kept = before ? before : "";
    ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    FcInitReinitialize();  // in case fontconfig was read before in this process

    const auto days = six_days();
    // The game's tables, for its English words beside the Chinese ones.
    engine::World world{engine::World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    content::install_texts(world);
    ASSERT_TRUE(world.texts().has_language("en"));
    for (const char* language : {"zh", "en"}) {
        world.texts().set_language(language);
        for (const char* file : {"days.png", "days.svg"}) {
            SCOPED_TRACE(std::string(language) + " " + file);
            DayChartTexts drawn;
            std::string error;
            ASSERT_TRUE(draw_day_chart(days, kGameFont, (root_ / file).string(), error, &world.texts(), &drawn)) << error;
            std::string missing;
            for (const std::string& character : drawn.without_glyph) missing += " " + character;
            EXPECT_EQ(missing, "") << "characters without a glyph";
            EXPECT_GT(drawn.drawn.size(), 20u);
            if (std::string(language) == "zh") {
                for (const std::string label : {"饼机 1", "豌豆槽 1, 菜板 1", "金币", "天"})
                    EXPECT_NE(std::find(drawn.drawn.begin(), drawn.drawn.end(), label), drawn.drawn.end()) << label;
            }
        }
    }
    if (fs::exists(fonts / latin.filename())) {
        world.texts().set_language("zh");
        DayChartTexts drawn;
        std::string error;
        ASSERT_TRUE(draw_day_chart(days, {(fonts / latin.filename()).string(), 0}, (root_ / "latin.png").string(), error,
                                   &world.texts(), &drawn));
        for (const std::string character : {"饼", "机", "豌", "豆", "槽", "菜", "板"}) {
            EXPECT_NE(std::find(drawn.without_glyph.begin(), drawn.without_glyph.end(), character), drawn.without_glyph.end())
                << character << " has a glyph in a Latin font";
        }
    }

    if (before)
        ::setenv("FONTCONFIG_FILE", kept.c_str(), 1);
    else
        ::unsetenv("FONTCONFIG_FILE");
    FcInitReinitialize();
}

TEST_F(DayChart, AFontThatCannotBeOpenedIsAnError) {
    std::string error;
    EXPECT_FALSE(draw_day_chart(six_days(), {(root_ / "no-such-font.ttf").string(), 0}, (root_ / "days.png").string(), error));
    EXPECT_NE(error.find("cannot open the font"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root_ / "days.png"));
}

TEST_F(DayChart, NoDayAndManyDaysStillDraw) {
    draw_png({});
    cairo_surface_destroy(picture_);
    picture_ = nullptr;
    std::vector<Autoplayer::DayReport> many;
    for (int d = 1; d <= 200; ++d) many.push_back(day(d, 30, 28, d % 7 == 0 ? 2 : 0, 400 + d, 1000 + 10 * d, d % 10 == 0));
    many[50].bought = {{"烤盘", 1, 800}};
    draw_png(many);
    const DayChartLayout l(many);
    EXPECT_TRUE(is(at(l.column_centre(120), l.coins_y(200)), kGold));
}

}  // namespace
}  // namespace app
