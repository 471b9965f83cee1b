// `UIStore`: the store screen. It shows the coin balance, the stored day and day length, the
// description panel of the item last picked (its text, the price of its next step and a confirm
// button that buys it), the boss entry's lock and days left, and a pop-up when the balance is too
// small. The item buttons (`UIStroeButton`) decide what a pick shows and what confirming does;
// this screen only shows it.
//
// The balance is read from the save file every frame, so it is never stale whatever changed it.
// A read costs a few hundredths of a millisecond, and a text only redraws its pixels when its
// string changes, so keeping the balance live costs nothing a player could feel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/core/enums.h"

namespace engine {
class Fields;
}

class UIStroeButton;

class UIStore final : public engine::Component {
    ENGINE_COMPONENT(UIStore, engine::Component)

    // ---- scene data ----
    /// The coin balance, refreshed every frame.
    engine::Ref<engine::ui::Text> text_Coin;
    /// The description panel of the picked item: its text, price and confirm button.
    engine::Ref<engine::GameObject> object_Describe;
    /// The panel for the boss entry's message, and its text.
    engine::Ref<engine::GameObject> tip_text_gameobject;
    engine::Ref<engine::ui::Text> tip_text;
    /// The price label's colour on an item at its top level.
    engine::Color max_color;
    /// The description text, refreshed every frame from `describe`.
    engine::Ref<engine::ui::Text> txt;
    /// The price text, refreshed every frame from `costCoin`.
    engine::Ref<engine::ui::Text> text_CostCoin;
    /// The description panel's heading; nothing writes it.
    engine::Ref<engine::ui::Text> text_Describe;
    /// Days left before the boss: "剩" + days + "天" (in the language shown).
    engine::Ref<engine::ui::Text> zombie_day_text;
    /// Shown when the picked item is at its top level.
    engine::Ref<engine::GameObject> max_btn;
    /// Over the boss entry while its prerequisites are not all owned.
    engine::Ref<engine::GameObject> lock_image;
    /// The boss picture, faded in once the boss is due.
    engine::Ref<engine::SpriteRenderer> zombie_sprite;
    /// The stored day length (mm:ss) and day number.
    engine::Ref<engine::ui::Text> game_time_ui;
    engine::Ref<engine::ui::Text> game_day_ui;
    /// The pop-up for a balance too small; scaled to nothing while hidden.
    engine::Ref<engine::GameObject> GooT;
    /// Shown while the picked item has a step left to buy: a full item offers nothing to confirm.
    engine::Ref<engine::GameObject> confirm_button;
    /// The keeper, who talks (trigger "talk") when an item is picked.
    engine::Ref<engine::Animator> keeper;
    /// A picked button swells by this share of its size for a moment: how much, how long and how
    /// many swings; set by the scene.
    float pick_swell = 0;
    float pick_swell_seconds = 0;
    int pick_swell_vibrato = 0;

    // ---- state ----
    /// The picked item's price text ("$" + price) and description, in the language spoken (set
    /// through `Update_Describe` and `Update_Cost`).
    std::string costCoin;
    std::string describe;
    /// What the confirm button does: buy the picked item. Empty until an item is picked.
    std::function<void()> shop_event;
    /// Android has no hover, so the hover descriptions stay off there.
    bool is_andoird = false;
    /// The boss prerequisites are all owned.
    bool unlock_zombieking = false;
    /// The boss prerequisites: the garlic container, the sun-shroom grill and the drink machine.
    std::vector<Equipment_Name> zombinking_equip;
    /// The button picked last (it shows its selection mark); empty before the first pick.
    engine::Ref<UIStroeButton> selected;

    /// Unlocks the boss entry when its prerequisites are owned, and shows the days left (or,
    /// when the boss is due, fades its picture in).
    void update_zombie_clock();
    /// Shows `text` as the description, with the "text" sound.
    void Update_Describe(engine::TextId text);
    /// Shows `text` as the price text; an empty one shows none.
    void Update_Cost(engine::TextId text);
    /// The description and the price say it again in the new language.
    void on_language_changed() override;
    /// Desktop hover: shows or hides the description panel. On Android they do nothing and
    /// return false.
    bool show_deriction();
    bool hide_deriction();
    /// The confirm button: runs `shop_event` when an item has been picked.
    void confirm_shop();
    /// Moves the selection mark to `button`.
    void select(UIStroeButton& button);
    /// The not-enough-coins pop-up: grows for a second, then vanishes.
    void pop_not_enough_coins();

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    // What `describe` and `costCoin` say, in every language.
    engine::TextId describe_id_;
    engine::TextId cost_id_;
};
