/*
 * Checks that the player's progress survives in a JSON save inside a data folder, by calling an
 * accessor component and then reading the file it leaves behind. Most tests build the accessor in
 * a world on a fresh temporary folder, change something through it, and compare its getters, the
 * file text, the log lines and the trouble it reports. The accessor reads the file when it is
 * asked, and turns to its own memory while a change could not be written. Failures are produced by
 * a hook that runs before the new file replaces the old one, by obstacles in the folder's path,
 * and by small tmpfs mounts. The last test covers a separate marker file and the event raised when
 * it is read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "engine/io/data_folder.h"
#include "engine/io/record.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/platform/qv_ad.h"
#include "game/progress/archive_manager.h"
#include "game/progress/progress_accessor.h"
#include "support/game_fixture.h"

using engine::Log;
using engine::World;

namespace {

constexpr std::string_view kSave = System_ArchiveData_StoreData::saveFileName_StoreData;
constexpr std::string_view kBadSave = System_ArchiveData_StoreData::unreadableSaveFileName;

// The prices belong to different steps: unlock takes an unowned item from level 0 to 1, second
// takes an owned one from level 0 to 1, and third takes it from 1 to 2. A price left at 0 means
// the step has none of its own.
StroeItemData store_item(Equipment_Name name, bool owned, int level, int unlock, int second = 0, int third = 0) {
    StroeItemData item;
    item.name = name;
    item.isPurchased = owned;
    item.itemLevel = level;
    item.unLockPrice = unlock;
    item.levelPrice_2 = second;
    item.levelPrice_3 = third;
    return item;
}

/// A world whose data folder is a fresh temporary directory.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Singletons from the test before must be gone before this world makes its own.
        test_support::reset_game_singletons();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders; anything left under the same name is removed before the world opens the
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("progress_test_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir_);
        world_ = std::make_unique<World>(World::Options{.seed = 1, .data_dir = dir_.string(), .echo_log = false});
    }
    void TearDown() override {
        // The world goes before its folder, so nothing it owns can write there after the removal.
        // It also goes before catalogue_, which its accessors were given.
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// The accessor as a scene sets it up; it has not started yet.
    System_ArchiveData_StoreData& make_accessor(int initial_coins = 0) {
        // Inside the scope the component is added without being started, so both fields are in
        // place before start_pending or the first getter makes a new game from them. A test that
        // wants shop items must fill catalogue_ before that.
        World::ConstructionScope scope(*world_);
        auto& accessor = world_->create_object("archive").add_component<System_ArchiveData_StoreData>();
        accessor.initialCoins = initial_coins;
        accessor.data_StoreData = catalogue_;
        return accessor;
    }

    engine::DataFolder& folder() { return world_->data(); }
    // The fallback text tells a missing file from an empty one, which would read as "".
    std::string file(std::string_view name) { return folder().read(name).value_or("<missing>"); }
    // Writes straight to the folder, behind the accessor's back, so a test can set up a state that
    // the setters would not produce.
    void write_save(const ArchiveData_StoreData& record) { ASSERT_TRUE(folder().write(kSave, engine::to_json_text(record))); }

    std::vector<std::string> lines_at(Log::Level level) {
        std::vector<std::string> texts;
        for (const Log::Line& line : world_->log().lines())
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }

    std::filesystem::path dir_;
    // Held by pointer so that TearDown can end it early and a test can put a new world in its
    // place.
    std::unique_ptr<World> world_;
    SOData_StoreData catalogue_;
};

TEST_F(ProgressTest, FirstRunSavesANewGameWithTheCatalogueItems) {
    catalogue_.shopItems = {store_item(Equipment_Name::辣椒, false, 0, 300)};
    System_ArchiveData_StoreData& accessor = make_accessor(250);
    // Building the accessor touches no file; the save appears only when the component starts.
    EXPECT_FALSE(folder().exists(kSave));
    world_->start_pending();
    EXPECT_TRUE(folder().exists(kSave));

    EXPECT_EQ(accessor.get_day(), 1);
    EXPECT_EQ(accessor.get_game_time(), 90);
    EXPECT_EQ(accessor.Get_bgm_volum(), 1.0f);
    EXPECT_EQ(accessor.Get_Vxf_volum(), 1.0f);
    EXPECT_TRUE(accessor.get_newgame());
    EXPECT_FALSE(accessor.get_sanlian());
    EXPECT_EQ(accessor.get_zombie_clock(), 30);
    EXPECT_FALSE(accessor.get_had_zombie_king());
    EXPECT_EQ(accessor.GetData_currentCoins(), 250);
    ASSERT_EQ(accessor.get_item_list().size(), 1u);
    EXPECT_EQ(accessor.GetData_StroeItemData(Equipment_Name::辣椒)->unLockPrice, 300);
    // An item that is not in the list gives an empty result, not a default item.
    EXPECT_FALSE(accessor.GetData_StroeItemData(Equipment_Name::烤盘));
    EXPECT_TRUE(lines_at(Log::Level::Warning).empty());  // a missing save is simply a new game
}

TEST_F(ProgressTest, NewGameWithoutCatalogueIsWrittenInTheSaveFormat) {
    System_ArchiveData_StoreData& accessor = make_accessor();
    // With no catalogue the new game gets an empty shop list. The literal below pins the key order
    // and the number format too, such as 1.0 for a whole float, so renaming or reordering a field
    // of the record breaks this test.
    accessor.data_StoreData = nullptr;
    accessor.LoadData();
    EXPECT_EQ(file(kSave), R"({"shopItems":[],"currentCoins":0,"cur_day":1,"game_time":90,"bgm_volum":1.0,"Vxf_volum":1.0,)"
                           R"("isnewgame":true,"complite_sanlian":false,"zombie_king_clock":30,"had_zombie_king":false})");
}

TEST_F(ProgressTest, BigStartFlagOfTheAdBridgeGivesAMillionCoins) {
    struct Case {
        bool bridge;
        bool flag;
        int coins;
    };
    // The flag replaces the initial coins and does not add to them: 40 becomes 1000000, not
    // 1000040. A bridge without the flag changes nothing.
    for (Case c : {Case{false, false, 40}, Case{true, false, 40}, Case{true, true, 1000000}}) {
        SCOPED_TRACE(testing::Message() << "bridge " << c.bridge << ", flag " << c.flag);
        // Each case needs a new game, because the initial coins count only when no save exists. So
        // the folder, both singletons and the world are renewed every time.
        std::filesystem::remove_all(dir_);
        System_ArchiveData_StoreData::reset_for_tests();
        QvAd::reset_for_tests();
        world_ = std::make_unique<World>(World::Options{.seed = 1, .data_dir = dir_.string(), .echo_log = false});
        if (c.bridge) {
            World::ConstructionScope scope(*world_);
            world_->create_object("ad").add_component<QvAd>().isBigMeone = c.flag;
        }
        // No start_pending is needed: the first getter finds no save and makes the new game
        // itself.
        EXPECT_EQ(make_accessor(40).GetData_currentCoins(), c.coins);
    }
}

// A missing key is no fault: it takes the record's default, and the day and its length the lowest
// the game allows (day 1, the first day's 90 s), without a word.
TEST_F(ProgressTest, EmptyObjectReadsAsAFirstDayWithNothingAndIsKept) {
    ASSERT_TRUE(folder().write(kSave, "{}"));
    // The 500 must not show up below: the file exists, so its missing balance reads as 0 and not
    // as a new game's coins.
    System_ArchiveData_StoreData& accessor = make_accessor(500);
    ArchiveData_StoreData data = accessor.LoadData();
    EXPECT_TRUE(data.shopItems.empty());
    EXPECT_EQ(data.currentCoins, 0);
    EXPECT_EQ(data.cur_day, 1);
    EXPECT_EQ(data.game_time, 90);
    EXPECT_EQ(data.bgm_volum, 0.0f);
    EXPECT_FALSE(data.isnewgame);
    // Reading fills the gaps in memory only; the file keeps its text until something is changed.
    EXPECT_EQ(file(kSave), "{}");
    EXPECT_FALSE(folder().exists(kBadSave));
    EXPECT_TRUE(world_->log().lines().empty());
    EXPECT_FALSE(accessor.take_trouble());
}

// Each unreadable save keeps its own copy, so a second one cannot bury the first; the number of
// copies is bounded, the newest taking the last place once all are used.
TEST_F(ProgressTest, EachUnreadableSaveIsKeptAsideUnderItsOwnNameWithOneWarning) {
    struct Case {
        std::string broken;
        std::string why;
        std::string kept_as;
    };
    const std::string bad(kBadSave);
    // The byte in each message is where reading stopped. The first text is 21 bytes long, so the
    // missing bracket is noticed at byte 21, just past its end; in the fifth the document closes
    // after 7 bytes and the extra bracket sits at byte 7. There are six broken saves for five
    // places, so the last two share ".5".
    const Case cases[] = {
        {"{\"currentCoins\":12345", "expected ',' or '}' at byte 21", bad},
        {"[1,2,3]", "the root is not an object", bad + ".2"},
        {"", "empty text at byte 0", bad + ".3"},
        {"nul", "invalid value at byte 0", bad + ".4"},
        {"{\"a\":1}}", "text after the document at byte 7", bad + ".5"},
        {"\xFF{}", "invalid value at byte 0", bad + ".5"},
    };
    // The folder is kept from round to round, since the copies already there decide the next free
    // name. The log is cleared each time so that exactly one warning can be expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        world_->log().clear();
        ASSERT_TRUE(folder().write(kSave, c.broken));
        System_ArchiveData_StoreData& accessor = make_accessor(10);

        // The unreadable text gives way to a new game, with the first day and the initial coins.
        EXPECT_EQ(accessor.get_day(), 1);
        EXPECT_EQ(accessor.GetData_currentCoins(), 10);
        EXPECT_EQ(file(c.kept_as), c.broken);
        EXPECT_EQ(lines_at(Log::Level::Warning),
                  std::vector<std::string>{"ArchiveData_StoreData.json is not a readable save (" + c.why + "); kept as " +
                                           c.kept_as + " and starting a new game"});
        std::optional<System_ArchiveData_StoreData::Save_Trouble> told = accessor.take_trouble();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->kind, System_ArchiveData_StoreData::Save_Trouble::Kind::Unreadable);
        EXPECT_EQ(told->kept_as, c.kept_as);
        EXPECT_FALSE(accessor.take_trouble());  // told once
        // The next round builds its own accessor, so this one is destroyed first and the world
        // stepped once with no time passing.
        world_->destroy(accessor.game_object());
        world_->step(0);
    }
    EXPECT_EQ(file(bad), cases[0].broken);  // the first copy outlives all the later ones
}

TEST_F(ProgressTest, SetDayLengthensTheDayAndLowersTheBossClock) {
    System_ArchiveData_StoreData& accessor = make_accessor();
    accessor.set_day(2);
    EXPECT_EQ(accessor.get_day(), 2);
    // next_day gives the day just stored, not the one after it.
    EXPECT_EQ(accessor.next_day(), 2);
    EXPECT_EQ(accessor.get_game_time(), 120);
    EXPECT_EQ(accessor.get_zombie_clock(), 29);
    // The day number from set_game_time comes first, then the day change itself.
    const auto& lines = world_->log().lines();
    // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a huge
    // number.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "2");
    EXPECT_EQ(lines.back().text, "set+2");

    // The effects are steps from the stored values and are not worked out from the day number.
    // Setting day 2 again therefore adds another 30 s (120 to 150) and takes one more off the
    // clock (29 to 28).
    accessor.set_day(2);
    EXPECT_EQ(accessor.get_game_time(), 150);
    EXPECT_EQ(accessor.get_zombie_clock(), 28);
}

// Checks both sides of each change in the increment (10 and 11, 30 and 31, 50 and 51), then the
// sums that result when the days are played in order.
TEST_F(ProgressTest, DayLengthGrowsByTheIncrementOfEachDay) {
    System_ArchiveData_StoreData& accessor = make_accessor();
    struct Case {
        int day;
        int increment;
    };
    for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 0}, Case{2, 30}, Case{3, 0}, Case{4, 4}, Case{10, 4}, Case{11, 3},
                   Case{30, 3}, Case{31, 2}, Case{50, 2}, Case{51, 1}, Case{5000, 1}})
        EXPECT_EQ(accessor.set_game_time(c.day), c.increment) << "day " << c.day;

    // A record advanced one day at a time.
    const std::map<int, int> expected{{3, 120}, {10, 148}, {30, 208}, {50, 248}, {51, 249}};
    // No day may be skipped, because each call adds only the increment of its own day to the
    // stored length.
    for (int day = 2; day <= 51; ++day) {
        accessor.set_day(day);
        if (auto it = expected.find(day); it != expected.end()) {
            EXPECT_EQ(accessor.get_game_time(), it->second) << "day " << day;
        }
    }
}

TEST_F(ProgressTest, BossClockStaysWithinZeroAndNinetyNine) {
    System_ArchiveData_StoreData& accessor = make_accessor();
    // Takes the new game's 30 to exactly 0, so the day change that follows would reach -1 without
    // the lower bound.
    accessor.add_zombieking_clock(-30);
    EXPECT_EQ(accessor.get_zombie_clock(), 0);
    accessor.set_day(2);
    EXPECT_EQ(accessor.get_zombie_clock(), 0);

    accessor.add_zombieking_clock(104);
    EXPECT_EQ(accessor.get_zombie_clock(), 104);  // adding has no bounds
    // The bounds belong to the day change: 104 - 1 is 103, which is cut to 99.
    accessor.set_day(3);
    EXPECT_EQ(accessor.get_zombie_clock(), 99);
}

TEST_F(ProgressTest, CoinSumsNeverWrapAround) {
    System_ArchiveData_StoreData& accessor = make_accessor();
    struct Case {
        int balance;
        bool increase;
        int amount;
        int expected;
    };
    // The sums that would leave the int range are cut at its end: INT_MAX - 10 + 100 gives
    // INT_MAX. A negative amount turns the operation round, so taking -100 away adds 100, and
    // adding -150 to 100 stops at 0.
    const Case cases[] = {
        {100, true, 40, 140},
        {100, true, -150, 0},  // a loss takes the balance to 0 at most, never below
        {INT_MAX - 10, true, 100, INT_MAX},
        {-20, true, 5, 5},  // a negative balance is never stored: it was 0
        {30, false, 50, 0},
        {INT_MAX - 1, false, -100, INT_MAX},
        {-20, false, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        // Sets the starting balance through the accessor, which already turns a negative one into
        // 0; so -20 + 5 gives 5 and not -15.
        accessor.SaveCoinCount(c.balance);
        if (c.increase)
            accessor.SetData_IncreaseCurrentCoin(c.amount);
        else
            accessor.SetData_DecreaseCurrentCoin(c.amount);
        EXPECT_EQ(accessor.GetData_currentCoins(), c.expected) << c.balance << (c.increase ? " + " : " - ") << c.amount;
    }
}

TEST_F(ProgressTest, PurchaseFollowsOwnershipLevelAndPrices) {
    System_ArchiveData_StoreData& accessor = make_accessor();
    struct Case {
        const char* what;
        StroeItemData item;
        int balance;
        bool bought;
        int balance_after;
        int level_after;
    };
    auto item = [](bool owned, int level, int unlock, int second, int third) {
        return store_item(Equipment_Name::烤盘, owned, level, unlock, second, third);
    };
    // The columns are the item, the balance before, whether the purchase succeeds, then the
    // balance and level after. The item's numbers are its level, unlock price, first step and
    // second step: with level 0, owned, prices 100 and 200 and a balance of 250, the first step
    // costs 200 and leaves 50.
    const Case cases[] = {
        {"unlock, one coin short", item(false, 0, 100, 0, 0), 99, false, 99, 0},
        {"unlock", item(false, 0, 100, 0, 0), 100, true, 0, 1},
        // The save is mended as it is read: a level says the item is owned, and it climbs on.
        {"not owned above level 0", item(false, 1, 100, 0, 0), 1000, true, 1000, 2},
        {"owned, first step", item(true, 0, 100, 200, 0), 250, true, 50, 1},
        {"owned, first step short", item(true, 0, 100, 200, 0), 199, false, 199, 0},
        {"second step, own price", item(true, 1, 0, 200, 300), 300, true, 0, 2},
        {"second step short", item(true, 1, 0, 200, 300), 299, false, 299, 1},
        {"second step without price: needs the first's, charges nothing", item(true, 1, 0, 500, 0), 500, true, 500, 2},
        {"second step without price, short", item(true, 1, 0, 500, 0), 499, false, 499, 1},
        {"top level", item(true, 2, 0, 200, 300), 5000, false, 5000, 2},
        // A price below 0 takes the catalogue's (this one has none: nothing is charged).
        {"negative price", item(false, 0, -100, 0, 0), 500, true, 500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveData_StoreData record;
        // Another item stands first, so a purchase that went by position and not by name would
        // change the wrong one.
        record.shopItems = {store_item(Equipment_Name::Bromm, true, 0, 0), c.item};
        record.currentCoins = c.balance;
        // The day and its length get the lowest values a read allows, so reading has nothing to
        // raise in them.
        record.cur_day = 1;
        record.game_time = 90;
        // The accessor made before the loop sees this record at its next call, because nothing is
        // pending and it reads the file again.
        write_save(record);
        const std::string before = file(kSave);

        EXPECT_EQ(accessor.PurchaseShopItem(Equipment_Name::烤盘), c.bought);
        EXPECT_EQ(accessor.GetData_currentCoins(), c.balance_after);
        EXPECT_EQ(accessor.GetData_StroeItemData(Equipment_Name::烤盘)->itemLevel, c.level_after);
        if (c.bought) {
            EXPECT_TRUE(accessor.GetData_StroeItemData(Equipment_Name::烤盘)->isPurchased);
        } else {
            EXPECT_EQ(file(kSave), before);  // a refusal saves nothing
        }
    }
    EXPECT_FALSE(accessor.PurchaseShopItem(Equipment_Name::饮料机));  // not in the list
}

TEST_F(ProgressTest, EverySetterChangesItsFieldAndKeepsTheRest) {
    System_ArchiveData_StoreData& accessor = make_accessor(70);
    accessor.set_bgm_volum(0.8f);
    accessor.set_Vxf_volum(0.25f);
    accessor.set_isnewgame(false);
    accessor.set_sanlian(true);
    accessor.SaveCoinCount(12);
    ArchiveData_StoreData data = accessor.LoadData();
    EXPECT_EQ(data.bgm_volum, 0.8f);
    EXPECT_EQ(data.Vxf_volum, 0.25f);
    EXPECT_FALSE(data.isnewgame);
    EXPECT_TRUE(data.complite_sanlian);
    EXPECT_EQ(data.currentCoins, 12);
    EXPECT_EQ(data.cur_day, 1);
    // The value must be written in its short form. The float nearest to 0.8, printed with the
    // digits of a double, would be 0.800000011920929.
    EXPECT_NE(file(kSave).find(R"("bgm_volum":0.8,"Vxf_volum":0.25,)"), std::string::npos);
}

TEST_F(ProgressTest, ClearDataStartsANewGameAtTheNextRead) {
    System_ArchiveData_StoreData& accessor = make_accessor(5);
    accessor.SaveCoinCount(987654);
    // Moves the day and its length away from the first day's, so a clear that only reset the
    // balance would be noticed.
    accessor.set_day(9);
    accessor.clear_data();
    EXPECT_FALSE(folder().exists(kSave));
    // This read finds no file and makes the new game, which also puts a save back on the disk.
    EXPECT_EQ(accessor.GetData_currentCoins(), 5);
    EXPECT_EQ(accessor.get_day(), 1);
    EXPECT_TRUE(folder().exists(kSave));
}

// A write that fails keeps the change in memory: reads see it, the player is told once, the log
// has one error line, and the first write that works again takes everything.
TEST_F(ProgressTest, AFailedWriteKeepsTheChangePendingUntilAWriteWorks) {
    System_ArchiveData_StoreData& accessor = make_accessor(100);
    // The first read writes the new game while writing still works, so there is a good file for
    // the failed writes to leave untouched.
    accessor.LoadData();
    const std::string before = file(kSave);
    int writes = 0;
    // The hook runs once for each attempted write, which makes it a counter as well as the fault.
    // Returning false gives up the write after the temporary file is made.
    folder().set_before_replace([&](std::string_view) {
        ++writes;
        return false;  // the disk fails just before the new file would replace the old one
    });
    accessor.SetData_IncreaseCurrentCoin(50);
    accessor.set_day(2);
    EXPECT_FALSE(accessor.PurchaseShopItem(Equipment_Name::圆饼));  // refused: nothing to write
    // One attempt for the coins and one for the day; the refused purchase adds none.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(file(kSave), before);
    // A write that fails takes its temporary file away with it.
    EXPECT_FALSE(folder().exists(std::string(kSave) + ".tmp"));
    EXPECT_TRUE(accessor.has_unsaved_progress());
    EXPECT_EQ(accessor.GetData_currentCoins(), 150);
    EXPECT_EQ(accessor.get_day(), 2);
    EXPECT_EQ(lines_at(Log::Level::Error).size(), 1u);
    std::optional<System_ArchiveData_StoreData::Save_Trouble> told = accessor.take_trouble();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->kind, System_ArchiveData_StoreData::Save_Trouble::Kind::Unsaved);
    EXPECT_FALSE(accessor.take_trouble());
    // The explicit retry still meets the failing hook, so the change stays pending.
    EXPECT_FALSE(accessor.retry_pending_save());
    EXPECT_EQ(lines_at(Log::Level::Error).size(), 1u);  // retries say nothing new

    // Without a hook the writes go through again.
    folder().set_before_replace(nullptr);
    accessor.SetData_IncreaseCurrentCoin(1);
    EXPECT_FALSE(accessor.has_unsaved_progress());
    // Parsed from the file itself, since the getters would also answer from memory. The balance is
    // 100 + 50 + 1, so the change made during the failure arrived with the later one.
    std::optional<ArchiveData_StoreData> stored = engine::from_json_text<ArchiveData_StoreData>(file(kSave));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->currentCoins, 151);
    EXPECT_EQ(stored->cur_day, 2);
    EXPECT_EQ(stored->game_time, 120);
    EXPECT_FALSE(accessor.take_trouble());
}

// Clearing while a change is pending must not bring the pending progress back.
TEST_F(ProgressTest, ClearingDropsAPendingChange) {
    System_ArchiveData_StoreData& accessor = make_accessor(5);
    accessor.LoadData();
    folder().set_before_replace([](std::string_view) { return false; });
    // Leaves 4000 in memory only, while the file still holds the new game's 5.
    accessor.SaveCoinCount(4000);
    ASSERT_TRUE(accessor.has_unsaved_progress());
    folder().set_before_replace(nullptr);
    accessor.clear_data();
    // The answer 5 comes from a new game; a pending record that survived the clear would give
    // 4000.
    EXPECT_EQ(accessor.GetData_currentCoins(), 5);
    EXPECT_FALSE(accessor.has_unsaved_progress());
}

// The day end changes the day, the boss clock and the balance in one write: a kill can never keep
// the day and lose the takings.
TEST_F(ProgressTest, CloseDayIsOneWriteOfTheDayTheClockAndTheTakings) {
    System_ArchiveData_StoreData& accessor = make_accessor(100);
    accessor.LoadData();
    int writes = 0;
    // Returning true lets the write go on, so this hook only counts.
    folder().set_before_replace([&](std::string_view) {
        ++writes;
        return true;
    });
    // The arguments are the new day, what is added to the boss clock, and the day's takings.
    accessor.close_day(2, 5, 77);
    EXPECT_EQ(writes, 1);
    ArchiveData_StoreData data = accessor.LoadData();
    EXPECT_EQ(data.cur_day, 2);
    EXPECT_EQ(data.game_time, 120);
    EXPECT_EQ(data.zombie_king_clock, 34);  // 30 - 1 + 5
    EXPECT_EQ(data.currentCoins, 177);
}

// ---- saves that cannot be written ----

/// A small tmpfs at `dir`, mounted in a mount namespace of this process alone (so nothing of it
/// outlives the test, whatever happens); false where the process may not mount.
bool mount_private_tmpfs(const std::filesystem::path& dir, const std::string& options) {
    // Done once per process, as the result is static and the new namespace lasts as long as the
    // process. Making "/" private, with everything below it, stops later mounts from spreading
    // back to the system's own namespace. Without the needed rights the first call fails and each
    // later request returns false.
    static const bool unshared = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!unshared) return false;
    std::filesystem::create_directories(dir);
    return ::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

/// One way a save cannot be written: where the data folder is, and how the obstacle goes away
/// (nothing when it cannot: then there is no folder at all).
struct Obstacle {
    // More than a label: the unwritable folder test compares this text to decide which obstacle to
    // set up, so a changed wording must be changed there too.
    std::string what;
    std::string data_dir;
    std::function<void()> clear;
};

/// Plays changes against the obstacle: nothing is lost, the player hears of it once, the log has
/// one error line; once the obstacle is gone the next change writes everything.
void expect_progress_kept(const Obstacle& o, const SOData_StoreData& catalogue) {
    SCOPED_TRACE(o.what);
    test_support::reset_game_singletons();
    World world(World::Options{.seed = 1, .data_dir = o.data_dir, .echo_log = false});
    System_ArchiveData_StoreData* accessor = nullptr;
    {
        World::ConstructionScope scope(world);
        accessor = &world.create_object("archive").add_component<System_ArchiveData_StoreData>();
        accessor->initialCoins = 100;
        // The Ref is made from a non-const object, while the catalogue comes in as const.
        accessor->data_StoreData = engine::Ref<SOData_StoreData>(const_cast<SOData_StoreData&>(catalogue));
    }
    // The new game is made here and already fails to be written, so its write is among the
    // failures that share the single error line.
    world.start_pending();
    accessor->SetData_IncreaseCurrentCoin(50);
    accessor->close_day(2, 0, 30);
    accessor->set_bgm_volum(0.5f);
    EXPECT_TRUE(accessor->has_unsaved_progress());
    // 100 + 50 + 30 of takings, answered from memory because no file holds it.
    EXPECT_EQ(accessor->GetData_currentCoins(), 180);
    EXPECT_EQ(accessor->get_day(), 2);
    EXPECT_EQ(accessor->get_game_time(), 120);
    int errors = 0;
    for (const Log::Line& line : world.log().lines()) errors += line.level == Log::Level::Error;
    EXPECT_EQ(errors, 1);
    std::optional<System_ArchiveData_StoreData::Save_Trouble> told = accessor->take_trouble();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->kind, System_ArchiveData_StoreData::Save_Trouble::Kind::Unsaved);
    EXPECT_FALSE(accessor->take_trouble());
    // An obstacle that cannot go away ends here, with the progress kept in memory only.
    if (!o.clear) return;

    o.clear();
    // A single small change must carry the rest along: 180 + 1 coins, day 2 and the volume all
    // reach the file in this write.
    accessor->SetData_IncreaseCurrentCoin(1);
    EXPECT_FALSE(accessor->has_unsaved_progress());
    std::optional<ArchiveData_StoreData> stored =
        engine::from_json_text<ArchiveData_StoreData>(world.data().read(kSave).value_or(""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->currentCoins, 181);
    EXPECT_EQ(stored->cur_day, 2);
    EXPECT_EQ(stored->bgm_volum, 0.5f);
}

TEST_F(ProgressTest, AnUnwritableFolderKeepsTheProgressUntilItCanBeWritten) {
    namespace fs = std::filesystem;
    // SetUp removed the folder, and the obstacles below are built inside it.
    fs::create_directories(dir_);
    const fs::path plain = dir_ / "plain";
    auto make_plain = [&] { std::ofstream(plain) << "x"; };
    std::vector<Obstacle> obstacles;
    obstacles.push_back({"the data folder is a file", plain.string(), [&] { fs::remove(plain); }});
    // Here the plain file stands one level higher, so the data folder itself can't be created
    // beneath it.
    obstacles.push_back({"a file in the data folder's path", (plain / "data").string(), [&] { fs::remove(plain); }});
    obstacles.push_back({"no data folder could be found", "", nullptr});
    // The folder is writable, but a file can't replace a directory of the same name; removing that
    // directory is enough to clear the way.
    obstacles.push_back(
        {"a folder in the save's place", (dir_ / "taken").string(), [&] { fs::remove_all(dir_ / "taken" / kSave); }});
    // Root writes into a folder whatever its mode; the tmpfs test below covers read-only for root.
    if (::geteuid() != 0)
        obstacles.push_back({"a folder the player may not write", (dir_ / "locked").string(),
                             [&] { fs::permissions(dir_ / "locked", fs::perms::owner_all); }});

    for (Obstacle& o : obstacles) {
        fs::remove_all(plain);  // the case before may have made a data folder of it
        // Each obstacle is set up just before its own run, as several share dir_ and clearing one
        // changes what is there.
        if (o.what == "a file in the data folder's path" || o.what == "the data folder is a file") make_plain();
        if (o.what == "a folder in the save's place") fs::create_directories(dir_ / "taken" / kSave);
        if (o.what == "a folder the player may not write") {
            fs::create_directories(dir_ / "locked");
            // Read and enter, but not write: the folder can still be searched, while creating a
            // file in it is refused.
            fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        }
        expect_progress_kept(o, catalogue_);
    }
}

// A read-only disk, a full one and one out of inodes, on a small tmpfs of the test's own.
TEST_F(ProgressTest, AReadOnlyOrFullDiskKeepsTheProgressUntilSpaceReturns) {
    namespace fs = std::filesystem;
    catalogue_.shopItems = {store_item(Equipment_Name::Bromm, true, 0, 0), store_item(Equipment_Name::圆饼, true, 0, 200)};
    const fs::path mounted = dir_ / "mnt";
    if (!mount_private_tmpfs(mounted / "ro", "size=64k") || !mount_private_tmpfs(mounted / "full", "size=64k") ||
        !mount_private_tmpfs(mounted / "inodes", "size=1m,nr_inodes=16"))
        GTEST_SKIP() << "this process may not mount a tmpfs (needs root and a mount namespace)";

    // A remount changes the flags of the mount already at this path, so source and type are left
    // null. The tmpfs was mounted writable and becomes read-only only now.
    ASSERT_EQ(::mount(nullptr, (mounted / "ro").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    expect_progress_kept({"a read-only disk", (mounted / "ro").string(),
                          [&] { ASSERT_EQ(::mount(nullptr, (mounted / "ro").c_str(), nullptr, MS_REMOUNT, nullptr), 0); }},
                         catalogue_);

    // Filled to the last block: not even a small save fits.
    {
        // Takes the space in whole blocks until a write fails, which ends the loop.
        std::ofstream filler(mounted / "full" / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    {
        // Fills what the blocks left over. Flushing after each byte makes the failure show at once
        // and not stay hidden in the stream's buffer.
        std::ofstream last(mounted / "full" / "crumbs", std::ios::binary);
        while (last.put('x')) last.flush();
    }
    // Removing the filler frees enough room for a save, so the crumbs may stay.
    expect_progress_kept({"a full disk", (mounted / "full").string(), [&] { fs::remove(mounted / "full" / "filler"); }},
                         catalogue_);

    // Every inode taken: there is room, but no new file can be made.
    int files = 0;
    while (std::ofstream(mounted / "inodes" / ("f" + std::to_string(files))) && files < 1000) ++files;
    // The count stops at the first file that could not be created, so f0 up to files - 1 are the
    // ones to remove. The limit of 1000 ends the loop should the inodes not run out.
    expect_progress_kept({"no inodes left", (mounted / "inodes").string(),
                          [&] {
                              for (int i = 0; i < files; ++i) fs::remove(mounted / "inodes" / ("f" + std::to_string(i)));
                          }},
                         catalogue_);

    // An unreadable save on a read-only disk cannot be kept aside: the new game waits in memory
    // and nothing overwrites the old file until it has been kept.
    ASSERT_TRUE(engine::DataFolder((mounted / "ro").string()).write(kSave, "{\"currentCoins\":12345"));
    // The first case left this disk writable, which let the broken save be written above; now it
    // is closed again.
    ASSERT_EQ(::mount(nullptr, (mounted / "ro").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    {
        test_support::reset_game_singletons();
        World world(World::Options{.seed = 1, .data_dir = (mounted / "ro").string(), .echo_log = false});
        System_ArchiveData_StoreData* accessor = nullptr;
        {
            World::ConstructionScope scope(world);
            accessor = &world.create_object("archive").add_component<System_ArchiveData_StoreData>();
            accessor->initialCoins = 100;
        }
        world.start_pending();
        accessor->SetData_IncreaseCurrentCoin(5);
        // 100 + 5, held in memory because the new game could not be written.
        EXPECT_EQ(accessor->GetData_currentCoins(), 105);
        std::optional<System_ArchiveData_StoreData::Save_Trouble> told = accessor->take_trouble();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->kind, System_ArchiveData_StoreData::Save_Trouble::Kind::Unreadable);
        // An empty name says that no copy could be made. The player is told of the unreadable
        // save, not merely of an unsaved change.
        EXPECT_EQ(told->kept_as, "");
        ASSERT_EQ(::mount(nullptr, (mounted / "ro").c_str(), nullptr, MS_REMOUNT, nullptr), 0);
        // Making the disk writable changes nothing by itself; the old text stays until the next
        // save.
        EXPECT_EQ(world.data().read(kSave), "{\"currentCoins\":12345");
        // This change first sets the old text aside under its own name and then writes the new
        // game, 105 + 1 coins. The other order would lose the old save.
        accessor->SetData_IncreaseCurrentCoin(1);
        EXPECT_FALSE(accessor->has_unsaved_progress());
        EXPECT_EQ(world.data().read(kBadSave), "{\"currentCoins\":12345");
        EXPECT_NE(world.data().read(kSave).value_or("").find("\"currentCoins\":106,"), std::string::npos);
    }

    // A directory with a file system mounted on it can't be removed, so the mounts must go before
    // TearDown deletes the folder.
    for (const char* m : {"ro", "full", "inodes"}) ::umount((mounted / m).c_str());
}

TEST_F(ProgressTest, MarkerFileIsCreatedOnceAndAnnounced) {
    // Counts how often the event is raised.
    struct Ear {
        int heard = 0;
        void hear() { ++heard; }
    } ear;
    bus().AddEvent(event_names::update_Value_text, Listener<>(&ear, &Ear::hear));
    // Stands for a new launch of the game: the singleton is forgotten, while the world and its
    // folder, with the marker in it, stay.
    auto start_manager = [&] {
        ArchiveData_manager::reset_for_tests();
        World::ConstructionScope scope(*world_);
        world_->create_object("marker").add_component<ArchiveData_manager>();
    };

    start_manager();
    world_->start_pending();
    EXPECT_EQ(file("AchiveData"), "{}");
    EXPECT_EQ(ear.heard, 1);
    const auto& lines = world_->log().lines();
    // Both messages must be there before the last two lines are read by index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "生成新存档");
    EXPECT_EQ(lines.back().text, "成功读取存档");

    // Without this the creation message of the first start would still be found below.
    world_->log().clear();
    start_manager();
    world_->start_pending();
    EXPECT_FALSE(world_->log().contains("生成新存档"));
    EXPECT_TRUE(world_->log().contains("成功读取存档"));
    // Reading an existing marker raises the event as well, so the second start adds one more.
    EXPECT_EQ(ear.heard, 2);
}

}  // namespace
