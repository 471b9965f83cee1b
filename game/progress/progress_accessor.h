// The one way to the player's progress: `System_ArchiveData_StoreData`, a component that lives
// for the whole run (the first scene that holds it keeps it across loads).
//
// It keeps nothing in memory. Every read loads and parses "ArchiveData_StoreData.json"; every
// change loads it, changes one thing and writes the whole record back, so the file is always the
// current state and a run that ends at any moment loses nothing. A missing file is a new game,
// built from the store catalogue and saved at once. A file that is there but cannot be read is
// kept aside as "ArchiveData_StoreData.json.bad" (one warning in the log) before the new game
// replaces it. Coin and clock sums saturate at the 32-bit range.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/progress/records.h"
#include "game/progress/store_catalogue.h"

class System_ArchiveData_StoreData : public PersistentSingleton<System_ArchiveData_StoreData> {
    ENGINE_COMPONENT(System_ArchiveData_StoreData, PersistentSingleton<System_ArchiveData_StoreData>)

    static constexpr std::string_view saveFileName_StoreData = "ArchiveData_StoreData.json";
    /// Where an unreadable save is kept; a later unreadable save replaces it.
    static constexpr std::string_view unreadableSaveFileName = "ArchiveData_StoreData.json.bad";

    /// Source of a new game's items; not owned. Without one a new game has no items.
    engine::Ref<SOData_StoreData> data_StoreData;
    /// A new game's balance, unless the ad bridge's `isBigMeone` is set.
    int initialCoins = 0;
    /// This run plays boss days; set by the menu's boss entry and never cleared during the run.
    bool is_zombieking = false;

    /// Loads once, so the file exists from the first scene on.
    void start() override;
    void fields(engine::Fields& f) override;

    /// The stored record, or a new game (saved before it is returned) when there is none.
    ArchiveData_StoreData LoadData();
    void SaveData(const ArchiveData_StoreData& data);
    /// Deletes the save; the next load starts a new game.
    void clear_data();
    /// Gives `data` the catalogue's items, in catalogue order.
    void InitializeData_StoreData(ArchiveData_StoreData& data);

    float Get_bgm_volum();
    float Get_Vxf_volum();
    void set_bgm_volum(float volum);
    void set_Vxf_volum(float volum);

    int GetData_currentCoins();
    void SaveCoinCount(int coinCount);
    /// Any sign; the balance saturates instead of overflowing.
    void SetData_IncreaseCurrentCoin(int amount);
    /// Never below 0.
    void SetData_DecreaseCurrentCoin(int amount);

    std::vector<StroeItemData> GetShopItems();
    std::vector<StroeItemData> get_item_list();
    std::vector<StroeItemData> get_shop_item();
    /// The first item for `itemName`, or nothing when the record has none.
    std::optional<StroeItemData> GetData_StroeItemData(Equipment_Name itemName);
    /// Buys the item or raises it one level; false (and nothing saved) when it is missing, at its
    /// top level, or the balance is too small.
    bool PurchaseShopItem(Equipment_Name itemName);

    /// Starts `day`: lengthens the day, lowers the boss clock (kept within 0..99).
    void set_day(int day);
    int get_day();
    int next_day();
    /// Seconds the day length grows when `day` begins; logs the day, changes nothing.
    int set_game_time(int day);
    /// Seconds in the next normal day.
    int get_game_time();

    void set_isnewgame(bool newgame);
    bool get_newgame();
    void set_sanlian(bool sanlian);
    bool get_sanlian();

    /// Days left before the boss can come.
    int get_zombie_clock();
    /// Adds `value` to the boss clock, unbounded (but saturating).
    void add_zombieking_clock(int value);
    bool get_had_zombie_king();
    /// Stores that the boss has been beaten.
    void set_had_zombie_king(bool had);

private:
    /// Loads, lets `edit` change the record, saves.
    template <class Edit>
    void change(Edit edit) {
        ArchiveData_StoreData data = LoadData();
        edit(data);
        SaveData(data);
    }
    ArchiveData_StoreData new_game();
    void keep_unreadable_save_aside();
};
