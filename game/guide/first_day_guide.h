// `First_Day_Guide`: walks a new player through the first order of the first day, one prompt at a
// time: a pointing hand over what to press (or hold, drag, sweep) and a one-line bubble that says
// why; then coaches the rest of that day.
//
// The walk: open the planting menu on the helper cook, plant the three fillings (and give the
// board its corn, when it has none), close the menu, cut the corn, send the fried batch to its
// slot, start a wrap, fire every filling into it, roll it, hand it to the customer, sweep the
// coins and open for business. Each step ends when the player has done it, never on a timer;
// while the hand has nothing to point at (the corn frying, no customer yet) the bubble says what
// the kitchen is waiting for. The preparation steps stay done once done; the cooking steps follow
// the line as it is, so a customer who wants a second wrap is walked through it again. The step
// count numbers the steps as they are shown, one number each: a step already done when its turn
// comes is left out of the count, and a menu prompt on a detour (the menu shut halfway through
// the planting) keeps the number of the step it leads back to.
//
// While the walk runs it holds the day (the clock stands, customers wait without growing
// impatient and come one at a time): a newcomer learns without losing the day. Finished, it
// lets the day go and never shows again: a preference, not the save record, so a player who
// clears the data is guided again.
//
// The coach (first_day_coach.h) takes over for the rest of the first day, also when the day is
// played again: the hand and the bubble come back only when the player hesitates or a customer
// is about to leave. Customers are given more patience while it is on (their template's
// coached patience). It never holds the clock. The skip button turns walk and coach off for
// good (a preference too).
//
// It shows on day 1 of an ordinary run only. Scene data: the pieces it watches, the hand, the
// bubble's widgets, the coach's timing and the texts of every step and every piece of advice.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/text/text_table.h"
#include "game/guide/first_day_coach.h"
#include "game/guide/guide_kitchen.h"
#include "game/guide/guide_pointing.h"
#include "game/guide/pointing_hand.h"

namespace engine::ui {
class Text;
}

/// The steps of the walk; the two menu prompts stand in for a step whose piece the menu's state
/// hides (or covers).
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

template <>
struct engine::EnumNames<Guide_Step> {
    static constexpr std::array<std::string_view, guide_step_count> names{
        "plant_peas",   "plant_cabbage", "plant_corn", "corn_for_board", "cut_corn",  "send_batch", "make_wrap",
        "add_fillings", "roll_wrap",     "serve",      "collect_coins",  "well_done", "open_menu",  "close_menu"};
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

    /// The preferences that mark the walk as done, and walk and coach as turned off.
    static constexpr std::string_view done_preference = "first_day_guide_done";
    static constexpr std::string_view coach_off_preference = "first_day_coach_off";

    // ---- scene data: what it watches ----
    Guide_Kitchen kitchen;

    // ---- scene data: what it shows ----
    /// The pointing hand, an object whose position is the fingertip; it draws over the bubble.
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
    /// The coach's advice, one line per `Coach_Hint`, and what it says when the menu must be
    /// opened (for planting) or closed first.
    std::array<engine::TextId, coach_hint_count> advice{};
    engine::TextId advice_open_menu;
    engine::TextId advice_close_menu;
    /// When the coach speaks (its timing fields).
    First_Day_Coach coach;
    /// How the hand moves (its fields are the guide's own: `tap_height`, `drag_seconds`...).
    Hand_Motion motion;

    // ---- state, read by scenarios and by whatever else would speak to the player ----
    /// The walk is showing (false before it starts, once skipped or finished, and on days it
    /// does not belong to).
    bool is_running = false;
    /// The coach watches the rest of the first day.
    bool is_coaching = false;
    /// The bubble shows a line now (a step of the walk or a piece of advice): anything else that
    /// would speak to the player waits while this is set.
    bool is_speaking = false;
    Guide_Step step = Guide_Step::plant_peas;
    /// The advice on the screen while the coach speaks.
    Coach_Hint hint = Coach_Hint::plant;
    /// The kinds of advice the coach no longer gives: the player did them unasked often enough.
    std::vector<Coach_Hint> stopped_hints;
    /// What the hand asks and where: the gesture, the object's name (and for a drag its drop
    /// target's), and the world points where the finger goes down and, for a drag or a sweep,
    /// comes up again (for a tap or a hold, the same point).
    Guide_Gesture gesture = Guide_Gesture::none;
    std::string pointing_at;
    std::string drag_to;
    engine::Vec3 hand_from;
    engine::Vec3 hand_to;

    /// Decides whether today is the guide's day, then holds the day and shows the first step, or
    /// starts the coach.
    void start() override;
    /// Finds the step (or the advice), points the hand and fills the bubble.
    void update() override;
    void fields(engine::Fields& f) override;

    /// The bubble's buttons: skipping turns the walk and the coach off for good; finishing ends
    /// the walk and lets the coach take over.
    void skip();
    void finish();

private:
    /// The first step from `reached_` that is not yet done; preparation steps before it are
    /// latched as done. The step itself, before a menu prompt stands in for it.
    Guide_Step current_step();
    bool done(Guide_Step s) const;
    /// The menu prompt that stands in for `s` when the menu hides its piece, or `s` itself.
    Guide_Step with_menu(Guide_Step s) const;
    Guide_Pointing pointing(Guide_Step s) const;
    /// The step count for showing `shown`, which stands for the walk's step `walked`.
    /// The step count's places ({n} of {total}) for the step shown.
    engine::TextArgs step_count(Guide_Step shown, Guide_Step walked);
    void show(Guide_Step s, Guide_Step walked, const Guide_Pointing& p);
    void show_advice(const Coach_Advice& a);
    /// No advice now: the hand and the bubble go.
    void fall_quiet();
    void point_at(const Guide_Pointing& p);
    void move_hand(const Guide_Pointing& p);
    void end_walk();
    void start_coaching();
    void coach_frame();

    /// The walk's furthest preparation step: the steps before it are done for good.
    int reached_ = 0;
    /// By place in the order the walk shows its steps: left out of the count (done before their
    /// turn came); and the furthest place shown so far.
    std::array<bool, guide_step_count> left_out_{};
    int furthest_shown_ = -1;
    float hand_clock_ = 0;
    Guide_Step shown_ = Guide_Step::well_done;
    bool shown_once_ = false;
    std::string hand_on_;
};
