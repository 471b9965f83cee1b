// A whole kitchen day at the busiest settings, simulated headless with the autoplayer: day 50
// (a 248-second day, four counter points, every customer type), every piece of equipment owned at
// its top level. Goal: under one second of real time for the whole day. The counter peak_MB is the
// process's own peak resident memory once the days have run (goal: at most 80 MB).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "app/autoplay.h"
#include "app/scenario.h"
#include "bench/game_world.h"
#include "bench/spread.h"
#include "engine/world/world.h"
#include "game/progress/progress_accessor.h"

namespace {

/// A save at day 50 with everything bought and raised as far as it goes.
void prepare_busiest_save(engine::World& world) {
    world.load_scene_now("menu_scene");
    auto* record = System_ArchiveData_StoreData::Instance();
    ArchiveData_StoreData data = record->LoadData();
    for (StroeItemData& item : data.shopItems) {
        item.isPurchased = true;
        item.itemLevel = item.levelPrice_3 > 0 ? 2 : item.levelPrice_2 > 0 ? 1 : item.itemLevel;
    }
    data.cur_day = 50;
    data.game_time = 248;
    data.isnewgame = false;
    data.zombie_king_clock = 30;  // an ordinary day, not the boss's
    record->SaveData(data);
}

void BM_BusiestDay(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "undead_wraps_day_bench";
    for (auto _ : state) {
        state.PauseTiming();
        auto made = game_world(dir);
        engine::World& world = *made;
        prepare_busiest_save(world);
        world.load_scene_now("game_play");
        app::Autoplayer bot(world, 1);
        state.ResumeTiming();
        while (!bot.done()) {
            bot.before_frame();
            world.step(app::ScenarioRunner::kStep);
            bot.after_frame();
        }
        state.PauseTiming();
        if (!bot.reports().empty()) {
            const auto& r = bot.reports().front();
            state.counters["arrived"] = r.arrived;
            state.counters["served"] = r.served;
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BusiestDay)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::spread);

}  // namespace

UNDEAD_WRAPS_BENCHMARK_MAIN();
