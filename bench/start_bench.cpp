// From nothing to the first drawn frame of the menu: the world made, the content installed, the
// menu built and one frame stepped and drawn. Headless it draws with the software backend (as a
// screenshot does); in a window (where a display is) it opens the window and presents the frame
// through the window's renderer. The program's own start adds SDL's and the libraries' loading:
// `farm-bench -- build/undead-wraps --headless --frames 1` times the whole process.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/game_world.h"
#include "bench/spread.h"
#include "content/game_content.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/world/world.h"

namespace {

void BM_StartToFirstMenuFrameHeadless(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "undead_wraps_start_bench";
    for (auto _ : state) {
        auto world = game_world(dir);
        world->load_scene_now(content::first_scene());
        world->step(1 / 90.0f);
        engine::SoftwareBackend backend(world->screen().width, world->screen().height);
        world->render().render(backend);
        benchmark::DoNotOptimize(backend.pixel(640, 360));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToFirstMenuFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(bench::spread);

void BM_StartToFirstMenuFrameInAWindow(benchmark::State& state) {
    if (!engine::display_available()) {
        state.SkipWithError("no display (run under Xvfb to measure the window)");
        return;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "undead_wraps_start_bench_window";
    for (auto _ : state) {
        auto world = game_world(dir);
        engine::Window::Options options;
        options.title = "start bench";
        auto window = engine::Window::open(options, world->log());
        if (!window) {
            state.SkipWithError("the window did not open");
            break;
        }
        window->poll(*world);
        world->load_scene_now(content::first_scene());
        world->step(1 / 90.0f);
        world->render().render(window->backend());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToFirstMenuFrameInAWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(bench::spread);

}  // namespace

UNDEAD_WRAPS_BENCHMARK_MAIN();
