// `Plan_Menu`: the planting menu beside the helper cook, through which the player orders seeds,
// a corn for the cutting board and sun-shroom refills.
//
// The garlic and sun-shroom cards stay hidden until those stations are set up for the day (they
// announce themselves with "had_dashuan_equip" and "had_sumer_equip"); whichever comes first
// takes the first place, at `start_poimt`, and the other sits `gap` to its right. The menu must
// be active when the scene loads, so that it hears both announcements; it starts closed.
//
// Scene data: the animator, the helper cook, the two cards (inactive at rest) and their places,
// and the button bindings. A button's click carries no argument, so each filling has its own
// operation: the pea, corn, cabbage and sun-shroom cards → `plan_wandou`, `plan_yumi`,
// `plan_juanxcai`, `plan_sumer`; the corn-for-the-board card → `Yumi_btn`; the helper (or a
// menu button) → `show_panel`. The garlic card's binding is the scene's choice (the helper
// cook's `fill_duanshuan` serves).
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
class Fields;
class GameObject;
}  // namespace engine

class Equipt_Bromm;

class Plan_Menu final : public engine::Component {
    ENGINE_COMPONENT(Plan_Menu, engine::Component)

    /// Bools "show" and "hide", trigger "put".
    engine::Ref<engine::Animator> an;
    /// The helper cook the menu commands.
    engine::Ref<Equipt_Bromm> Bromm_equip;
    /// Hidden until that station is placed.
    engine::Ref<engine::GameObject> card_dashuan;
    engine::Ref<engine::GameObject> card_sumer;
    /// Local position of the first of those two cards.
    engine::Vec3 start_poimt;
    /// How far right of the first the second card sits, local units; set by the scene.
    float gap = 0;
    /// The garlic card, the sun-shroom card is shown.
    bool had_dasuang = false;
    bool had_sumer = false;
    /// The menu is open.
    bool is_show = false;

    /// Orders the filling whose `creat_Item` member is named `plan` ("豌豆"); other texts order
    /// nothing.
    void plan_Btn(std::string_view plan);
    /// The helper cook's `equipt_Action(plan)`, and the menu's "put".
    void plan_equip_plan(creat_Item plan);
    /// One button each: `plan_Btn` with "豌豆", "玉米", "卷心菜", "阳光菇".
    void plan_wandou();
    void plan_yumi();
    void plan_juanxcai();
    void plan_sumer();
    /// A corn for the cutting board.
    void Yumi_btn();
    /// Opens or closes the menu; opening, the helper says "talk".
    void show_panel();
    /// A little punch of the card's scale.
    void punch_anim(engine::GameObject& card);

    /// The garlic container is in the kitchen today: its card appears.
    void had_dashuan_equip();
    /// The sun-shroom grill is in the kitchen today: its card appears.
    void had_sumer_equip();

    /// Listens to both station announcements from creation until destroyed.
    void awake() override;
    void on_destroy() override;
    void fields(engine::Fields& f) override;

private:
    /// Shows `card` in the first place, or beside the card already shown.
    void show_card(engine::GameObject* card, bool other_card_shown);
    void put();
};
