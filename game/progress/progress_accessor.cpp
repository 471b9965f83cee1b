#include "game/progress/progress_accessor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/json.h"
#include "engine/io/record.h"
#include "engine/world/world.h"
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
/// An item's level is 0 (as bought or given), 1 or 2.
constexpr int max_item_level = 2;
/// The catalogue's descriptions are a line of a few dozen characters.
constexpr std::size_t max_description_bytes = 1024;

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

// A later scene's copy is on its way out (its object is destroyed at the end of the frame) and
// must not act: the pending record and the player's notice live in the instance that stays.
void System_ArchiveData_StoreData::start() {
    if (Instance() == this) LoadData();
}

void System_ArchiveData_StoreData::fields(engine::Fields& f) {
    // Read-only: shown to scenarios, never set through the declaration.
    bool unsaved_progress = has_unsaved_progress();
    f("data_StoreData", data_StoreData)("initialCoins", initialCoins)("is_zombieking", is_zombieking)("unsaved_progress",
                                                                                                      unsaved_progress);
}

ArchiveData_StoreData System_ArchiveData_StoreData::LoadData() {
    if (pending_) return *pending_;
    engine::DataFolder& folder = world().data();
    const std::string name(saveFileName_StoreData);
    std::optional<std::string> text = folder.read(saveFileName_StoreData, max_save_bytes);
    std::optional<ArchiveData_StoreData> read;
    std::string mended, added, why;
    if (text)
        read = read_save(*text, mended, added, why);
    else
        why = "it cannot be read or is larger than any save";

    if (read) {
        ArchiveData_StoreData& data = *read;
        if (mended.empty()) {
            if (!added.empty()) {
                // An older save, or one that lost its list: nothing of the player's goes, so no fuss.
                world().log().debug(name + " lacked the items " + added + "; they are added from the catalogue");
                SaveData(data);
            } else if (text->size() > compact_above_bytes) {
                // Every read parses the file: one far larger than its record needs (spaces, keys
                // the game does not know) is rewritten as the record once.
                const std::string compact = engine::to_json_text(data);
                if (compact.size() < text->size()) {
                    world().log().debug(name + " is " + std::to_string(text->size()) + " bytes where its record needs " +
                                        std::to_string(compact.size()) + "; it is rewritten compact");
                    SaveData(data);
                }
            }
            return data;
        }
        if (!added.empty()) mended += "; the items " + added + " were missing and are added from the catalogue";
        const std::string kept = keep_save_aside();
        unkept_save_ = kept.empty();
        world().log().warning(name + " holds values the game cannot use (" + mended + "); " +
                              (kept.empty() ? "the file could not be kept aside yet" : "the file as it was is kept as " + kept));
        tell({Save_Trouble::Kind::Mended, kept});
        SaveData(data);
        return data;
    }
    text.reset();

    // A missing file is a new game; one that is there but unreadable may still hold a player's
    // progress that someone can mend by hand, so it is kept rather than overwritten.
    if (System_Archive::SaveFileExists(folder, saveFileName_StoreData)) {
        const std::string kept = keep_save_aside();
        unkept_save_ = kept.empty();
        if (!kept.empty())
            world().log().warning(name + " is not a readable save (" + why + "); kept as " + kept + " and starting a new game");
        else
            world().log().warning(name + " is not a readable save (" + why +
                                  ") and could not be kept aside yet; starting a new game");
        tell({Save_Trouble::Kind::Unreadable, kept});
    }
    ArchiveData_StoreData data = new_game();
    SaveData(data);
    return data;
}

// The oldest copies are the likeliest to hold the progress worth mending, so they stay; only the
// last name is reused once every one is taken.
std::string System_ArchiveData_StoreData::keep_save_aside() {
    engine::DataFolder& folder = world().data();
    std::string chosen;
    for (int n = 1; n <= kept_bad_saves; ++n) {
        chosen = std::string(unreadableSaveFileName) + (n == 1 ? "" : "." + std::to_string(n));
        if (!folder.exists(chosen)) break;
    }
    // A save that is a link stays one: what it points to is copied aside and the mended record
    // is then written through the link, where a rename would leave a plain file in its place.
    const bool kept = folder.is_link(saveFileName_StoreData) ? folder.copy(saveFileName_StoreData, chosen, max_kept_copy_bytes)
                                                             : folder.rename(saveFileName_StoreData, chosen);
    return kept ? chosen : std::string();
}

