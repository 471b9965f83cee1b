// A player's phone may kill the game at any moment, also in the middle of a save. Here a child
// process saves in a loop and is killed at random points, many times: the save file must always
// read back, and the balance must never go backwards. A second test kills the day end itself, at
// every point between its writes: the day and its takings must always arrive together.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "content/catalogue/catalogue.h"
#include "engine/io/data_folder.h"
#include "engine/io/record.h"
#include "engine/world/world.h"
#include "game/day/game_manager.h"
#include "game/progress/progress_accessor.h"
#include "support/game_fixture.h"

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

constexpr int kStartCoins = 100;
constexpr int kDailyTakings = 10;

/// Ends day after day through the day manager, as the kitchen does, and kills itself at the
/// `kill_at`-th write, once the new file is on the disk but before it replaces the old one (the
/// moment a write is most exposed; killed there, any earlier write of the same day end is done).
[[noreturn]] void end_days_until_killed(const fs::path& dir, int kill_at) {
    test_support::reset_game_singletons();
    engine::World::Options options;
    options.data_dir = dir.string();
    options.echo_log = false;
    engine::World world(options);
    SOData_StoreData catalogue = content::store_catalogue(world.log());
    int writes = 0;
    world.data().set_before_replace([&](std::string_view) {
        if (++writes == kill_at) ::raise(SIGKILL);
        return true;
    });
    auto& record = world.create_object("System").add_component<System_ArchiveData_StoreData>();
    record.data_StoreData = engine::Ref<SOData_StoreData>(catalogue);
    record.initialCoins = kStartCoins;
    for (;;) {
        engine::GameObject& object = world.create_object("GameManager");
        Game_Manager& day = object.add_component<Game_Manager>();
        day.cur_day = record.get_day();
        day.coin_count = kDailyTakings;
        day.game_over(false, 0);
        world.destroy(object);
        world.step(0);
    }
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

TEST(SaveCrash, AKillDuringTheDayEndNeverKeepsTheDayWithoutItsTakings) {
    fs::path dir = fs::temp_directory_path() / ("undead_wraps_day_end_crash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> kill_at(1, 6);
    int last_day = 0;
    int killed_in_a_write = 0;
    for (int round = 0; round < 300; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) end_days_until_killed(dir, kill_at(random));
        int status = 0;
        ::waitpid(child, &status, 0);
        killed_in_a_write += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;

        fs::path save = dir / "ArchiveData_StoreData.json";
        if (!fs::exists(save)) continue;  // killed before the new game was written
        auto record = engine::from_json_text<ArchiveData_StoreData>(read_file(save));
        ASSERT_TRUE(record.has_value()) << "round " << round << ": the save does not parse";
        // Every day ended banked its takings in the same write that moved the day on.
        EXPECT_EQ(record->currentCoins, kStartCoins + kDailyTakings * (record->cur_day - 1))
            << "round " << round << ": day " << record->cur_day;
        EXPECT_GE(record->cur_day, last_day) << "round " << round;
        last_day = record->cur_day;
    }
    EXPECT_EQ(killed_in_a_write, 300);
    EXPECT_GT(last_day, 100) << "the day ends hardly got anywhere";
    fs::remove_all(dir);
}

// Two copies of the game on one data folder (a second window, a launcher pressed twice) saving
// at the same moments: neither removes the other's temporary, so neither reports a save that
// could not be written, and the file always reads.
TEST(SaveCrash, TwoCopiesSavingOnOneFolderNeverFailEachOthersSaves) {
    fs::path dir = fs::temp_directory_path() / ("undead_wraps_two_copies_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    constexpr int kChanges = 200;
    pid_t copies[2];
    for (pid_t& copy : copies) {
        copy = ::fork();
        ASSERT_GE(copy, 0);
        if (copy == 0) {
            test_support::reset_game_singletons();
            engine::World::Options options;
            options.data_dir = dir.string();
            options.echo_log = false;
            engine::World world(options);
            SOData_StoreData catalogue = content::store_catalogue(world.log());
            auto& record = world.create_object("System").add_component<System_ArchiveData_StoreData>();
            record.data_StoreData = engine::Ref<SOData_StoreData>(catalogue);
            for (int i = 0; i < kChanges; ++i) record.SetData_IncreaseCurrentCoin(1);
            int errors = 0;
            for (const engine::Log::Line& line : world.log().lines()) errors += line.level == engine::Log::Level::Error;
            ::_exit(record.has_unsaved_progress() ? 100 : std::min(errors, 99));
        }
    }
    for (pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "error lines in a copy's log (100: a change left unsaved)";
    }
    auto record = engine::from_json_text<ArchiveData_StoreData>(read_file(dir / "ArchiveData_StoreData.json"));
    // Which copy's change lasts is the lock's business (one copy owns a folder); here, only that
    // every save was written whole.
    ASSERT_TRUE(record.has_value());
    EXPECT_FALSE(record->shopItems.empty());
    fs::remove_all(dir);
}
