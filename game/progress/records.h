// The records kept in the data folder: the progress record with its store items, and the empty
// marker record.
//
// The key order of the JSON text is the order of the `fields` lists, so the lists follow the save
// format exactly. Every default is zero, false or empty: a file holding only `{}` reads as a
// record with no items, no coins and day 0, and is used as it stands.
#pragma once

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "game/core/enums.h"

/// One store item: which equipment it stands for, its prices, texts, ownership and level.
struct StroeItemData {
    int id = 0;
    /// The lookup key of every item operation; stored as the member's integer value.
    Equipment_Name name = Equipment_Name::Bromm;
    /// Coins to buy the item while it is not owned.
    int unLockPrice = 0;
    /// Coins to raise an owned item from level 0 to 1.
    int levelPrice_2 = 0;
    /// Coins to raise an owned item from level 1 to 2.
    int levelPrice_3 = 0;
    bool isPurchased = false;
    std::string describe_1;
    std::string describe_2;
    std::string describe_3;
    /// 0, 1 or 2.
    int itemLevel = 0;

    void fields(engine::Fields& f) {
        f("id", id)("name", name)("unLockPrice", unLockPrice)("levelPrice_2", levelPrice_2)("levelPrice_3", levelPrice_3)(
            "isPurchased", isPurchased)("describe_1", describe_1)("describe_2", describe_2)("describe_3", describe_3)("itemLevel",
                                                                                                                      itemLevel);
    }
};

/// Everything that outlives a run, as one file, "ArchiveData_StoreData.json".
struct ArchiveData_StoreData {
    std::vector<StroeItemData> shopItems;
    int currentCoins = 0;
    /// The day the next kitchen scene plays.
    int cur_day = 0;
    /// Seconds in the next normal day.
    int game_time = 0;
    /// Music volume, 0..1.
    float bgm_volum = 0.0f;
    /// Sound-effect volume, 0..1.
    float Vxf_volum = 0.0f;
    bool isnewgame = false;
    bool complite_sanlian = false;
    /// Days left before the boss can come.
    int zombie_king_clock = 0;
    bool had_zombie_king = false;

    void fields(engine::Fields& f) {
        f("shopItems", shopItems)("currentCoins", currentCoins)("cur_day", cur_day)("game_time", game_time)(
            "bgm_volum", bgm_volum)("Vxf_volum", Vxf_volum)("isnewgame", isnewgame)("complite_sanlian", complite_sanlian)(
            "zombie_king_clock", zombie_king_clock)("had_zombie_king", had_zombie_king);
    }
};

/// The marker kept as "AchiveData"; it has no fields, so its file is `{}`.
struct AchiveData {
    void fields(engine::Fields&) {}
};
