// A player's phone may kill the game at any moment, also in the middle of a save. Here a child
// process saves in a loop and is killed at random points, many times: the save file must always
// read back, and the balance must never go backwards.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "content/catalogue/catalogue.h"
#include "engine/world/world.h"
#include "engine/io/record.h"
#include "game/progress/progress_accessor.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void save_forever(const fs::path& dir) {
    engine::World::Options options;
    options.data_dir = dir.string();
    options.echo_log = false;
    engine::World world(options);
    SOData_StoreData catalogue = content::store_catalogue(world.log());
    System_ArchiveData_StoreData::reset_for_tests();
    auto& record = world.create_object("System").add_component<System_ArchiveData_StoreData>();
    record.data_StoreData = engine::Ref<SOData_StoreData>(catalogue);
    for (;;) record.SetData_IncreaseCurrentCoin(1);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SaveCrash, AKillInTheMiddleOfASaveLeavesAFileThatReads) {
    fs::path dir = fs::temp_directory_path() / ("undead_wraps_crash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delay_us(500, 15000);
    int last_balance = 0;
    for (int round = 0; round < 60; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_forever(dir);
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        fs::path save = dir / "ArchiveData_StoreData.json";
        if (!fs::exists(save)) continue;  // killed before the first save of a new game
        auto record = engine::from_json_text<ArchiveData_StoreData>(read_file(save));
        ASSERT_TRUE(record.has_value()) << "round " << round << ": the save does not parse";
        EXPECT_GE(record->currentCoins, last_balance) << "round " << round;
        EXPECT_FALSE(record->shopItems.empty()) << "round " << round;
        last_balance = record->currentCoins;
    }
    EXPECT_GT(last_balance, 0) << "the child never got to save";
    fs::remove_all(dir);
}
