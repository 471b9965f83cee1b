#include "app/run.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/day_chart.h"
#include "app/identity.h"
#include "app/scenario.h"
#include "app/system_fonts.h"
#include "app/window_place.h"
#include "content/game_content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/memory.h"
#include "engine/io/data_folder.h"
#include "engine/io/folder_lock.h"
#include "engine/io/preferences.h"
#include "engine/io/throwaway_folder.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/still_screen.h"
#include "engine/platform/stop_signals.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"
#include "game/day/game_manager.h"
#include "game/day/language_choice.h"

namespace app {

namespace {

constexpr long kDefaultHeadlessFrames = 900;  // ten seconds at the fixed step
constexpr int kUnseenWaitMs = 100;

// Exit codes besides 0 (all well) and 2 (bad input); --help and the manual page list them.
/// Another copy holds the data folder: this one touched nothing.
constexpr int kFolderInUse = 1;
/// The run ended with progress that never reached the save file.
constexpr int kNotSaved = 3;
/// A headless run stopped by a signal, as a shell counts a program ended by one.
int stopped_by(int signal) { return 128 + signal; }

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
        DayChartTexts drawn;
        if (!draw_day_chart(bot.reports(), world.ui().fonts().chosen(), o.report, error, &world.texts(), &drawn)) {
            std::fprintf(stderr, "undead-wraps: cannot draw the report '%s': %s\n", o.report.c_str(), error.c_str());
            return 2;
        }
        std::string missing;
        for (const std::string& character : drawn.without_glyph) missing += " " + character;
        if (!missing.empty())
            std::fprintf(stderr, "undead-wraps: the report's font (%s) has no glyph for%s: they show as boxes\n",
                         world.ui().fonts().chosen().file.c_str(), missing.c_str());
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
    std::printf("%s\n", r.line().c_str());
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

/// A stop signal ends a run where it stands: one line says where, and what that means for the save.
void say_stopped(int signal) {
    const std::string name = engine::stop_signal_name(signal);
    const Game_Manager* day = Game_Manager::Instance.get();
    if (day && !day->is_over)
        std::fprintf(stderr,
                     "undead-wraps: stopped by %s during day %d; its takings are not banked, the save holds the day's start\n",
                     name.c_str(), day->cur_day);
    else
        std::fprintf(stderr, "undead-wraps: stopped by %s\n", name.c_str());
}

/// The end of a run that played: one last try at a change the save file lacks; when it still
/// lacks it, the last line says what is not saved, and the exit code says so too.
int settle_progress(engine::World& world, int code, const Autoplayer* bot) {
    content::keep_progress(world);
    const std::string unsaved = content::unsaved_progress(world);
    const int last_day = bot && !bot->reports().empty() ? bot->reports().back().day : 0;
    if (unsaved.empty()) {
        if (bot && bot->stopped_unsaved())
            std::fprintf(
                stderr,
                "undead-wraps: the autoplayer stopped after day %d, whose end could not be saved at first; it is saved now\n",
                last_day);
        return code;
    }
    if (bot && bot->stopped_unsaved())
        std::fprintf(stderr, "undead-wraps: the autoplayer stopped after day %d, whose end could not be saved: %s\n", last_day,
                     unsaved.c_str());
    else
        std::fprintf(stderr, "undead-wraps: progress not saved: %s\n", unsaved.c_str());
    return code == 0 ? kNotSaved : code;
}

int run_headless(engine::World& world, const Options& o, const std::string& scene) {
    world.load_scene_now(scene);
    auto stopped = [&] { return world.quit_requested() || engine::stop_signal() != 0; };
    std::optional<Autoplayer> bot;
    int code = 0;
    if (o.autoplay) {
        int days = o.days.value_or(1);
        bot.emplace(world, days);
        bool interactive = ::isatty(2);
        bot->on_day_end = [&](const Autoplayer::DayReport& r) {
            if (interactive) std::fprintf(stderr, "\r%60s\r", "");
            print_day(r);
        };
        long limit = o.frames.value_or(std::numeric_limits<long>::max());
        for (long i = 0; i < limit && !bot->done() && !stopped(); ++i) {
            bot->before_frame();
            world.step(ScenarioRunner::kStep);
            bot->after_frame();
            if (interactive && i % 90 == 0) show_progress(*bot, days);
        }
        if (interactive) std::fprintf(stderr, "\r%60s\r", "");
        code = finish(world, o, *bot);
    } else {
        long frames = o.frames.value_or(kDefaultHeadlessFrames);
        for (long i = 0; i < frames && !stopped(); ++i) world.step(ScenarioRunner::kStep);
        code = finish(world, o);
    }
    if (const int signal = engine::stop_signal()) {
        say_stopped(signal);
        code = stopped_by(signal);
    }
    return settle_progress(world, code, bot ? &*bot : nullptr);
}

/// How long a watched autoplayer leaves each day's end panel up before it goes on.
constexpr float kWatchedEndPanelSeconds = 2.5f;

/// Plays in a window; nothing when no window could open. A scene that plays no game (`plays`
/// false: the panel of a copy refused its folder) opens no sound device and ends without a word.
std::optional<int> run_window(engine::World& world, const Options& o, const std::string& scene, bool plays = true) {
    engine::Window::Options window_options = window_options_for(load_window_place(world.prefs()));
    window_options.title = identity::name_and_version();
    window_options.icon = identity::icon_file(world.render().asset_dir());
    auto window = engine::Window::open(window_options, world.log());
    if (!window) return std::nullopt;
    if (plays) world.audio().open_device();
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
    // A stop signal ends the game as the close button's "leave" does, but without the question:
    // nobody may be there to answer it (a session logging out, a service manager, `kill`).
    while (!world.quit_requested() && engine::stop_signal() == 0) {
        float dt = pacer.wait(unseen ? 0 : world.time().target_frame_rate());
        // Closing the window with a change not yet saved asks the player first.
        if (!window->poll(world)) {
            if (content::may_quit(world)) break;
            window->keep_open();
        }
        if (engine::stop_signal() != 0) break;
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
            if (still.needs_drawing(world, window->take_redraw())) {
                world.render().render(window->backend());
                window->frame_shown();
            }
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
    if (const int signal = engine::stop_signal(); signal && plays) say_stopped(signal);
    const int code = bot ? finish(world, o, *bot) : finish(world, o);
    return settle_progress(world, code, bot ? &*bot : nullptr);
}

/// What a copy does when another holds its data folder: says so on stderr and, in a window, on a
/// panel that can only close the game; it reads and writes nothing in the folder.
int refuse_folder(const Options& o, const std::string& folder, long holder, bool windowed) {
    const std::string who = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    std::fprintf(stderr,
                 "undead-wraps: another copy of the game%s is using the data folder %s; this one leaves it untouched and stops "
                 "(close the other one, or give this one a folder of its own with --data-dir)\n",
                 who.c_str(), folder.c_str());
    if (windowed) {
        engine::World::Options world_options;
        world_options.asset_dir = identity::asset_folder();  // and no data folder at all
        engine::World world(world_options);
        content::install(world);
        choose_language(world, o.lang);
        Options shown = o;
        shown.autoplay = false;
        shown.report.clear();
        run_window(world, shown, std::string(content::folder_in_use_scene()), false);
    }
    return kFolderInUse;
}

}  // namespace

int run(const Options& o) {
    // Nothing can be played without the assets: say where they were looked for and stop, before
    // a window opens or a data folder is touched.
    const engine::AssetFolderSearch assets = identity::look_for_assets();
    if (!assets.found) {
        std::fprintf(stderr, "undead-wraps: %s\n", identity::no_assets(assets).c_str());
        return 1;
    }
    const bool scripted = !o.script.empty();
    // A run that plays answers a stop signal by ending as its own way out does. A scenario is a
    // tool of the tests and ends at one as any program does.
    if (!scripted) engine::catch_stop_signals();
    const bool windowed = !scripted && !o.headless && engine::display_available();

    // The player's save is touched only by a run that plays it: a window, or a folder named on
    // purpose. Any other run (headless, a scenario, no display) plays in a folder of its own.
    std::unique_ptr<engine::ThrowawayFolder> throwaway;
    std::string data_dir;
    if (windowed || identity::data_folder_named(o.data_dir)) {
        data_dir = identity::data_folder(o.data_dir);
    } else {
        std::string why;
        throwaway = engine::ThrowawayFolder::make(identity::throwaway_prefix, why);
        if (throwaway) {
            data_dir = throwaway->path();
            std::fprintf(stderr,
                         "undead-wraps: with no window and no --data-dir, this run plays in a throwaway data folder, removed "
                         "when it ends (%s); the player's own save is left alone\n",
                         data_dir.c_str());
        } else {
            std::fprintf(
                stderr,
                "undead-wraps: with no window and no --data-dir, this run plays with no data folder (%s); nothing is saved\n",
                why.c_str());
        }
    }

    // One copy at a time in a folder: two would write their days over each other's.
    engine::FolderLock::Result lock = engine::FolderLock::take(data_dir, identity::lock_file);
    if (lock.outcome == engine::FolderLock::Outcome::TakenByAnother) return refuse_folder(o, data_dir, lock.holder, windowed);

    // A scene change frees tens of megabytes of pictures: they go back to the system at once.
    engine::return_large_blocks_when_freed();

    engine::World::Options world_options;
    world_options.seed = o.seed ? *o.seed : std::random_device{}();
    world_options.data_dir = data_dir;
    world_options.asset_dir = assets.folder;
    engine::World world(world_options);
    content::install(world);
    choose_language(world, o.lang);
    // Nor without a font: a system's stands in for a damaged one, and with none the font's line
    // has said why the program stops.
    world.ui().fonts().set_fallback([] { return system_fonts_for(content::text_language()); });
    if (!world.ui().fonts().usable()) return 1;
    if (lock.outcome == engine::FolderLock::Outcome::Unavailable && !data_dir.empty())
        world.log().debug("the data folder " + data_dir + " is not locked (" + lock.why +
                          "): another copy could use it at the same time");

    if (scripted) return run_script(world, o);

    std::string scene = o.scene.empty() ? std::string(content::first_scene()) : o.scene;
    if (!world.has_scene(scene)) {
        std::fprintf(stderr, "undead-wraps: unknown scene '%s'\n", scene.c_str());
        return 2;
    }
    if (!o.headless && !windowed) {
        // Nothing to show a player: let the autoplayer play a day and say how it went.
        std::printf("No display found: the autoplayer plays one day headless.\n");
        Options played = o;
        played.autoplay = true;
        played.days = o.days.value_or(1);
        return run_headless(world, played, scene);
    }
    if (windowed) {
        if (std::optional<int> code = run_window(world, o, scene)) return *code;
        std::fprintf(stderr, "undead-wraps: the window could not open; running headless instead.\n");
    }
    return run_headless(world, o, scene);
}

}  // namespace app