namespace {

/// The mends of one read, for its one warning: the first few in full and the rest counted, so
/// that a save of a million bad items makes a line, not a million. A note is only made when it
/// is shown.
class Mend_Notes {
public:
    static constexpr std::size_t shown = 12;

    template <class Make>
    void add(Make make) {
        if (notes_.size() < shown)
            notes_.push_back(make());
        else
            ++more_;
    }
    bool empty() const { return notes_.empty(); }
    void clear() { notes_.clear(), more_ = 0; }
    /// Both, `first`'s notes before `then`'s: "a; b; and 3 more".
    static std::string joined(const Mend_Notes& first, const Mend_Notes& then) {
        std::string text;
        std::size_t listed = 0, more = first.more_ + then.more_;
        for (const Mend_Notes* notes : {&first, &then})
            for (const std::string& note : notes->notes_) {
                if (listed == shown) {
                    ++more;
                    continue;
                }
                text += (listed++ == 0 ? "" : "; ") + note;
            }
        if (more > 0) text += "; and " + std::to_string(more) + " more";
        return text;
    }

private:
    std::vector<std::string> notes_;
    std::size_t more_ = 0;
};

/// The field of an item's issue: "shopItems[12].isPurchased" -> "isPurchased", "shopItems[3]" -> "".
std::string_view item_field(std::string_view path) {
    const std::size_t close = path.find(']');
    return close == std::string_view::npos || close + 2 > path.size() ? std::string_view() : path.substr(close + 2);
}

/// Gives `target` the value `source` has for `key`, through the fields' own JSON form.
template <class Record>
void copy_field(Record& target, const Record& source, std::string_view key) {
    const engine::json::Value all = engine::Fields::to_json(source, false);
    engine::json::Value one = engine::json::Value::object();
    if (const engine::json::Value* value = all.find(key)) one.set(std::string(key), *value);
    engine::Fields::from_json(one, target);
}

template <class Value>
std::string shown(const Value& value) {
    return engine::json::write(engine::Fields::to_json(value, false));
}

const StroeItemData* catalogue_item(const std::vector<StroeItemData>& catalogue, Equipment_Name kind) {
    for (const StroeItemData& item : catalogue)
        if (item.name == kind) return &item;
    return nullptr;
}

/// Mends one item of the save as it is read, and folds it into `items`: what cannot be an item
/// is dropped, values of the wrong type take the catalogue's, and a second item for the same
/// equipment merges into the first, so `items` never holds more than one per kind of equipment
/// however many the file lists.
void fold_item(std::vector<StroeItemData>& items, StroeItemData item, std::size_t index, const engine::ReadIssues& issues,
               const std::vector<StroeItemData>& catalogue, Mend_Notes& notes) {
    auto where = [&] { return "shopItems[" + std::to_string(index) + "]"; };
    bool dropped = false;
    for (const engine::ReadIssue& issue : issues) {
        if (issue.kind == engine::ReadIssue::Kind::OutOfRange) {
            notes.add([&] { return issue.path + " " + issue.value + " is out of range"; });
            continue;
        }
        const std::string_view field = item_field(issue.path);
        if (field.empty() || field == "name") {
            dropped = true;
            notes.add([&] { return issue.path + " " + issue.value + " names no equipment; the item is dropped"; });
            continue;
        }
        const StroeItemData* original = catalogue_item(catalogue, item.name);
        copy_field(item, original ? *original : StroeItemData{}, field);
        notes.add([&] { return issue.path + " " + issue.value + " is of the wrong type; it takes the catalogue's value"; });
    }
    if (dropped) return;
    if (enum_name(item.name).empty()) {
        notes.add([&] { return where() + " names no equipment the game knows; the item is dropped"; });
        return;
    }

    const int level = item.itemLevel;
    item.itemLevel = std::clamp(item.itemLevel, 0, max_item_level);
    if (item.itemLevel != level) notes.add([&] { return "an itemLevel of " + std::to_string(level) + " is out of range"; });
    // A price below 0 would pay the player for buying.
    const StroeItemData* original = catalogue_item(catalogue, item.name);
    struct Price {
        const char* key;
        int* value;
        int fallback;
    };
    for (const Price& price : {Price{"unLockPrice", &item.unLockPrice, original ? original->unLockPrice : 0},
                               Price{"levelPrice_2", &item.levelPrice_2, original ? original->levelPrice_2 : 0},
                               Price{"levelPrice_3", &item.levelPrice_3, original ? original->levelPrice_3 : 0}}) {
        if (*price.value >= 0) continue;
        const int was = *price.value;
        *price.value = std::max(price.fallback, 0);
        notes.add([&] {
            return where() + "." + price.key + " " + std::to_string(was) + " is below 0; it takes the catalogue's price";
        });
    }
    // The store shows these texts; one past any the catalogue has would only make every read of
    // the save slow, and its rewrite could cross the size limit and be refused at the next read.
    struct Text {
        const char* key;
        std::string* value;
        const std::string* fallback;
    };
    for (const Text& text : {Text{"describe_1", &item.describe_1, original ? &original->describe_1 : nullptr},
                             Text{"describe_2", &item.describe_2, original ? &original->describe_2 : nullptr},
                             Text{"describe_3", &item.describe_3, original ? &original->describe_3 : nullptr}}) {
        if (text.value->size() <= max_description_bytes) continue;
        const std::size_t was = text.value->size();
        *text.value = text.fallback ? *text.fallback : std::string();
        notes.add([&] {
            return where() + "." + text.key + " of " + std::to_string(was) +
                   " bytes is longer than any description; it takes the catalogue's";
        });
    }
    // Only a bought item climbs above level 0, so a level says it is owned; left unowned, it
    // could never be bought.
    if (item.itemLevel > 0 && !item.isPurchased) {
        item.isPurchased = true;
        notes.add(
            [&] { return where() + " is at level " + std::to_string(item.itemLevel) + " but not bought; it counts as bought"; });
    }
    for (StroeItemData& first : items) {
        if (first.name != item.name) continue;
        // The player keeps the most that either says they own; the first keeps its place and prices.
        first.isPurchased = first.isPurchased || item.isPurchased;
        first.itemLevel = std::max(first.itemLevel, item.itemLevel);
        notes.add([&] { return where() + " is another " + std::string(enum_name(item.name)) + "; it is merged into the first"; });
        return;
    }
    items.push_back(std::move(item));
}

}  // namespace

