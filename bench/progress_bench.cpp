// The save record with the shipped catalogue: one LoadData (read and parse the whole file) and one
// change-and-save (load, change one thing, write the whole file back crash-safely).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/catalogue/catalogue.h"
#include "engine/world/world.h"
#include "game/progress/progress_accessor.h"

namespace {

/// UNDEAD_WRAPS_BENCH_DIR picks the disk to measure on (a RAM disk separates our cost from the
/// file system's); the system's temporary folder otherwise.
std::filesystem::path bench_folder() {
    const char* chosen = std::getenv("UNDEAD_WRAPS_BENCH_DIR");
    std::filesystem::path base = chosen ? chosen : std::filesystem::temp_directory_path();
    return base / "undead_wraps_progress_bench";
}

struct Progress {
    std::filesystem::path dir = bench_folder();
    engine::World world{[this] {
        std::filesystem::remove_all(dir);
        engine::World::Options o;
        o.data_dir = dir.string();
        o.echo_log = false;
        return o;
    }()};
    SOData_StoreData catalogue = content::store_catalogue(world.log());
    System_ArchiveData_StoreData* record = nullptr;

    Progress() {
        System_ArchiveData_StoreData::reset_for_tests();
        auto& r = world.create_object("System").add_component<System_ArchiveData_StoreData>();
        r.data_StoreData = engine::Ref<SOData_StoreData>(catalogue);
        r.initialCoins = 500;
        record = &r;
        record->LoadData();  // the new game is written once, outside the timing
    }
    ~Progress() { std::filesystem::remove_all(dir); }
};

void BM_LoadData(benchmark::State& state) {
    Progress p;
    for (auto _ : state) benchmark::DoNotOptimize(p.record->LoadData());
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

void BM_ChangeAndSave(benchmark::State& state) {
    Progress p;
    for (auto _ : state) p.record->SetData_IncreaseCurrentCoin(1);
}
BENCHMARK(BM_ChangeAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
