// The platform's lookups: the asset folder a program finds from where it is (its build tree or an
// installed prefix), the size a first window takes on a scaled desktop, and where a window kept
// from an earlier run opens on the displays there are now.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/asset_folder.h"
#include "engine/platform/window.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

/// Runs `check` with each variable set to its value (or unset, for null), then puts them back.
void with_environment(std::initializer_list<std::pair<const char*, const char*>> variables, const std::function<void()>& check) {
    std::vector<std::pair<const char*, std::optional<std::string>>> before;
    for (auto [name, value] : variables) {
        const char* old = std::getenv(name);
        before.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    check();
    for (const auto& [name, old] : before) old ? ::setenv(name, old->c_str(), 1) : ::unsetenv(name);
}

fs::path program_folder() {
    char* base = SDL_GetBasePath();
    fs::path folder = base ? fs::path(base) : fs::path();
    SDL_free(base);
    return folder;
}

TEST(AssetFolder, TheFirstFolderThatHoldsAssetsBesideTheProgramUnlessTheVariableSaysOtherwise) {
    // The test program lives in <build>/tests, so the build's assets are "../assets" from it.
    const fs::path assets = (program_folder() / "../assets").lexically_normal();
    ASSERT_TRUE(fs::is_directory(assets)) << assets;
    // Beside the test program: a folder of other things, an empty one and a file.
    const fs::path others = program_folder() / "asset_lookup_others", empty = program_folder() / "asset_lookup_empty";
    const fs::path file = program_folder() / "asset_lookup_file";
    fs::create_directories(others / "not_art");
    fs::create_directories(empty);
    std::ofstream(file) << "not a folder";
    constexpr std::string_view kVariable = "SOME_GAME_ASSETS_FOR_THE_TEST";
    struct Case {
        const char* name;
        const char* variable;
        std::vector<std::string_view> beside;
        fs::path expected;
        bool found;
        std::vector<std::string> not_there;  // what each place looked in holds, in order
    };
    const Case cases[] = {
        {"the installed folder when there is none beside the program",
         nullptr,
         {"assets", "../assets"},
         assets,
         true,
         {"no such folder", ""}},
        {"the first that holds assets",
         nullptr,
         {"asset_lookup_empty", "asset_lookup_others", "asset_lookup_file", "../assets"},
         assets,
         true,
         {"no assets in it", "no assets in it", "not a folder", ""}},
        {"none holds any: the first, beside the program",
         nullptr,
         {"no_such_folder", "asset_lookup_empty"},
         program_folder() / "no_such_folder",
         false,
         {"no such folder", "no assets in it"}},
        {"the variable wins", assets.c_str(), {"no_such_folder"}, assets, true, {""}},
        {"the variable names the one place", "/some/where", {"../assets"}, "/some/where", false, {"no such folder"}},
        {"an empty variable counts as unset", "", {"../assets"}, assets, true, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        with_environment({{kVariable.data(), c.variable}}, [&] {
            const AssetFolderSearch search = look_for_asset_folder(kVariable, c.beside);
            EXPECT_EQ(fs::path(search.folder).lexically_normal(), c.expected.lexically_normal());
            EXPECT_EQ(search.found, c.found);
            EXPECT_EQ(search.from_variable, c.variable && *c.variable);
            std::vector<std::string> not_there;
            for (const auto& place : search.looked_in) not_there.push_back(place.not_there);
            EXPECT_EQ(not_there, c.not_there);
            EXPECT_EQ(search.beside_program.size(), c.beside.size()) << "every place beside the program, for the message";
        });
    }
    fs::remove_all(others);
    fs::remove_all(empty);
    fs::remove(file);
}

TEST(WindowSize, AFirstWindowGrowsWithTheScaleAndStaysWithinNineTenthsOfTheDisplay) {
    struct Case {
        float scale;
        int usable_w, usable_h;
        int expected_w, expected_h;
    };
    const Case cases[] = {
        {1, 1920, 1080, 1280, 720},   // fits as it is
        {2, 3840, 2160, 2560, 1440},  // a scaled 4K desktop
        {2, 1920, 1080, 1728, 972},   // too large: nine tenths, keeping 16:9
        {1, 1024, 768, 921, 518},     // a small display
        {1.5f, 0, 0, 1920, 1080},     // no display bounds known: only scaled
    };
    for (const Case& c : cases) {
        int w = 1280, h = 720;
        scale_window_size(w, h, c.scale, c.usable_w, c.usable_h);
        EXPECT_EQ(w, c.expected_w) << c.scale << " on " << c.usable_w << "x" << c.usable_h;
        EXPECT_EQ(h, c.expected_h) << c.scale << " on " << c.usable_w << "x" << c.usable_h;
    }
}

TEST(WindowSize, AKeptPlaceOpensWhollyOnADisplay) {
    const ScreenRect full_hd{0, 0, 1920, 1080}, beside{1920, 0, 2560, 1440}, under_a_panel{0, 27, 1920, 1053};
    const ScreenRect small{0, 0, 600, 400};
    struct Case {
        const char* what;
        ScreenRect kept;
        std::vector<ScreenRect> displays;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"wholly visible: as it was", {120, 80, 1280, 720}, {full_hd}, {120, 80, 1280, 720}},
        {"on the second display", {2200, 300, 1600, 900}, {full_hd, beside}, {2200, 300, 1600, 900}},
        {"hanging off the corner: moved in", {1800, 950, 1280, 720}, {full_hd}, {640, 360, 1280, 720}},
        {"left of the display: moved in", {-400, 100, 1280, 720}, {full_hd}, {0, 100, 1280, 720}},
        {"under the top panel: moved down", {300, 0, 1280, 720}, {under_a_panel}, {300, 27, 1280, 720}},
        {"wider than the display: shrunk", {100, 50, 3600, 1000}, {full_hd}, {0, 50, 1920, 1000}},
        {"taller than the display: shrunk", {100, 50, 1280, 1400}, {under_a_panel}, {100, 27, 1280, 1053}},
        {"across two displays: onto the one it is most on", {1500, 100, 1280, 720}, {full_hd, beside}, {1920, 100, 1280, 720}},
        {"off the larger display's foot: up", {3000, 1000, 1280, 720}, {full_hd, beside}, {3000, 720, 1280, 720}},
        {"on a display unplugged since: centred on the first", {4000, 200, 1280, 720}, {full_hd}, {320, 180, 1280, 720}},
        {"smaller than the smallest: grown", {100, 100, 300, 200}, {full_hd}, {100, 100, 640, 360}},
        {"a display narrower than the smallest: centred", {10, 10, 1280, 720}, {small}, {-20, 0, 640, 400}},
        {"no display known: as it was", {5000, 5000, 1280, 720}, {}, {5000, 5000, 1280, 720}},
    };
    for (const Case& c : cases) {
        const ScreenRect fitted = fit_on_displays(c.kept, c.displays, 640, 360);
        EXPECT_EQ(fitted, c.expected) << c.what << ": " << fitted.x << "," << fitted.y << " " << fitted.width << "x"
                                      << fitted.height;
    }
}

TEST(WindowSize, TheDesktopsScaleComesFromItsToolkitVariables) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    struct Case {
        const char* gdk;
        const char* qt;
        float expected;
    };
    const Case cases[] = {
        {"2", nullptr, 2},       // GNOME's integer scale
        {nullptr, "1.5", 1.5f},  // Qt's
        {"2", "1.5", 2},         // GTK's first
        {"1.1", nullptr, 1},     // quarter steps
        {"9", nullptr, 4},       // at most 4
        {"big", nullptr, 1},     // not a number: the display's DPI, which the dummy display has none of
        {nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        with_environment({{"GDK_SCALE", c.gdk}, {"QT_SCALE_FACTOR", c.qt}},
                         [&] { EXPECT_EQ(desktop_scale(0), c.expected) << (c.gdk ? c.gdk : "-") << " " << (c.qt ? c.qt : "-"); });
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
