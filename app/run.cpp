#include "app/run.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/scenario.h"
#include "content/game_content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"

namespace app {

namespace {

constexpr long kDefaultHeadlessFrames = 900;  // ten seconds at the fixed step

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

int run_script(engine::World& world, const Options& o) {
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
    ScenarioHooks hooks{content::own_files(), std::string(content::save_file()), save_screenshot};
    ScenarioRunner runner(world, std::move(hooks), std::cout, std::cerr);
    int code = runner.run(*script);
    if (code != 0) return code;
    return finish(world, o);
}

int run_headless(engine::World& world, const Options& o, const std::string& scene) {
    world.load_scene_now(scene);
    long frames = o.frames.value_or(kDefaultHeadlessFrames);
    for (long i = 0; i < frames && !world.quit_requested(); ++i) world.step(ScenarioRunner::kStep);
    return finish(world, o);
}

int run_window(engine::World& world, const Options& o, const std::string& scene) {
    auto window = engine::Window::open({}, world.log());
    if (!window) {
        std::fprintf(stderr, "undead-wraps: the window could not open; running headless instead.\n");
        return run_headless(world, o, scene);
    }
    world.audio().open_device();
    engine::FramePacer pacer;
    window->on_enter_foreground([&pacer] { pacer.restart(); });
    window->poll(world);  // the screen size is known before the scene is built
    world.load_scene_now(scene);
    long frame = 0;
    while (!world.quit_requested()) {
        float dt = pacer.wait(world.time().target_frame_rate());
        if (!window->poll(world)) break;
        world.step(dt);
        world.render().render(window->backend());
        if (o.frames && ++frame >= *o.frames) break;
    }
    return finish(world, o);
}

}  // namespace

int run(const Options& o) {
    engine::World::Options world_options;
    world_options.seed = o.seed ? *o.seed : std::random_device{}();
    world_options.data_dir = engine::DataFolder::resolve(o.data_dir);
    engine::World world(world_options);
    content::install(world);

    if (!o.script.empty()) return run_script(world, o);

    std::string scene = o.scene.empty() ? std::string(content::first_scene()) : o.scene;
    if (!world.has_scene(scene)) {
        std::fprintf(stderr, "undead-wraps: unknown scene '%s'\n", scene.c_str());
        return 2;
    }
    bool headless = o.headless;
    if (!headless && !engine::display_available()) {
        std::printf("No display found: running headless.\n");
        headless = true;
    }
    return headless ? run_headless(world, o, scene) : run_window(world, o, scene);
}

}  // namespace app
