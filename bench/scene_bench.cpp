// The game's own scenes drawn by the engine's rasteriser at 1280x720: the path a window takes on a
// machine without a GPU, where this is what a frame costs. The kitchen at the start of a day, and
// standing paused under its pause panel (a dim over the whole screen and the panel over that).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/scenario.h"
#include "bench/game_world.h"
#include "bench/spread.h"
#include "engine/io/preferences.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/world/world.h"
#include "game/day/game_manager.h"
#include "game/guide/first_day_guide.h"

namespace {

struct Scene {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "undead_wraps_scene_bench";
    std::unique_ptr<engine::World> world;
    engine::SoftwareBackend backend{1280, 720};

    explicit Scene(const char* name) : world(game_world(dir)) {
        world->screen() = {1280, 720};
        // A player past the first day's guide: its hand and bubble would be drawn too.
        world->prefs().set_int(First_Day_Guide::done_preference, 1);
        world->load_scene_now(name);
        for (int frame = 0; frame < 90; ++frame) world->step(app::ScenarioRunner::kStep);
    }
    ~Scene() { std::filesystem::remove_all(dir); }

    void settle() {
        for (int frame = 0; frame < 90; ++frame) world->step(app::ScenarioRunner::kStep);
        world->render().render(backend);  // the pictures' copies made once, not per frame
    }
};

void frames(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        scene.world->render().render(scene.backend);
        benchmark::DoNotOptimize(scene.backend.pixel(640, 360));
    }
}

void BM_KitchenPlaying(benchmark::State& state) {
    Scene scene("game_play");
    scene.settle();
    frames(state, scene);
}
BENCHMARK(BM_KitchenPlaying)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::spread);

void BM_KitchenPaused(benchmark::State& state) {
    Scene scene("game_play");
    Game_Manager::Instance->pause_game();
    scene.settle();
    frames(state, scene);
}
BENCHMARK(BM_KitchenPaused)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::spread);

void BM_Menu(benchmark::State& state) {
    Scene scene("menu_scene");
    scene.settle();
    frames(state, scene);
}
BENCHMARK(BM_Menu)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::spread);

}  // namespace

UNDEAD_WRAPS_BENCHMARK_MAIN();
