/*
 * Turns a press into a pick and a confirmed pick into a purchase, with the save record as the
 * source of every level and price. `UIStoreChildButton` passes the press to `ChildClick`, which
 * selects the button, fills the store's panel and binds `shop_event` to `shop_action`. A purchase
 * that succeeds refreshes the full flag, the label and picture, the panel and then the boss lock,
 * in that order. Each refresh asks the record again through `item`, so a level read before the
 * purchase is not reused after it.
 */
#include "game/store/ui_store_button.h"

#include <algorithm>
#include <string>

#include "engine/core/fields.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/progress/progress_accessor.h"
#include "game/store/ui_store.h"

namespace {

const engine::TextId kFullLevelText = engine::tr("store", "已满级");
const engine::TextId kUnavailableText = engine::tr("store", "暂无");
const engine::TextId kUnavailableDescription = engine::tr("store", "这件商品暂时没有货，过几天再来看看吧。");
const engine::TextId kBossComing = engine::tr("store", "Vaskor正在来的路上，准备好完成订单，狠赚一笔吧！");
// The three the store unlocks the boss with (`UIStore::zombinking_equip`), in its order, by the
// names their own descriptions give them.
const engine::TextId kBossNeeds = engine::tr("store", "需要拥有大蒜罐、阳光菇烧烤架、大喷菇饮料机");

/// The level pictures the label's states ask for: one past any button's pictures for an item at
/// level 0 (the picture the scene gave it stays), the first at level 1, the second from level 2.
constexpr int kLevelZeroPicture = 5;
constexpr int kLevelOnePicture = 0;
constexpr int kTopLevelPicture = 1;

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

void play(std::string_view sound) {
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->play_vxf_aduio(sound);
}

std::string price_text(int price) { return "$" + std::to_string(price); }

/// The `step`-th description (1 to 3) of `item`.
const std::string& describe_text(const StroeItemData& item, int step) {
    return step == 1 ? item.describe_1 : step == 2 ? item.describe_2 : item.describe_3;
}

}  // namespace

// Looks the label up by position, so the order of the children in the scene matters. Both lists
// are tested for emptiness because `front` on an empty one is undefined; when a step fails,
// `texe_Coin` keeps what it had.
void UIStroeButton::awake() {
    if (is_boss_entry()) return;
    const auto& children = game_object().children();
    if (children.empty()) return;
    const auto& grandchildren = children.front()->children();
    if (grandchildren.empty()) return;
    if (auto* label = grandchildren.front()->get_component<engine::ui::Text>()) texe_Coin = engine::Ref<engine::ui::Text>(label);
}

void UIStroeButton::start() {
    if (is_boss_entry()) return;
    system_ArchiveData_StoreData = engine::Ref<System_ArchiveData_StoreData>(System_ArchiveData_StoreData::Instance());
    std::optional<StroeItemData> stored = item();
    if (!stored) {
        // This flag also keeps the store's confirm button hidden while the button is picked.
        // Returning here leaves the pictures as the scene set them.
        is_missing = true;
        report_missing();
        if (engine::ui::Text* label = texe_Coin.get()) label->show(kUnavailableText);
        return;
    }
    // Comes before `ChangText`, which shows the full badge from the flag set here.
    AcitveObject();
    ChangText();
    world().log().debug(std::to_string(stored->itemLevel));
}

std::optional<StroeItemData> UIStroeButton::item() const {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    if (!record) return std::nullopt;
    return record->GetData_StroeItemData(itemName);
}

void UIStroeButton::report_missing() {
    // Start, a pick and a purchase attempt can each find the item missing; the flag limits the log
    // to one warning per button.
    if (missing_reported_) return;
    missing_reported_ = true;
    world().log().warning("the store has no item " + std::string(enum_name(itemName)) +
                          " in the save record: it is shown as unavailable");
}

void UIStroeButton::AcitveObject() {
    std::optional<StroeItemData> stored = item();
    // Only ever raises the flag; a missing item leaves it as it was.
    if (stored && !next_step(*stored)) isFullLevel = true;
}

std::optional<Store_Step> UIStroeButton::next_step(const StroeItemData& stored) const {
    // The button's own cap goes along with the stored item: `Two` has the value 1, so the cap
    // passed is 2.
    return next_store_step(stored, top_level());
}

void UIStroeButton::ChangText() {
    std::optional<StroeItemData> stored = item();
    if (!stored) return;
    if (engine::ui::Text* label = texe_Coin.get()) {
        // The step decides between price and full text. The label takes the bare number, while the
        // panel's price gets a "$" in front.
        if (std::optional<Store_Step> step = next_step(*stored)) {
            label->show(std::to_string(step->price));
        } else {
            label->show(kFullLevelText);
            if (const UIStore* store = uiStore.get()) label->color = store->max_color;
        }
    }
    // Level 0 asks for picture 5, which changes nothing; level 1 asks for picture 0; level 2 or
    // more asks for picture 1.
    ChangImage(stored->itemLevel == 0 ? kLevelZeroPicture : stored->itemLevel == 1 ? kLevelOnePicture : kTopLevelPicture);
    // A full item says so with its badge as well as its label.
    show(image_FullLevel, isFullLevel);
}

