// The store's item buttons: `UIStroeButton`, one per item the player can buy or raise (and the
// boss entry, whose `itemName` is `zombie`), and `UIStoreChildButton`, the pressable picture that
// forwards a press to its item button.
//
// A button keeps nothing of its own about the item: ownership, level and prices live in the save
// record, and the button rebuilds its price label and picture from it when the scene starts and
// after each purchase. Picking a button shows its description and makes the confirm button buy
// it; the purchase itself is the record's.
//
// Pictures. `levelImage` holds one picture per level the item can reach after its first step;
// exactly one shows once the item has taken a step. Before that the scene's own first look
// (`image_level_1`: the item as it comes, or locked when it is not owned) stays up, and every
// change of picture hides it. Reaching the last picture plays the level-up effect, except when the
// screen opens on it.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "game/core/enums.h"
#include "game/progress/records.h"
#include "game/progress/store_step.h"

namespace engine {
class Fields;
}

class System_ArchiveData_StoreData;
class UIStore;

/// The top level of a store item, by the number of steps it can take: `One` is full at level 1,
/// `Two` at level 2; `Three` would need a level 3 that the record never reaches.
enum class ItemMaxLevel : int { One = 0, Two = 1, Three = 2 };

template <>
struct engine::EnumNames<ItemMaxLevel> {
    static constexpr std::array<std::string_view, 3> names{"One", "Two", "Three"};
};

class UIStroeButton final : public engine::Component {
    ENGINE_COMPONENT(UIStroeButton, engine::Component)

    // ---- scene data ----
    Equipment_Name itemName = Equipment_Name::Bromm;
    /// Spawned under the button when it reaches its last picture.
    engine::Ref<engine::GameObject> vfx;
    ItemMaxLevel itemMaxLevel = ItemMaxLevel::One;
    /// One picture per level after the first step; exactly one shows once a step is taken.
    std::vector<engine::Ref<engine::GameObject>> levelImage;
    engine::Ref<UIStore> uiStore;
    /// Shown once the item is at its top level.
    engine::Ref<engine::GameObject> image_FullLevel;
    /// The first look, hidden by every change of picture.
    engine::Ref<engine::GameObject> image_level_1;
    /// Nothing shows or hides it.
    engine::Ref<engine::GameObject> image_level_2;
    /// Shown while this is the picked button.
    engine::Ref<engine::GameObject> selected_mark;

    // ---- state ----
    /// The progress accessor, taken at start.
    engine::Ref<System_ArchiveData_StoreData> system_ArchiveData_StoreData;
    /// The price label: the text on the first child of the button's first child (none on the
    /// boss entry).
    engine::Ref<engine::ui::Text> texe_Coin;
    /// The item has no step left to buy (it is at `itemMaxLevel`, or the record's top level); once
    /// set it stays set.
    bool isFullLevel = false;
    /// A picture has been changed once: the level-up effect is not played for the screen opening.
    bool isEnter = false;
    /// The record has no item for `itemName`: the button shows it as unavailable and buys nothing.
    bool is_missing = false;

    /// Finds the price label.
    void awake() override;
    /// Shows the item as the record holds it.
    void start() override;
    void fields(engine::Fields& f) override;

    /// Notes whether the item has no step left to buy.
    void AcitveObject();
    /// The price label and picture for the item as the record holds it.
    void ChangText();
    /// Shows `levelImage[number]` alone; a number past the end changes no picture.
    void ChangImage(int number);
    /// The description and price of the item's next step, on the store's panel.
    void Updaye_Describe();
    /// Where the catalogue's descriptions show: their context in the text tables (the build adds
    /// them under it, content/text/texts.h).
    static constexpr std::string_view description_context = "store: item description";
    /// The `step`-th description (1 to 3) of `item` in the language shown. The save keeps the
    /// catalogue's Chinese texts of the day it was made; one the tables no longer know (an older
    /// catalogue's) gives way to today's description of the same item and step.
    engine::TextId description(const StroeItemData& item, int step) const;
    /// A press on the button's picture: picks it, and the keeper says something.
    void ChildClick();
    /// The confirm button, for this item: buys it or raises it one level, or says why not.
    void shop_action();
    /// Picks the button: its description (or, for the boss entry, its message) shows.
    void andoird_click();
    /// Hover descriptions: they do nothing.
    void ShowDescribe() {}
    void CloseDescribe() {}

    bool is_boss_entry() const { return itemName == Equipment_Name::zombie; }
    /// Shows or hides the selection mark.
    void show_selected(bool selected);

private:
    /// The level at which this entry is full, by `itemMaxLevel`.
    int top_level() const { return static_cast<int>(itemMaxLevel) + 1; }
    /// The item's next step, or nothing when it is full.
    std::optional<Store_Step> next_step(const StroeItemData& stored) const;
    /// The record's item for `itemName`; nothing without a record or when the item is missing.
    std::optional<StroeItemData> item() const;
    /// Says once that the record lacks the item.
    void report_missing();
    bool missing_reported_ = false;
};

class UIStoreChildButton final : public engine::Component, public engine::ui::PointerHandler {
    ENGINE_COMPONENT(UIStoreChildButton, engine::Component)

    /// The item button a press goes to; scene data.
    engine::Ref<UIStroeButton> uiStroeButton;

    void on_pointer_down(const engine::ui::PointerEvent&) override;
    void fields(engine::Fields& f) override;
};
