// One frame of the store scene with every item button and the boss entry, as a player sees it
// after picking an item: the balance read from the save file (every frame), the description and
// price texts refreshed, the confirm button kept in step. Goal: well under 1 ms of game work.
// UNDEAD_WRAPS_BENCH_DIR picks the disk the save lives on (a RAM disk leaves only our own cost).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/scenario.h"
#include "bench/game_world.h"
#include "bench/spread.h"
#include "engine/world/world.h"
#include "game/store/ui_store_button.h"

namespace {

std::filesystem::path bench_folder() {
    const char* chosen = std::getenv("UNDEAD_WRAPS_BENCH_DIR");
    std::filesystem::path base = chosen ? chosen : std::filesystem::temp_directory_path();
    return base / "undead_wraps_store_bench";
}

void BM_StoreFrame(benchmark::State& state) {
    std::filesystem::path dir = bench_folder();
    auto made = game_world(dir);
    engine::World& world = *made;
    world.load_scene_now("Store");
    // A picked item, so that the description panel and its texts take part.
    for (UIStroeButton* button : world.find_objects_of_type<UIStroeButton>())
        if (button->itemName == Equipment_Name::烤盘) button->ChildClick();
    for (int i = 0; i < 90; ++i) world.step(app::ScenarioRunner::kStep);
    state.counters["buttons"] = static_cast<double>(world.find_objects_of_type<UIStroeButton>().size());
    for (auto _ : state) world.step(app::ScenarioRunner::kStep);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::spread);

}  // namespace

UNDEAD_WRAPS_BENCHMARK_MAIN();
