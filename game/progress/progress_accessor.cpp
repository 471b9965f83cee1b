#include "game/progress/progress_accessor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "engine/io/data_folder.h"
#include "game/platform/qv_ad.h"
#include "game/progress/archive_files.h"

namespace {

/// `value` within the range of a stored int, so that no sum of coins can wrap around.
int saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The balance a new game starts with when the ad bridge asks for a rich start.
constexpr int big_start_coins = 1000000;
/// A new game's first day lasts this many seconds.
constexpr int first_day_seconds = 90;
/// Days a new game waits before the boss can first come.
constexpr int first_boss_clock = 30;
/// The boss clock never counts below 0 or above this as the days go by.
constexpr int boss_clock_max = 99;

/// Seconds that beginning a day in [first_day, last_day] adds to the day length: a big step
/// after the first day, then smaller ones as the days grow long. Days 1 and 3 add nothing.
struct Day_Growth {
    int first_day;
    int last_day;
    int seconds;
};
constexpr Day_Growth day_growth[] = {
    {2, 2, 30}, {4, 10, 4}, {11, 30, 3}, {31, 50, 2}, {51, std::numeric_limits<int>::max(), 1},
};

// With no ad bridge in the loaded scenes the flag counts as not set.
bool big_start_granted() { return QvAd::ins && QvAd::ins->isBigMeone; }

}  // namespace

void System_ArchiveData_StoreData::start() { LoadData(); }

void System_ArchiveData_StoreData::fields(engine::Fields& f) {
    f("data_StoreData", data_StoreData)("initialCoins", initialCoins)("is_zombieking", is_zombieking);
}

ArchiveData_StoreData System_ArchiveData_StoreData::LoadData() {
    engine::DataFolder& folder = world().data();
    if (std::optional<ArchiveData_StoreData> data = System_Archive::Load<ArchiveData_StoreData>(folder, saveFileName_StoreData))
        return *data;
    if (System_Archive::SaveFileExists(folder, saveFileName_StoreData)) keep_unreadable_save_aside();
    ArchiveData_StoreData data = new_game();
    SaveData(data);
    return data;
}

// A broken save may still hold a player's progress that someone can mend by hand; overwriting it
// with a new game would lose it without a trace.
void System_ArchiveData_StoreData::keep_unreadable_save_aside() {
    const std::string name(saveFileName_StoreData);
    if (world().data().rename(saveFileName_StoreData, unreadableSaveFileName))
        world().log().warning(name + " is not a readable save; kept as " + std::string(unreadableSaveFileName) +
                              " and starting a new game");
    else
        world().log().warning(name + " is not a readable save and could not be kept aside; a new game replaces it");
}

ArchiveData_StoreData System_ArchiveData_StoreData::new_game() {
    ArchiveData_StoreData data;
    InitializeData_StoreData(data);
    data.currentCoins = big_start_granted() ? big_start_coins : initialCoins;
    data.bgm_volum = 1.0f;
    data.Vxf_volum = 1.0f;
    data.isnewgame = true;
    data.complite_sanlian = false;
    data.cur_day = 1;
    data.game_time = first_day_seconds;
    data.zombie_king_clock = first_boss_clock;
    return data;
}

void System_ArchiveData_StoreData::SaveData(const ArchiveData_StoreData& data) {
    System_Archive::Save(world().data(), saveFileName_StoreData, data);
}

void System_ArchiveData_StoreData::clear_data() { System_Archive::DeleteSaveFile(world().data(), saveFileName_StoreData); }

void System_ArchiveData_StoreData::InitializeData_StoreData(ArchiveData_StoreData& data) {
    data.shopItems = data_StoreData ? data_StoreData->shopItems : std::vector<StroeItemData>{};
}

float System_ArchiveData_StoreData::Get_bgm_volum() { return LoadData().bgm_volum; }
float System_ArchiveData_StoreData::Get_Vxf_volum() { return LoadData().Vxf_volum; }
void System_ArchiveData_StoreData::set_bgm_volum(float volum) {
    change([&](ArchiveData_StoreData& data) { data.bgm_volum = volum; });
}
void System_ArchiveData_StoreData::set_Vxf_volum(float volum) {
    change([&](ArchiveData_StoreData& data) { data.Vxf_volum = volum; });
}

int System_ArchiveData_StoreData::GetData_currentCoins() { return LoadData().currentCoins; }

void System_ArchiveData_StoreData::SaveCoinCount(int coinCount) {
    change([&](ArchiveData_StoreData& data) { data.currentCoins = coinCount; });
}

