#include "app/run.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/day_chart.h"
#include "app/identity.h"
#include "app/scenario.h"
#include "app/window_place.h"
#include "content/game_content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/memory.h"
#include "engine/world/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/still_screen.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"

namespace app {

namespace {

constexpr long kDefaultHeadlessFrames = 900;  // ten seconds at the fixed step
constexpr int kUnseenWaitMs = 100;

bool save_screenshot(engine::World& world, const std::string& path) {
    const auto& screen = world.screen();
    engine::SoftwareBackend backend(screen.width, screen.height);
    world.render().render(backend);
    if (!backend.save_png(path)) {
        world.log().error("screenshot " + path + " failed: " + backend.error());
        return false;
    }
    return true;
}

int finish(engine::World& world, const Options& o) {
    if (!o.screenshot.empty() && !save_screenshot(world, o.screenshot)) return 2;
    return 0;
}

int finish(engine::World& world, const Options& o, const Autoplayer& bot) {
    if (!o.report.empty()) {
        std::string error;
        if (!draw_day_chart(bot.reports(), o.report, error)) {
            std::fprintf(stderr, "undead-wraps: cannot draw the report '%s': %s\n", o.report.c_str(), error.c_str());
            return 2;
        }
    }
    return finish(world, o);
}

/// A script is a text of a few hundred lines; past this it is not one (or a device that never ends).
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

int run_script(engine::World& world, const Options& o) {
    std::error_code ec;
    const auto status = std::filesystem::status(o.script, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        std::fprintf(stderr, "undead-wraps: cannot read the script '%s' (it is not a regular file)\n", o.script.c_str());
        return 2;
    }
    if (std::filesystem::file_size(o.script, ec) > kMaxScriptBytes || ec) {
        std::fprintf(stderr, "undead-wraps: cannot read the script '%s' (it is larger than 16 MiB)\n", o.script.c_str());
        return 2;
    }
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "undead-wraps: cannot read the script '%s'\n", o.script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = parse_script(text.str(), o.script, error);
    if (!script) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!o.scene.empty()) {
        if (!world.has_scene(o.scene)) {
            std::fprintf(stderr, "undead-wraps: unknown scene '%s'\n", o.scene.c_str());
            return 2;
        }
        world.load_scene_now(o.scene);
    }
    ScenarioHooks hooks{content::own_files(), std::string(content::save_file()), save_screenshot,
                        [](engine::World& w) { content::may_quit(w); }};
    ScenarioRunner runner(world, std::move(hooks), std::cout, std::cerr);
    int code = runner.run(*script);
    if (code != 0) return code;
    return finish(world, o);
}

void print_day(const Autoplayer::DayReport& r) {
    std::string bought;
    for (const Autoplayer::Purchase& p : r.bought)
        bought += (bought.empty() ? "; bought " : ", ") + p.item + " level " + std::to_string(p.level) + " for " + std::to_string(p.price);
    std::string late = r.too_late > 0 ? "; " + std::to_string(r.too_late) + " came too late to serve" : "";
    std::string boss = r.boss_day ? (r.boss_won ? "; boss day, won" : "; boss day, lost") : "";
    std::string thieves =
        r.thieves > 0 ? "; thieves " + std::to_string(r.thieves_beaten) + " of " + std::to_string(r.thieves) + " beaten" : "";
    std::printf("day %d: %d customers arrived, %d served, %d angry; takings %d, balance %d%s%s%s%s\n", r.day, r.arrived, r.served,
                r.angry, r.takings, r.balance, boss.c_str(), thieves.c_str(), late.c_str(), bought.c_str());
    std::fflush(stdout);
}

/// A one-line progress bar on stderr, redrawn in place.
void show_progress(const Autoplayer& bot, int days) {
    int done = static_cast<int>(bot.reports().size());
    float overall = (static_cast<float>(done) + (done < days ? bot.day_progress() : 0)) / static_cast<float>(days);
    constexpr int kWidth = 30;
    int filled = static_cast<int>(overall * kWidth);
    std::fprintf(stderr, "\r[%.*s%.*s] %3d%%  day %d of %d", filled, "##############################", kWidth - filled,
                 "..............................", static_cast<int>(overall * 100), std::min(done + 1, days), days);
}

int run_headless(engine::World& world, const Options& o, const std::string& scene) {
    world.load_scene_now(scene);
    if (o.autoplay) {
        int days = o.days.value_or(1);
        Autoplayer bot(world, days);
        bool interactive = ::isatty(2);
        bot.on_day_end = [&](const Autoplayer::DayReport& r) {
            if (interactive) std::fprintf(stderr, "\r%60s\r", "");
            print_day(r);
        };
        long limit = o.frames.value_or(std::numeric_limits<long>::max());
        for (long i = 0; i < limit && !bot.done() && !world.quit_requested(); ++i) {
            bot.before_frame();
            world.step(ScenarioRunner::kStep);
            bot.after_frame();
            if (interactive && i % 90 == 0) show_progress(bot, days);
        }
        if (interactive) std::fprintf(stderr, "\r%60s\r", "");
        return finish(world, o, bot);
    }
    long frames = o.frames.value_or(kDefaultHeadlessFrames);
    for (long i = 0; i < frames && !world.quit_requested(); ++i) world.step(ScenarioRunner::kStep);
    return finish(world, o);
}

/// How long a watched autoplayer leaves each day's end panel up before it goes on.
constexpr float kWatchedEndPanelSeconds = 2.5f;

int run_window(engine::World& world, const Options& o, const std::string& scene) {
    engine::Window::Options window_options = window_options_for(load_window_place(world.prefs()));
    window_options.title = identity::name_and_version();
    window_options.icon = identity::icon_file(identity::asset_folder());
    auto window = engine::Window::open(window_options, world.log());
    if (!window) {
        std::fprintf(stderr, "undead-wraps: the window could not open; running headless instead.\n");
        return run_headless(world, o, scene);
    }
    world.audio().open_device();
    engine::FramePacer pacer;
    window->on_enter_foreground([&pacer] { pacer.restart(); });
    window->on_enter_background([&] {
        content::keep_progress(world);
        save_window_place(world.prefs(), window->placement());
    });
    window->poll(world);  // the screen size is known before the scene is built
    world.load_scene_now(scene);
    long frame = 0;
    std::optional<Autoplayer> bot;
    if (o.autoplay) {
        bot.emplace(world, o.days.value_or(1));
        bot->on_day_end = print_day;
        bot->end_panel_seconds = kWatchedEndPanelSeconds;
    }
    engine::StillScreen still;
    bool unseen = false;
    while (!world.quit_requested()) {
        float dt = pacer.wait(unseen ? 0 : world.time().target_frame_rate());
        // Closing the window with a change not yet saved asks the player first.
        if (!window->poll(world)) {
            if (content::may_quit(world)) break;
            window->keep_open();
        }
        // Once its days are played the autoplayer lets go: the last end panel stays up, and the
        // game is the watcher's to play on or to close.
        const bool playing = bot && !bot->done();
        if (playing) bot->before_frame();
        world.step(dt);
        if (playing) bot->after_frame();
        long frames_passed = 1;
        // While nobody can look, wait on the window's events instead of drawing: a tenth of a
        // second at most, so the game's clock and its music go on.
        unseen = window->unseen(world.time().time_scale() == 0);
        if (unseen) {
            window->wait_for_event(kUnseenWaitMs);
        } else {
            if (still.needs_drawing(world, window->take_redraw())) world.render().render(window->backend());
            // Nothing on screen changes by itself for a while: wait for the player (or for what
            // the world has timed) instead of stepping frames that would draw the same picture.
            const double may_wait = playing ? 0 : still.may_wait(world);
            if (may_wait > 0) {
                window->wait_for_event(static_cast<int>(std::ceil(may_wait * 1000)));
                const double still_seconds = pacer.take_still_time();
                world.pass_still_time(still_seconds);
                frames_passed += std::lround(still_seconds * world.time().target_frame_rate());
            }
        }
        // A still stretch counts as the frames it stood for, so --frames N lasts as long as ever.
        frame += frames_passed;
        if (o.frames && frame >= *o.frames) break;
    }
    save_window_place(world.prefs(), window->placement());
    return bot ? finish(world, o, *bot) : finish(world, o);
}

}  // namespace

int run(const Options& o) {
    // A scene change frees tens of megabytes of pictures: they go back to the system at once.
    engine::return_large_blocks_when_freed();
    engine::World::Options world_options;
    world_options.seed = o.seed ? *o.seed : std::random_device{}();
    world_options.data_dir = identity::data_folder(o.data_dir);
    world_options.asset_dir = identity::asset_folder();
    engine::World world(world_options);
    content::install(world);

    if (!o.script.empty()) return run_script(world, o);

    std::string scene = o.scene.empty() ? std::string(content::first_scene()) : o.scene;
    if (!world.has_scene(scene)) {
        std::fprintf(stderr, "undead-wraps: unknown scene '%s'\n", scene.c_str());
        return 2;
    }
    if (!o.headless && !engine::display_available()) {
        // Nothing to show a player: let the autoplayer play a day and say how it went.
        std::printf("No display found: the autoplayer plays one day headless.\n");
        Options played = o;
        played.autoplay = true;
        played.days = o.days.value_or(1);
        return run_headless(world, played, scene);
    }
    return o.headless ? run_headless(world, o, scene) : run_window(world, o, scene);
}

}  // namespace app
