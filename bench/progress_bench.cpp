// The save record with the shipped catalogue: one LoadData (read and parse the whole file) and one
// change-and-save (load, change one thing, write the whole file back crash-safely); and the parse
// of a hostile save of about 1 MB holding 64k keys, which must stay linear (goal: well under 0.1 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/spread.h"
#include "content/catalogue/catalogue.h"
#include "engine/io/json.h"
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
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond)->Apply(bench::spread);

void BM_ChangeAndSave(benchmark::State& state) {
    Progress p;
    for (auto _ : state) p.record->SetData_IncreaseCurrentCoin(1);
}
BENCHMARK(BM_ChangeAndSave)->Unit(benchmark::kMicrosecond)->Apply(bench::spread);

/// A save with `keys` extra keys of about 16 bytes each beside a real record's.
std::string many_keys_save(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"key_" + std::to_string(100000 + i) + "\":" + std::to_string(i) + ",";
    return text + "\"currentCoins\":448,\"cur_day\":3}";
}

void BM_ParseManyKeys(benchmark::State& state) {
    const std::string text = many_keys_save(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseManyKeys)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

UNDEAD_WRAPS_BENCHMARK_MAIN();