// The text is read as it goes, with no tree of it, and each item is folded in as soon as it is
// read: a save of millions of items takes no more memory than its text and one item.
std::optional<ArchiveData_StoreData> System_ArchiveData_StoreData::read_save(std::string_view text, std::string& mended,
                                                                             std::string& added, std::string& why) {
    static const std::vector<StroeItemData> no_items;
    const std::vector<StroeItemData>& catalogue = data_StoreData ? data_StoreData->shopItems : no_items;
    engine::json::Reader in(text);
    if (in.peek() != engine::json::Reader::Next::Object) {
        why = in.skip() && in.finish() ? std::string("the root is not an object") : in.error().describe();
        return std::nullopt;
    }

    ArchiveData_StoreData data;
    engine::ReadIssues issues;
    Mend_Notes item_notes, notes;
    std::vector<std::string> present;
    in.enter_object();
    std::string key;
    while (in.next_member(key)) {
        if (key != "shopItems") {
            if (engine::Fields::read_member(in, key, data, &issues) &&
                std::find(present.begin(), present.end(), key) == present.end())
                present.push_back(key);
            continue;
        }
        // A key given twice counts with its last value.
        data.shopItems.clear();
        item_notes.clear();
        if (in.peek() != engine::json::Reader::Next::Array) {
            engine::ReadIssues not_a_list;
            engine::Fields::read_json(in, data.shopItems, &not_a_list);
            data.shopItems = catalogue;
            if (!not_a_list.empty())
                item_notes.add(
                    [&] { return "shopItems " + not_a_list.front().value + " is not a list; the catalogue's items replace it"; });
            continue;
        }
        in.enter_array();
        const engine::ReadPath list{nullptr, "shopItems"};
        for (std::size_t index = 0; in.next_element(); ++index) {
            StroeItemData item;
            engine::ReadIssues item_issues;
            const engine::ReadPath here{&list, {}, index};
            engine::Fields::read_json(in, item, &item_issues, &here);
            if (in.failed()) break;
            fold_item(data.shopItems, std::move(item), index, item_issues, catalogue, item_notes);
        }
    }
    if (!in.finish()) {
        why = in.error().describe();
        return std::nullopt;
    }

    std::optional<ArchiveData_StoreData> fresh;
    for (const engine::ReadIssue& issue : issues) {
        if (issue.kind == engine::ReadIssue::Kind::OutOfRange) {
            notes.add([&] { return issue.path + " " + issue.value + " is out of range"; });
            continue;
        }
        if (!fresh) fresh = new_game();
        copy_field(data, *fresh, issue.path);
        notes.add([&] { return issue.path + " " + issue.value + " is of the wrong type; it takes a new game's value"; });
    }

    // Ranges. A value the file lacks takes the lowest allowed one without a word: `{}` is a record
    // at day 1 with the first day's length.
    auto clamp_field = [&](const char* field_key, auto& field, auto low, auto high) {
        using Field = std::remove_reference_t<decltype(field)>;
        const Field before = field;
        field = std::clamp(field, static_cast<Field>(low), static_cast<Field>(high));
        if (field != before && std::find(present.begin(), present.end(), field_key) != present.end())
            notes.add([&] { return std::string(field_key) + " " + shown(before) + " is out of range"; });
    };
    clamp_field("currentCoins", data.currentCoins, 0, std::numeric_limits<int>::max());
    clamp_field("bgm_volum", data.bgm_volum, 0.0f, 1.0f);
    clamp_field("Vxf_volum", data.Vxf_volum, 0.0f, 1.0f);
    clamp_field("cur_day", data.cur_day, 1, std::numeric_limits<int>::max());
    clamp_field("game_time", data.game_time, first_day_seconds, std::numeric_limits<int>::max());

    // Equipment the catalogue has and the record lacks: an older save, or one that lost its list.
    // Without them a kitchen could lose its flatbread maker for good.
    for (const StroeItemData& item : catalogue) {
        const bool held = std::any_of(data.shopItems.begin(), data.shopItems.end(),
                                      [&](const StroeItemData& have) { return have.name == item.name; });
        if (held) continue;
        data.shopItems.push_back(item);
        added += (added.empty() ? "" : ", ") + std::string(enum_name(item.name));
    }
    mended = Mend_Notes::joined(item_notes, notes);
    return data;
}

