// The program in a browser: the page's address says what to run (the game, or a scenario or the
// autoplayer on a data folder of their own), and the browser's animation frames drive it.
//
// What the address brings is untrusted text: a scenario is only ever parsed as a scenario script
// (bounded in size as a script file is), a save for it only ever becomes the save file of its own
// throwaway folder, and neither can reach the player's save, which lives in the browser's storage
// and is only touched by the game itself.
#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/autoplay.h"
#include "app/browser/browser_play.h"
#include "app/identity.h"
#include "app/scenario.h"
#include "content/game_content.h"
#include "engine/io/data_folder.h"
#include "engine/platform/browser/browser_storage.h"
#include "engine/platform/browser/page.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/world/world.h"
#include "game/day/language_choice.h"

namespace {

/// As a script file may be at most on the desktop.
constexpr std::size_t kMaxScriptBytes = 16u << 20;
/// A save this game writes is a few kilobytes.
constexpr std::size_t kMaxSaveBytes = 1u << 20;
/// Where a scenario or the autoplayer keeps its files: never the player's folder.
constexpr const char* kThrowawayFolder = "/tmp/throwaway-data";
/// Where a scenario's screenshots go, under the plain names its script gives them.
constexpr const char* kScreenshotFolder = "/tmp/screenshots";

std::optional<long> whole_number(const std::optional<std::string>& text, long low, long high) {
    if (!text || text->empty() || text->size() > 12) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    if (*end != '\0' || value < low || value > high) return std::nullopt;
    return value;
}

bool save_screenshot(engine::World& world, const std::string& name) {
    if (!engine::DataFolder::is_plain_name(name)) {
        world.log().error("screenshot " + name + ": a page's scenario names its screenshots by plain file names");
        return false;
    }
    const auto& screen = world.screen();
    engine::SoftwareBackend backend(screen.width, screen.height);
    world.render().render(backend);
    const std::string path = std::string(kScreenshotFolder) + "/" + name;
    if (!backend.save_png(path)) {
        world.log().error("screenshot " + path + " failed: " + backend.error());
        return false;
    }
    return true;
}

int run_scenario(engine::World& world, const std::string& text) {
    std::string error;
    auto script = app::parse_script(text, "scenario", error);
    if (!script) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    EM_ASM(FS.mkdirTree(UTF8ToString($0)), kScreenshotFolder);
    app::ScenarioHooks hooks{content::own_files(), std::string(content::save_file()), save_screenshot,
                             [](engine::World& w) { content::may_quit(w); }};
    app::ScenarioRunner runner(world, std::move(hooks), std::cout, std::cerr);
    const int code = runner.run(*script);
    std::cout.flush();
    return code;
}

}  // namespace

int main() {
    using engine::BrowserPage;
    const auto scenario = BrowserPage::parameter("scenario", kMaxScriptBytes);
    const auto autoplay_days = whole_number(BrowserPage::parameter("autoplay", 16), 1, 1000);
    const auto seed = whole_number(BrowserPage::parameter("seed", 16), 0, 0x7fffffff);
    const bool throwaway = scenario || autoplay_days;

    engine::World::Options options;
    options.seed = seed ? static_cast<std::uint64_t>(*seed) : std::random_device{}();
    options.data_dir = throwaway ? std::string(kThrowawayFolder) : app::identity::data_folder("");
    options.asset_dir = app::identity::asset_folder();
    auto world = std::make_unique<engine::World>(options);
    if (throwaway) {
        // A scenario may start from a save of its own, as its .save.json does on the desktop.
        if (auto save = BrowserPage::parameter("save", kMaxSaveBytes))
            if (!world->data().write(content::save_file(), *save))
                std::fprintf(stderr, "undead-wraps: the scenario's save could not be laid down\n");
    } else {
        auto storage = std::make_unique<engine::BrowserStorage>(options.data_dir);
        storage->restore();
        world->data().set_mirror(std::move(storage));
    }
    content::install(*world);
    // The page's ?lang=zh or en holds for this visit, as the desktop's --lang; without it the
    // player's choice, else the browser's languages.
    choose_language(*world, BrowserPage::parameter("lang", 8).value_or(""));

    if (scenario) {
        const int code = run_scenario(*world, *scenario);
        BrowserPage::announce("scenario", code);
        return code;
    }
    app::play_in_browser(std::move(world), autoplay_days ? static_cast<int>(*autoplay_days) : 0);
    return 0;
}
