// libFuzzer target for the save file: each input is laid down as the save and loaded the way the
// game loads it (read, parse, typed read, mending, keeping a bad file aside, the new game), then
// a day end is saved on it and read back. Any crash, sanitizer report, hang or runaway memory is a
// finding, and so is a load that returns a record the game cannot play or that reads back unclean,
// and a text that passing over and parsing judge differently.
//
//     scripts/check.sh [SECONDS]        builds it with clang and runs it on tests/saves/corpus
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/json.h"
#include "engine/world/world.h"
#include "game/progress/progress_accessor.h"
#include "game/progress/store_catalogue.h"

namespace {

struct Harness {
    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    SOData_StoreData catalogue;
    System_ArchiveData_StoreData* record = nullptr;

    Harness() {
        // A RAM disk where there is one: the crash-safe write flushes every save.
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        dir = base / ("undead_wraps_save_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::World::Options options;
        options.data_dir = dir.string();
        options.echo_log = false;
        world = std::make_unique<engine::World>(options);
        std::ifstream csv(UNDEAD_WRAPS_CATALOGUE_CSV, std::ios::binary);
        catalogue = load_catalogue(std::string(std::istreambuf_iterator<char>(csv), {}), world->log());
        if (catalogue.shopItems.empty()) std::abort();  // a harness without items would test little
        auto& accessor = world->create_object("System").add_component<System_ArchiveData_StoreData>();
        accessor.data_StoreData = engine::Ref<SOData_StoreData>(catalogue);
        accessor.initialCoins = 200;
        record = &accessor;
    }
    ~Harness() { std::filesystem::remove_all(dir); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Passing over the text accepts exactly what parsing it does, and stops at the same byte.
    engine::json::ParseError parse_error;
    const bool parsed = engine::json::parse(text, &parse_error).has_value();
    engine::json::Reader reader(text);
    const bool passed = reader.skip() && reader.finish();
    if (parsed != passed || (!parsed && reader.error().offset != parse_error.offset)) std::abort();

    engine::DataFolder& folder = h.world->data();
    folder.write(System_ArchiveData_StoreData::saveFileName_StoreData, text);
    const ArchiveData_StoreData loaded = h.record->LoadData();
    // What a load returns must always be a record the game can play and write.
    if (loaded.bgm_volum < 0 || loaded.bgm_volum > 1 || loaded.game_time < 90 || loaded.cur_day < 1) std::abort();
    if (loaded.currentCoins < 0) std::abort();
    for (std::size_t i = 0; i < loaded.shopItems.size(); ++i) {
        const StroeItemData& item = loaded.shopItems[i];
        if (item.itemLevel < 0 || item.itemLevel > 2 || (item.itemLevel > 0 && !item.isPurchased)) std::abort();
        if (item.unLockPrice < 0 || item.levelPrice_2 < 0 || item.levelPrice_3 < 0) std::abort();
        for (std::size_t j = 0; j < i; ++j)
            if (loaded.shopItems[j].name == item.name) std::abort();  // one item per piece of equipment
    }
    // A day end on it writes a file that reads back as a clean save.
    h.record->close_day(loaded.cur_day < 2147483647 ? loaded.cur_day + 1 : loaded.cur_day, 0, 10);
    h.world->log().clear();
    h.record->LoadData();
    for (const engine::Log::Line& line : h.world->log().lines())
        if (line.level != engine::Log::Level::Debug) std::abort();
    h.record->take_trouble();
    h.world->log().clear();
    for (const std::string& name : folder.list())
        if (name != System_ArchiveData_StoreData::saveFileName_StoreData) folder.remove(name);
    return 0;
}