void UIStroeButton::ChangImage(int number) {
    const int count = static_cast<int>(levelImage.size());
    if (number >= 0 && number < count) {
        // All are hidden before one is shown, so the result does not depend on which picture was
        // up before.
        for (const auto& picture : levelImage) show(picture, false);
        show(levelImage[static_cast<std::size_t>(number)], true);
        show(image_level_1, false);
    }
    // With two pictures, going from level 1 to 2 asks for picture 1, the last, and spawns the
    // effect; going from 0 to 1 does not. With a single picture, level 1 already spawns it. On the
    // first call `isEnter` is still false, so a scene that opens on the last picture stays quiet.
    if (isEnter && number == count - 1)
        if (const engine::GameObject* effect = vfx.get()) world().instantiate(*effect, &game_object());
    // Set even when the number was out of range, so an item that opens at level 0 can still play
    // the effect on its first purchase.
    isEnter = true;
}

void UIStroeButton::Updaye_Describe() {
    UIStore* store = uiStore.get();
    if (!store) return;
    std::optional<StroeItemData> stored = item();
    if (!stored) {
        show(store->max_btn, false);
        report_missing();
        store->Update_Describe(kUnavailableDescription);
        // An empty id clears the price left by the item picked before.
        store->Update_Cost({});
        return;
    }
    // The description of the step to come (the last one's once the item is full), and its price;
    // a full item says so where the price would stand, so that the price of a step already taken
    // is never shown as if it were still to pay.
    store->Update_Describe(description(*stored, std::clamp(stored->itemLevel + 1, 1, 3)));
    const std::optional<Store_Step> step = next_step(*stored);
    store->Update_Cost(step ? engine::TextId(price_text(step->price)) : kFullLevelText);
    // Hidden again for an item with a step left, since the store has one such badge for all its
    // buttons.
    show(store->max_btn, !step);
}

engine::TextId UIStroeButton::description(const StroeItemData& item, int step) const {
    engine::TextId stored = engine::tr(std::string(description_context), describe_text(item, step));
    const engine::TextTable& texts = world().texts();
    // The saved text wins whenever the tables know it, and the catalogue is searched only after
    // that fails.
    if (texts.has(stored)) return stored;
    const System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    if (const SOData_StoreData* catalogue = record ? record->data_StoreData.get() : nullptr) {
        for (const StroeItemData& listed : catalogue->shopItems) {
            if (listed.name != item.name) continue;
            engine::TextId current = engine::tr(std::string(description_context), describe_text(listed, step));
            // The catalogue's text must be known to the tables too; otherwise the search goes on
            // and the saved text is returned in the end.
            if (texts.has(current)) return current;
        }
    }
    return stored;
}

void UIStroeButton::andoird_click() {
    world().log().debug("zombie");
    UIStore* store = uiStore.get();
    if (!store) return;
    // Done before the boss branch, so the boss entry also takes the selection mark from the
    // previous button.
    store->select(*this);
    if (is_boss_entry()) {
        // The two panels exclude each other: the boss entry swaps the description for the tip, and
        // an ordinary item swaps them back below.
        show(store->object_Describe, false);
        show(store->tip_text_gameobject, true);
        if (engine::ui::Text* tip = store->tip_text.get()) tip->show(store->unlock_zombieking ? kBossComing : kBossNeeds);
        store->Update_Cost({});
        return;
    }
    show(store->tip_text_gameobject, false);
    show(store->object_Describe, true);
    Updaye_Describe();
    // Replaces the action of the item picked before. The store keeps this callback, so it holds a
    // `Ref` and does nothing once the button is gone.
    store->shop_event = [self = engine::Ref<UIStroeButton>(this)] {
        if (self) self->shop_action();
    };
}

void UIStroeButton::ChildClick() {
    // For an ordinary item the pick already plays the "text" sound through `Update_Describe`; the
    // keeper's line follows through the separate solo call.
    andoird_click();
    if (Audio_Manager* audio = Audio_Manager::Instance.get())
        audio->play_solo_vxf_audio(world().random().range(0, 2) == 0 ? "talk1" : "talk2");
}

void UIStroeButton::shop_action() {
    // A second guard beside the hidden confirm button: a full item ends here without a sound or a
    // pop-up.
    if (isFullLevel) return;
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    // Nothing to sell: not the balance's fault, so no "not enough coins".
    if (!record || !item()) {
        report_missing();
        return;
    }
    if (record->PurchaseShopItem(itemName, top_level())) {
        // The flag is refreshed first because `ChangText` reads it for the badge. The coin label
        // needs no call, as the store reads the balance on every update.
        AcitveObject();
        ChangText();
        Updaye_Describe();
        // This purchase may have been the last prerequisite, so the boss lock is worked out again.
        if (UIStore* store = uiStore.get()) store->update_zombie_clock();
        play("get");
        return;
    }
    // Full and missing items have already returned, so a refusal at this point is answered as too
    // few coins.
    play("miss");
    if (UIStore* store = uiStore.get()) store->pop_not_enough_coins();
}

void UIStroeButton::show_selected(bool selected) { show(selected_mark, selected); }

void UIStroeButton::fields(engine::Fields& f) {
    f("itemName", itemName)("vfx", vfx)("itemMaxLevel", itemMaxLevel)("levelImage", levelImage)("uiStore", uiStore)(
        "image_FullLevel", image_FullLevel)("image_level_1", image_level_1)("image_level_2", image_level_2)(
        "selected_mark", selected_mark)("system_ArchiveData_StoreData", system_ArchiveData_StoreData)("texe_Coin", texe_Coin)(
        "isFullLevel", isFullLevel)("isEnter", isEnter)("is_missing", is_missing);
}

void UIStoreChildButton::on_pointer_down(const engine::ui::PointerEvent&) {
    if (UIStroeButton* button = uiStroeButton.get()) button->ChildClick();
}

void UIStoreChildButton::fields(engine::Fields& f) { f("uiStroeButton", uiStroeButton); }
