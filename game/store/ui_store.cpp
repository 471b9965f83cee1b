/*
 * Keeps the store's labels in step with the save record and with two strings, `describe` and
 * `costCoin`, which are copied to their labels on each update. An item button that is pressed
 * calls `select`, fills those strings through `Update_Describe` and `Update_Cost`, and leaves its
 * purchase in `shop_event` for `confirm_shop` to run. The boss lock is not polled: it is worked
 * out at start and again when a button reports a purchase through `update_zombie_clock`.
 */
#include "game/store/ui_store.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_manager.h"
#include "game/day/clock_text.h"
#include "game/progress/progress_accessor.h"
#include "game/store/ui_store_button.h"

namespace {

/// The boss picture fades in this quickly once the boss is due.
constexpr float kBossFadeSeconds = 0.1f;
/// The not-enough-coins pop-up grows for this long, then vanishes.
constexpr float kPopupSeconds = 1;
/// The boss entry unlocks once all of its prerequisites (`zombinking_equip`) are owned.
constexpr std::size_t kBossPrerequisites = 3;

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

// Skips the call when the label already reads `value`, which matters because the update calls this
// every frame. A label with a translatable id is written even when the strings match, since it is
// still tied to that id and not to the plain string.
void set_text(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (text && (text->text != value || text->id.translatable())) text->show(std::move(value));
}

void show_text(const engine::Ref<engine::ui::Text>& text, const engine::TextId& shown, engine::TextArgs args = {}) {
    if (engine::ui::Text* t = text.get()) t->show(shown, std::move(args));
}

}  // namespace

void UIStore::start() {
    if (GooT) GooT->set_local_scale(0);
    // Has to be filled before `update_zombie_clock` runs below: with an empty list the owned count
    // would be 0 and the boss would stay locked.
    zombinking_equip = {Equipment_Name::大蒜, Equipment_Name::阳光菇烤架, Equipment_Name::饮料机};
    update_zombie_clock();
    is_andoird = world().platform() == "android";
    show(object_Describe, false);
    if (System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance()) {
        const ArchiveData_StoreData data = record->LoadData();
        set_text(text_Coin, std::to_string(data.currentCoins));
        set_text(game_day_ui, std::to_string(data.cur_day));
        set_text(game_time_ui, clock_text(data.game_time));
    }
}

void UIStore::update() {
    if (System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance())
        set_text(text_Coin, std::to_string(record->GetData_currentCoins()));
    set_text(txt, describe);
    set_text(text_CostCoin, costCoin);
    if (engine::GameObject* confirm = confirm_button.get()) {
        const UIStroeButton* picked = selected.get();
        // No pick yet counts as not buyable, so the button is hidden at first. The boss test
        // matters because picking the boss entry leaves `shop_event` holding the action of the
        // item picked before it.
        const bool buyable = picked && !picked->is_boss_entry() && !picked->isFullLevel && !picked->is_missing;
        // Compared first, so the object is switched only when the answer changes and not on every
        // frame.
        if (confirm->active_self() != buyable) confirm->set_active(buyable);
    }
}

void UIStore::update_zombie_clock() {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    if (!record) return;
    const ArchiveData_StoreData data = record->LoadData();
    std::size_t owned = 0;
    for (Equipment_Name kind : zombinking_equip) {
        for (const StroeItemData& item : data.shopItems) {
            // An item listed at level 0 is not owned yet. Levels 1, 0 and 2 for the three
            // prerequisites give a count of 2, and the boss stays locked.
            if (item.name != kind || item.itemLevel <= 0) continue;
            ++owned;
            world().log().debug(std::string(enum_name(kind)));
            // Leaving at the first match counts a kind once, even if the record lists it twice.
            break;
        }
    }
    // An exact match, so `kBossPrerequisites` must equal the length of `zombinking_equip`: with a
    // fourth kind in the list, owning all four would fail this test.
    if (owned == kBossPrerequisites) {
        show(lock_image, false);
        unlock_zombieking = true;
        if (data.zombie_king_clock == 0) {
            set_text(zombie_day_text, "");
            if (engine::SpriteRenderer* boss = zombie_sprite.get())
                world().tweens().fade(*boss, boss->color, 1, kBossFadeSeconds);
        } else {
            show_text(zombie_day_text, engine::tr("store", "剩{days}天"), {{"days", std::to_string(data.zombie_king_clock)}});
        }
    } else {
        show(lock_image, true);
        set_text(zombie_day_text, "");
    }
}