void System_ArchiveData_StoreData::tell(Save_Trouble trouble) {
    // The first trouble is the one the player hears of; later ones until then add nothing new.
    if (!untold_) untold_ = std::move(trouble);
}

std::optional<System_ArchiveData_StoreData::Save_Trouble> System_ArchiveData_StoreData::take_trouble() {
    return std::exchange(untold_, std::nullopt);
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
    engine::DataFolder& folder = world().data();
    // The file the game could not use is the only copy of what it held: nothing replaces it
    // before it is kept aside.
    if (unkept_save_) {
        const std::string kept = keep_save_aside();
        if (!kept.empty()) {
            unkept_save_ = false;
            world().log().warning(std::string(saveFileName_StoreData) + " as it was is now kept as " + kept);
        }
    }
    if (!unkept_save_ && System_Archive::Save(folder, saveFileName_StoreData, data)) {
        if (pending_) world().log().debug(std::string(saveFileName_StoreData) + " is written again; no progress was lost");
        pending_.reset();
        return;
    }
    const std::string why = unkept_save_ ? std::string("the file it would replace could not be kept aside") : folder.last_error();
    unsaved_because_ = (folder.path().empty() ? std::string() : "in " + folder.path() + " ") + "(" + why + ")";
    if (!pending_) {
        world().log().error(std::string(saveFileName_StoreData) + " could not be written " + unsaved_because_ +
                            "; the progress is kept in memory and saved at the next change");
        tell({Save_Trouble::Kind::Unsaved, {}});
    }
    pending_ = data;
}