void System_ArchiveData_StoreData::SetData_IncreaseCurrentCoin(int amount) {
    change([&](ArchiveData_StoreData& data) { data.currentCoins = saturated(std::int64_t{data.currentCoins} + amount); });
}

void System_ArchiveData_StoreData::SetData_DecreaseCurrentCoin(int amount) {
    change([&](ArchiveData_StoreData& data) {
        data.currentCoins = saturated(std::max<std::int64_t>(std::int64_t{data.currentCoins} - amount, 0));
    });
}

std::vector<StroeItemData> System_ArchiveData_StoreData::GetShopItems() { return LoadData().shopItems; }
std::vector<StroeItemData> System_ArchiveData_StoreData::get_item_list() { return LoadData().shopItems; }
std::vector<StroeItemData> System_ArchiveData_StoreData::get_shop_item() { return LoadData().shopItems; }

std::optional<StroeItemData> System_ArchiveData_StoreData::GetData_StroeItemData(Equipment_Name itemName) {
    const ArchiveData_StoreData data = LoadData();
    for (const StroeItemData& item : data.shopItems)
        if (item.name == itemName) return item;
    return std::nullopt;
}

bool System_ArchiveData_StoreData::PurchaseShopItem(Equipment_Name itemName) {
    ArchiveData_StoreData data = LoadData();
    auto item = std::find_if(data.shopItems.begin(), data.shopItems.end(),
                             [&](const StroeItemData& candidate) { return candidate.name == itemName; });
    if (item == data.shopItems.end()) return false;

    int& balance = data.currentCoins;
    if (!item->isPurchased || item->itemLevel == 0) {
        if (!item->isPurchased && item->itemLevel != 0) return false;
        const int price = item->isPurchased ? item->levelPrice_2 : item->unLockPrice;
        if (balance < price) return false;
        balance = saturated(std::int64_t{balance} - price);
        item->isPurchased = true;
        item->itemLevel = 1;
    } else if (item->itemLevel == 1) {
        // The last step is checked against its own price when it has one, else against the
        // previous step's, but always charges its own: an item without a third price is raised
        // for free by a player who could afford the second.
        const int needed = item->levelPrice_3 > 0 ? item->levelPrice_3 : item->levelPrice_2;
        if (balance < needed) return false;
        balance = saturated(std::int64_t{balance} - item->levelPrice_3);
        item->itemLevel = 2;
    } else {
        return false;
    }
    SaveData(data);
    return true;
}

void System_ArchiveData_StoreData::set_day(int day) {
    change([&](ArchiveData_StoreData& data) {
        data.cur_day = day;
        data.game_time = saturated(std::int64_t{data.game_time} + set_game_time(day));
        world().log().debug("set+" + std::to_string(day));
        data.zombie_king_clock =
            static_cast<int>(std::clamp<std::int64_t>(std::int64_t{data.zombie_king_clock} - 1, 0, boss_clock_max));
    });
}

int System_ArchiveData_StoreData::get_day() { return LoadData().cur_day; }
int System_ArchiveData_StoreData::next_day() { return LoadData().cur_day; }

int System_ArchiveData_StoreData::set_game_time(int day) {
    world().log().debug(std::to_string(day));
    for (const Day_Growth& step : day_growth)
        if (day >= step.first_day && day <= step.last_day) return step.seconds;
    return 0;
}

int System_ArchiveData_StoreData::get_game_time() { return LoadData().game_time; }

void System_ArchiveData_StoreData::set_isnewgame(bool newgame) {
    change([&](ArchiveData_StoreData& data) { data.isnewgame = newgame; });
}
bool System_ArchiveData_StoreData::get_newgame() { return LoadData().isnewgame; }

void System_ArchiveData_StoreData::set_sanlian(bool sanlian) {
    change([&](ArchiveData_StoreData& data) { data.complite_sanlian = sanlian; });
}
bool System_ArchiveData_StoreData::get_sanlian() { return LoadData().complite_sanlian; }

int System_ArchiveData_StoreData::get_zombie_clock() { return LoadData().zombie_king_clock; }

void System_ArchiveData_StoreData::add_zombieking_clock(int value) {
    change([&](ArchiveData_StoreData& data) { data.zombie_king_clock = saturated(std::int64_t{data.zombie_king_clock} + value); });
}

bool System_ArchiveData_StoreData::get_had_zombie_king() { return LoadData().had_zombie_king; }

void System_ArchiveData_StoreData::set_had_zombie_king(bool had) {
    change([&](ArchiveData_StoreData& data) { data.had_zombie_king = had; });
}
