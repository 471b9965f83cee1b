// `First_Day_Guide`: walks a new player through the first order of the first day, one prompt at a
// time: a pointing hand over what to press (or hold, drag, sweep) and a one-line bubble that says
// why.
//
// The walk: plant the three fillings from the planting menu (the helper cook opens it), give the
// board its corn, close the menu, cut the corn, send the fried batch to its slot, start a wrap,
// fire every filling into it, roll it, hand it to the customer and sweep the coins. Each step ends
// when the player has done it, never on a timer; while the hand has nothing to point at (the corn
// frying, no customer yet) the bubble says what the kitchen is waiting for. The preparation steps
// stay done once done; the cooking steps follow the line as it is, so a customer who wants a
// second wrap is walked through it again.
//
// While the guide runs it holds the day (the clock stands, customers wait without growing
// impatient and come one at a time): a newcomer learns without losing the day. Skipped or
// finished, it lets the day go and never shows again: a preference, not the save record, so a
// player who clears the data is guided again.
//
// It shows on day 1 of an ordinary run only. Scene data: the pieces it watches, the hand, the
// bubble's widgets and the texts of every step.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/text/text_table.h"

namespace engine::ui {
class Text;
}

class Equip_Cuttable;
class Equipt_Bromm;
class Equipt_Item_Slot;
class Plan_Menu;
class Tacoo_Equipt;
class Zombie_Base;
class com_shawema;

/// The steps of the walk, in order; the two menu prompts stand in for a step whose piece the
/// menu's state hides.
enum class Guide_Step {
    plant_peas,
    plant_cabbage,
    plant_corn,
    corn_for_board,
    cut_corn,
    send_batch,
    make_wrap,
    add_fillings,
    roll_wrap,
    serve,
    collect_coins,
    well_done,
    open_menu,
    close_menu,
};
inline constexpr int guide_step_count = 14;
/// The steps the player counts ("3/12"): the walk without the menu prompts.
inline constexpr int guide_walk_length = 12;

/// How the hand moves over its target.
enum class Guide_Gesture { none, tap, hold, drag, sweep };

template <>
struct engine::EnumNames<Guide_Step> {
    static constexpr std::array<std::string_view, guide_step_count> names{
        "plant_peas", "plant_cabbage", "plant_corn", "corn_for_board", "cut_corn", "send_batch", "make_wrap",
        "add_fillings", "roll_wrap", "serve", "collect_coins", "well_done", "open_menu", "close_menu"};
};
template <>
struct engine::EnumNames<Guide_Gesture> {
    static constexpr std::array<std::string_view, 5> names{"none", "tap", "hold", "drag", "sweep"};
};

/// What a step says: while the hand points, and while the kitchen is busy with it.
struct Guide_Line {
    engine::TextId doing;
    engine::TextId waiting;
};

class First_Day_Guide final : public engine::Component {
    ENGINE_COMPONENT(First_Day_Guide, engine::Component)

    /// Runs after the day manager's start, which decides the day being played.
    static constexpr int execution_order = 110;

    /// The preference that marks the guide as done.
    static constexpr std::string_view done_preference = "first_day_guide_done";

    // ---- scene data: what it watches ----
    engine::Ref<Equipt_Bromm> helper;
    engine::Ref<Plan_Menu> menu;
    /// The planting menu's cards for peas, cabbage and corn, and the corn for the board.
    engine::Ref<engine::GameObject> pea_card;
    engine::Ref<engine::GameObject> cabbage_card;
    engine::Ref<engine::GameObject> corn_card;
    engine::Ref<engine::GameObject> cob_card;
    engine::Ref<Equipt_Item_Slot> pea_slot;
    engine::Ref<Equipt_Item_Slot> cabbage_slot;
    engine::Ref<Equipt_Item_Slot> corn_slot;
    engine::Ref<Equipt_Item_Slot> tortilla_slot;
    engine::Ref<Equip_Cuttable> board;
    engine::Ref<Tacoo_Equipt> maker;
    /// The counter the coins land on; the sweep runs along its height.
    engine::Ref<engine::GameObject> counter;

    // ---- scene data: what it shows ----
    /// The pointing hand, a world object whose position is the fingertip.
    engine::Ref<engine::GameObject> hand;
    /// The bubble: its root, the line, the step count, the skip button, the closing button.
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::ui::Text> line_text;
    engine::Ref<engine::ui::Text> count_text;
    engine::Ref<engine::GameObject> skip_button;
    engine::Ref<engine::GameObject> finish_button;
    /// One line per step, in `Guide_Step` order; `again` replaces `make_wrap`'s for a second wrap.
    std::array<Guide_Line, guide_step_count> lines{};
    engine::TextId again;
    /// The step count, with "{n}" and "{total}" in it.
    engine::TextId count_format = "{n}/{total}";
    /// The hand's motion: a tap's height and period; a hold's press depth; a drag's or sweep's
    /// seconds one way (it rests a moment at each end).
    float tap_height = 0.25f;
    float tap_seconds = 0.7f;
    float hold_depth = 0.08f;
    float drag_seconds = 1.1f;
    /// Below this world height the hand would hang off the screen's bottom: it points down from
    /// above instead.
    float point_down_below = -3.6f;

    // ---- state, read by scenarios ----
    /// The guide is showing (false before it starts, once skipped or finished, and on days it
    /// does not belong to).
    bool is_running = false;
    Guide_Step step = Guide_Step::plant_peas;
    /// What the hand does and where: the object's name, and for a drag its drop target's.
    Guide_Gesture gesture = Guide_Gesture::none;
    std::string pointing_at;
    std::string drag_to;

    /// Decides whether today is the guide's day, then holds the day and shows the first step.
    void start() override;
    /// Finds the step, points the hand and fills the bubble.
    void update() override;
    void fields(engine::Fields& f) override;

    /// The bubble's buttons: both end the guide for good.
    void skip();
    void finish();

private:
    /// Where the hand points this frame; `from` and `to` only for drags and sweeps.
    struct Pointing {
        Guide_Gesture gesture = Guide_Gesture::none;
        engine::GameObject* target = nullptr;
        engine::Vec3 from;
        engine::Vec3 to;
        std::string drop_name;
    };

    /// The first step from `reached_` that is not yet done; preparation steps before it are
    /// latched as done.
    Guide_Step current_step();
    bool done(Guide_Step s) const;
    /// The slot is stocked, or a plant or seed is on its way to stock it.
    bool planted(const Equipt_Item_Slot* slot) const;
    /// The menu prompt that stands in for `s` when the menu hides its piece, or `s` itself.
    Guide_Step with_menu(Guide_Step s) const;
    Pointing pointing(Guide_Step s) const;
    void show(Guide_Step s, const Pointing& p);
    void move_hand(const Pointing& p);
    void end();
    /// The first slot, in shelf order, whose filling the open wrap lacks and which can fire it.
    Equipt_Item_Slot* slot_to_fire() const;
    bool wrap_lacks_fillings() const;
    com_shawema* ready_shawarma() const;
    Zombie_Base* waiting_customer() const;
    bool served_a_line() const;

    /// The walk's furthest preparation step: the steps before it are done for good.
    int reached_ = 0;
    float hand_clock_ = 0;
    Guide_Step shown_ = Guide_Step::well_done;
    bool shown_once_ = false;
};
