// The one way to the player's progress: `System_ArchiveData_StoreData`, a component that lives
// for the whole run (the first scene that holds it keeps it across loads).
//
// It keeps nothing in memory while saves work. Every read loads and parses
// "ArchiveData_StoreData.json"; every change loads it, changes one thing and writes the whole
// record back, so the file is always the current state and a run that ends at any moment loses
// nothing. A missing file is a new game, built from the store catalogue and saved at once.
//
// A save that cannot be written (read-only or full disk, no folder) is not dropped: the record
// stays pending in memory, every read returns it, every later save (and `retry_pending_save`)
// writes it again, and the first failure is one error line in the log and one notice for the
// player. Once a write succeeds the pending copy goes and the file is the truth again.
//
// A file that is there but cannot be read at all (not JSON, not an object, absurdly large) is
// kept aside under a numbered ".bad" name (one warning) before a new game replaces it. A file
// that reads but holds values the format does not allow keeps everything else: each such value
// takes its new-game value (an item's, from the catalogue entry of the same equipment), values
// beyond their range are clamped (volumes 0..1, levels 0..2, a balance of at least 0, a day at
// least as long as the first, day 1 at the earliest), a price below 0 or a description longer
// than any takes the catalogue's, an item above level 0 counts as bought, a second item for the
// same equipment merges into the first (owned if either is, at the higher level), items the
// catalogue has and the record lacks are added, and the file as it was is kept aside too (copied,
// when the save is a link, so that the link stays) before the mended record replaces it. Coin,
// day and clock sums saturate at the 32-bit range, and the balance never goes below 0.
//
// The file is read as it goes, without a tree of its text, and items fold in as they are read:
// a save just under the size limit takes little more memory than its text. One far larger than
// its record (spaces, keys the game does not know) is rewritten compact at the first read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/progress/records.h"
#include "game/progress/store_catalogue.h"
#include "game/progress/store_step.h"

class System_ArchiveData_StoreData : public PersistentSingleton<System_ArchiveData_StoreData> {
    ENGINE_COMPONENT(System_ArchiveData_StoreData, PersistentSingleton<System_ArchiveData_StoreData>)

    static constexpr std::string_view saveFileName_StoreData = "ArchiveData_StoreData.json";
    /// Where the first unreadable save is kept; later ones go to ".bad.2" and on, up to
    /// `kept_bad_saves` files, the last of which the newest one replaces.
    static constexpr std::string_view unreadableSaveFileName = "ArchiveData_StoreData.json.bad";
    static constexpr int kept_bad_saves = 5;
    /// A save this game writes is a few kilobytes; a file past this is no save of ours.
    static constexpr std::uint64_t max_save_bytes = 8u << 20;
    /// A linked save is kept aside as a copy, made in memory: one past this is left where it is
    /// (and nothing replaces it) rather than read whole.
    static constexpr std::uint64_t max_kept_copy_bytes = 64u << 20;
    /// A save past this size whose record is shorter is rewritten compact when it is read.
    static constexpr std::size_t compact_above_bytes = 64u << 10;

    /// What the player must hear about the save, once.
    struct Save_Trouble {
        enum class Kind {
            /// A change could not be written; it is kept and saved again later.
            Unsaved,
            /// The file could not be read; it is kept as `kept_as` and a new game began.
            Unreadable,
            /// Some values could not be used and took their defaults; the file as it was is
            /// kept as `kept_as` (empty when it could not be).
            Mended,
        };
        Kind kind = Kind::Unsaved;
        std::string kept_as;
    };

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
    /// Any sign; the balance saturates instead of overflowing, and never goes below 0.
    void SetData_IncreaseCurrentCoin(int amount);
    /// Never below 0.
    void SetData_DecreaseCurrentCoin(int amount);

    std::vector<StroeItemData> GetShopItems();
    std::vector<StroeItemData> get_item_list();
    std::vector<StroeItemData> get_shop_item();
    /// The first item for `itemName`, or nothing when the record has none.
    std::optional<StroeItemData> GetData_StroeItemData(Equipment_Name itemName);
    /// Takes the item's next step (store_step.h), its store entry full at `top_level`; false (and
    /// nothing saved) when it is missing, full, or the balance is below the step's price.
    bool PurchaseShopItem(Equipment_Name itemName, int top_level = top_item_level);

    /// Starts `day`: lengthens the day, lowers the boss clock (kept within 0..99).
    void set_day(int day);
    /// The whole day end as one write, so that a kill can never keep half of it: `set_day(day)`,
    /// then `boss_clock_add` on the boss clock, then the takings on the balance; a beaten boss is
    /// remembered with them.
    void close_day(int day, int boss_clock_add, int takings, bool boss_beaten = false);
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

    /// A change is waiting in memory for a save that works.
    bool has_unsaved_progress() const { return pending_.has_value(); }
    /// Writes the pending record now; true when nothing is pending any more.
    bool retry_pending_save();
    /// What the pending record holds that the file does not, and why it is not written, for a
    /// last word when the program ends with it unwritten: "day 6 and 758 coins could not be
    /// written in DIR (No space left on device); the save file there still holds day 5 and 524
    /// coins". Empty while nothing is pending.
    std::string unsaved_summary();
    /// The trouble the player has not been told of yet, once.
    std::optional<Save_Trouble> take_trouble();

private:
    /// Loads, lets `edit` change the record, saves.
    template <class Edit>
    void change(Edit edit) {
        ArchiveData_StoreData data = LoadData();
        edit(data);
        SaveData(data);
    }
    ArchiveData_StoreData new_game();
    /// `set_day`'s change to an already loaded record.
    void advance_day(ArchiveData_StoreData& data, int day);
    /// Renames the save (copies it, when it is a link) to the next free ".bad" name; that name,
    /// or empty when it could not.
    std::string keep_save_aside();
    /// The record `text` holds, made to fit the format (see the top of this file): `mended` says
    /// what had to change, for the warning, and `added` names the catalogue items put in, which
    /// earn none. Nothing when the text is no record, `why` then saying so.
    std::optional<ArchiveData_StoreData> read_save(std::string_view text, std::string& mended, std::string& added,
                                                   std::string& why);
    void tell(Save_Trouble trouble);

    /// The record no write has taken yet; while set, it is the progress.
    std::optional<ArchiveData_StoreData> pending_;
    std::optional<Save_Trouble> untold_;
    /// Where and why the last save failed: "in DIR (No space left on device)".
    std::string unsaved_because_;
    /// The save on the disk could not be used and could not be kept aside yet: no write may
    /// replace it before it is.
    bool unkept_save_ = false;
};