// The id is kept beside the resolved string because the string alone could not be put into another
// language later. The label itself changes at the next update.
void UIStore::Update_Describe(engine::TextId text) {
    describe_id_ = std::move(text);
    describe = world().texts().text(describe_id_);
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->play_vxf_aduio("text");
}

void UIStore::Update_Cost(engine::TextId text) {
    cost_id_ = std::move(text);
    costCoin = world().texts().text(cost_id_);
}

// Resolves both kept ids again and writes the labels at once, without waiting for the next update.
void UIStore::on_language_changed() {
    describe = world().texts().text(describe_id_);
    costCoin = world().texts().text(cost_id_);
    set_text(txt, describe);
    set_text(text_CostCoin, costCoin);
}

bool UIStore::show_deriction() {
    if (is_andoird) return false;
    show(object_Describe, true);
    return true;
}

bool UIStore::hide_deriction() {
    if (is_andoird) return false;
    show(object_Describe, false);
    return true;
}

void UIStore::confirm_shop() {
    // Calling an empty `std::function` throws, and this one is empty until an ordinary item is
    // picked.
    if (shop_event) shop_event();
}

void UIStore::select(UIStroeButton& button) {
    // Pressing the button that is already picked leaves its mark alone; only a different one loses
    // it.
    if (UIStroeButton* previous = selected.get(); previous && previous != &button) previous->show_selected(false);
    selected = engine::Ref<UIStroeButton>(button);
    button.show_selected(true);
    // A short swell says the press landed; a press during the last one's swell starts afresh.
    engine::GameObject& picked = button.game_object();
    world().tweens().kill(picked, true);
    // Set between the kill and the new punch, so quick presses cannot build on a half-finished
    // swell. It also means a button's resting scale must be 1.
    picked.set_local_scale(1);
    world().tweens().punch_scale(picked, {pick_swell, pick_swell, 0}, pick_swell_seconds, pick_swell_vibrato);
    if (keeper) keeper->set_trigger("talk");
}

void UIStore::pop_not_enough_coins() {
    engine::GameObject* popup = GooT.get();
    if (!popup) return;
    // Stops the earlier run first. Otherwise a refusal 0.6 seconds after another would have its
    // pop-up hidden 0.4 seconds in, when the first run completed.
    world().tweens().kill(*popup);
    popup->set_local_scale(0);
    world()
        .tweens()
        .scale(*popup, engine::Vec3{1, 1, 1}, kPopupSeconds)
        .on_complete([shown = engine::Ref<engine::GameObject>(popup)] {
            // The callback holds a `Ref` and tests it, because the pop-up may be gone before the
            // second is over.
            if (shown) shown->set_local_scale(0);
        });
}

void UIStore::fields(engine::Fields& f) {
    f("text_Coin", text_Coin)("object_Describe", object_Describe)("tip_text_gameobject", tip_text_gameobject)(
        "tip_text", tip_text)("max_color", max_color)("txt", txt)("text_CostCoin", text_CostCoin)("text_Describe", text_Describe)(
        "zombie_day_text", zombie_day_text)("max_btn", max_btn)("lock_image", lock_image)("zombie_sprite", zombie_sprite)(
        "game_time_ui", game_time_ui)("game_day_ui", game_day_ui)("GooT", GooT)("confirm_button", confirm_button)(
        "keeper", keeper)("pick_swell", pick_swell)("pick_swell_seconds", pick_swell_seconds)(
        "pick_swell_vibrato", pick_swell_vibrato)("costCoin", costCoin)("describe", describe)("is_andoird", is_andoird)(
        "unlock_zombieking", unlock_zombieking)("zombinking_equip", zombinking_equip)("selected", selected);
}
