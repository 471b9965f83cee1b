#include "app/browser/browser_play.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/identity.h"
#include "app/scenario.h"
#include "content/game_content.h"
#include "engine/audio/audio_system.h"
#include "engine/input/keys.h"
#include "engine/platform/browser/page.h"
#include "engine/platform/still_screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"

namespace app {

namespace {

/// The pack of everything the menu does not need, fetched once the menu is up.
constexpr const char* kLaterPack = "later";
/// Longest stretch of game time one animation frame may catch up (a stall, a tab in the
/// background, a debugger): past it the game slows down rather than leaping ahead.
constexpr double kMaxCatchUpSeconds = 0.1;
/// How long the autoplayer leaves each day's end panel up before it goes on.
constexpr float kWatchedEndPanelSeconds = 2.5f;

// The JavaScript inside EM_JS is not C++: the formatter would break it (=== into == =).
// clang-format off
// The figures a test or a curious player reads off the page (Module.frameStats): frames drawn,
// game steps, the time spent in them, and the memory the program holds.
EM_JS(void, publish_frame_stats, (double frames, double steps, double busy_ms, double worst_ms), {
    Module.frameStats = {
        frames: frames, steps: steps, busyMs: busy_ms, worstMs: worst_ms,
        heapBytes: HEAP8.length
    };
});

EM_JS(int, renderer_asked_for, (), {
    return new URLSearchParams(window.location.search).get('renderer') === 'software' ? 1 : 0;
});
// clang-format on

struct Game {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Window> window;
    engine::BrowserPage page;
    engine::StillScreen still;
    std::optional<Autoplayer> bot;
    std::string asset_folder;
    double last_ms = 0;
    double owed_seconds = 0;  // game time the frames have not stepped yet
    bool later_pack_asked = false;
    bool announced_autoplay = false;
    double frames = 0, steps = 0, busy_ms = 0, worst_ms = 0;

    void frame();
};

void Game::frame() {
    const double start = emscripten_get_now();
    owed_seconds = std::min(owed_seconds + (start - last_ms) / 1000.0, kMaxCatchUpSeconds);
    last_ms = start;

    for (int i = page.take_back_presses(); i > 0; --i) world->keys().press_back();
    window->poll(*world);

    // The game's own fixed step, as many as the time since the last frame holds: the same game
    // on a display of 60 frames a second as on one of 90 or 120.
    const double step = 1.0 / std::max(1, world->time().target_frame_rate());
    while (owed_seconds >= step) {
        const bool playing = bot && !bot->done();
        if (playing) bot->before_frame();
        world->step(static_cast<float>(step));
        if (playing) bot->after_frame();
        owed_seconds -= step;
        ++steps;
    }
    const bool waiting = world->scene_load_pending() && !engine::BrowserPage::pack_loaded(asset_folder, kLaterPack);
    engine::BrowserPage::show_loading(waiting);

    if (!window->unseen(world->time().time_scale() == 0)) {
        // A frame that would draw the picture the canvas shows already is not drawn: the canvas
        // keeps it, and a still screen costs the phone's battery nothing but the step.
        if (still.needs_drawing(*world, window->take_redraw())) {
            world->render().render(window->backend());
            ++frames;
        }
        if (!later_pack_asked) {
            // The menu is up: the rest comes while the player looks at it.
            engine::BrowserPage::fetch_pack(kLaterPack);
            later_pack_asked = true;
            engine::BrowserPage::announce("ready", 1);
        }
    }
    if (bot && bot->done() && !announced_autoplay) {
        engine::BrowserPage::announce("autoplay", static_cast<int>(bot->reports().size()));
        announced_autoplay = true;
    }
    const double busy = emscripten_get_now() - start;
    busy_ms += busy;
    worst_ms = std::max(worst_ms, busy);
    publish_frame_stats(frames, steps, busy_ms, worst_ms);
}

// The page's one game, for the page's inspector below (a test's, or a developer's in the
// browser's console): it only reads.
Game* inspected = nullptr;

char* copy_out(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

void print_day(const Autoplayer::DayReport& r) {
    std::printf("%s\n", r.line().c_str());
    std::fflush(stdout);
}

}  // namespace

// Module.inspect(line): the answer to a scenario's `print PATH.Component.field` or `save`, read
// off the game as it plays; any other command is refused, so that nothing but reading is done.
extern "C" EMSCRIPTEN_KEEPALIVE char* undead_wraps_inspect(const char* line) {
    if (!inspected) return copy_out("");
    std::string error;
    auto script = parse_script(line, "inspect", error);
    if (!script) return copy_out(error);
    for (const Command& c : script->commands)
        if (c.verb != "print" && c.verb != "save") return copy_out("inspect: only print and save read the game");
    std::ostringstream out, err;
    ScenarioHooks hooks{{}, std::string(content::save_file()), {}, {}};
    ScenarioRunner(*inspected->world, std::move(hooks), out, err).run(*script);
    return copy_out(out.str() + err.str());
}

// Module.screenPoint(x, y, z): where a point of the world is on the canvas, in its pixels.
extern "C" EMSCRIPTEN_KEEPALIVE char* undead_wraps_screen_point(float x, float y, float z) {
    engine::Camera* camera = inspected ? inspected->world->render().main_camera() : nullptr;
    if (!camera) return copy_out("");
    const engine::Vec2 at = camera->world_to_screen({x, y, z});
    return copy_out(std::to_string(at.x) + " " + std::to_string(at.y));
}

void play_in_browser(std::unique_ptr<engine::World> world, int autoplay_days) {
    // Owned by the frames from here on: the page runs them until it goes.
    auto* game = new Game();
    inspected = game;
    game->world = std::move(world);
    game->asset_folder = identity::asset_folder();
    engine::World& w = *game->world;

    engine::Window::Options window_options;
    window_options.title = identity::name_and_version();
    window_options.gpu = renderer_asked_for() == 0;
    game->window = engine::Window::open(window_options, w.log());
    if (!game->window) {
        std::fprintf(stderr, "undead-wraps: the page's canvas could not be drawn on\n");
        return;
    }
    w.audio().open_device();
    // A scene after the first waits for the pictures it needs.
    w.set_scene_gate([game](std::string_view) { return engine::BrowserPage::pack_loaded(game->asset_folder, kLaterPack); });
    // Hidden is what a phone's background is: the day pauses on its panel and the record is
    // written now, while the page can still write; nothing resumes by itself.
    game->page.on_visibility([game](bool hidden) {
        if (hidden) {
            game->world->app_events().go_to_background();
            content::keep_progress(*game->world);
        } else {
            game->last_ms = emscripten_get_now();
            game->owed_seconds = 0;
            game->still.forget_shown();
        }
    });
    // Leaving the page mid-day or with a change unwritten has the browser ask first, as closing
    // the desktop's window has the game ask. The autoplayer's days are nobody's to lose.
    game->page.on_leaving([game] { return !game->bot && content::would_ask_before_quitting(*game->world); });
    game->window->poll(w);  // the canvas's size is known before the scene is built
    w.load_scene_now(content::first_scene());
    if (autoplay_days > 0) {
        game->bot.emplace(w, autoplay_days);
        game->bot->on_day_end = print_day;
        game->bot->end_panel_seconds = kWatchedEndPanelSeconds;
    }
    game->last_ms = emscripten_get_now();
    engine::BrowserPage::run_animation_frames([game] { game->frame(); });
}

}  // namespace app