bool System_ArchiveData_StoreData::retry_pending_save() {
    if (pending_) SaveData(ArchiveData_StoreData(*pending_));
    return !pending_;
}

std::string System_ArchiveData_StoreData::unsaved_summary() {
    if (!pending_) return {};
    auto progress = [](const ArchiveData_StoreData& data) {
        return "day " + std::to_string(data.cur_day) + " and " + std::to_string(data.currentCoins) + " coins";
    };
    // The file as it lies, read only to be described: nothing is mended or written here.
    std::string stored = "there is no save file";
    if (world().data().exists(saveFileName_StoreData)) {
        stored = "the save file there cannot be read";
        const std::optional<std::string> text = world().data().read(saveFileName_StoreData, max_save_bytes);
        const std::optional<engine::json::Value> root = text ? engine::json::parse(*text) : std::nullopt;
        if (root && root->is_object()) {
            ArchiveData_StoreData on_disk;
            engine::Fields::from_json(*root, on_disk);
            stored = "the save file there still holds " + progress(on_disk);
        }
    }
    return progress(*pending_) + " could not be written " + unsaved_because_ + "; " + stored;
}

// Clearing must not leave the old progress to come back, nor a pending record that outlives it:
// when the file cannot be deleted, a new game is saved over it (kept pending if that fails too).
void System_ArchiveData_StoreData::clear_data() {
    pending_.reset();
    System_Archive::DeleteSaveFile(world().data(), saveFileName_StoreData);
    if (System_Archive::SaveFileExists(world().data(), saveFileName_StoreData))
        SaveData(new_game());
    else
        unkept_save_ = false;  // the player chose to let it go
}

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
    change([&](ArchiveData_StoreData& data) { data.currentCoins = std::max(coinCount, 0); });
}

void System_ArchiveData_StoreData::SetData_IncreaseCurrentCoin(int amount) {
    change([&](ArchiveData_StoreData& data) {
        data.currentCoins = saturated(std::max<std::int64_t>(std::int64_t{data.currentCoins} + amount, 0));
    });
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

bool System_ArchiveData_StoreData::PurchaseShopItem(Equipment_Name itemName, int top_level) {
    ArchiveData_StoreData data = LoadData();
    auto item = std::find_if(data.shopItems.begin(), data.shopItems.end(),
                             [&](const StroeItemData& candidate) { return candidate.name == itemName; });
    if (item == data.shopItems.end()) return false;
    const std::optional<Store_Step> step = next_store_step(*item, top_level);
    int& balance = data.currentCoins;
    if (!step || balance < step->price) return false;
    balance = saturated(std::int64_t{balance} - step->charged);
    item->isPurchased = true;
    item->itemLevel = step->level;
    SaveData(data);
    return true;
}

void System_ArchiveData_StoreData::set_day(int day) {
    change([&](ArchiveData_StoreData& data) { advance_day(data, day); });
}

void System_ArchiveData_StoreData::close_day(int day, int boss_clock_add, int takings, bool boss_beaten) {
    change([&](ArchiveData_StoreData& data) {
        advance_day(data, day);
        data.zombie_king_clock = saturated(std::int64_t{data.zombie_king_clock} + boss_clock_add);
        data.currentCoins = saturated(std::max<std::int64_t>(std::int64_t{data.currentCoins} + takings, 0));
        if (boss_beaten) data.had_zombie_king = true;
    });
}

void System_ArchiveData_StoreData::advance_day(ArchiveData_StoreData& data, int day) {
    data.cur_day = day;
    data.game_time = saturated(std::int64_t{data.game_time} + set_game_time(day));
    world().log().debug("set+" + std::to_string(day));
    data.zombie_king_clock =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{data.zombie_king_clock} - 1, 0, boss_clock_max));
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
    change(
        [&](ArchiveData_StoreData& data) { data.zombie_king_clock = saturated(std::int64_t{data.zombie_king_clock} + value); });
}

bool System_ArchiveData_StoreData::get_had_zombie_king() { return LoadData().had_zombie_king; }

void System_ArchiveData_StoreData::set_had_zombie_king(bool had) {
    change([&](ArchiveData_StoreData& data) { data.had_zombie_king = had; });
}
