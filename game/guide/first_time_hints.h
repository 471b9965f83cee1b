// `First_Time_Hints`: every new thing in the kitchen explains itself the first time it appears,
// on any day and on a boss day: the troublemakers (the coin thief, a basketball on the glass, a
// jumper on a filling slot), a frozen or a burning piece, each station on its first day in the
// kitchen (the grill, the chili shaker, the garlic basket, the sun-shroom grill, the drink
// machine), and the boss's first visit and first order. It says so in one line, in the guide's
// bubble, with the guide's pointing hand on the thing, following it as it moves.
//
// A hint lets go when its thing is gone or handled (the thief beaten or away, the ball knocked
// off, the jumper beaten or gone with the pile, the piece free again), or for a station or the
// boss, which stay, once its line has been read. The troublemakers and the damage cannot wait:
// they take the bubble from a station's or the boss's line, which comes back later unless it had
// already been read. One hint shows at a time; the others wait their turn, in the order of
// `Hint_Kind`, and a thing that is gone before its turn is explained when it comes again.
//
// Each hint shows once, ever: it is remembered as a preference, as the first-day guide's end is,
// so a player who clears the data meets them all again. Nothing shows while a panel is up (the
// pause panel, the quit question, a result panel, the save notice), while the day stands still,
// or while the first-day guide is talking; a hint that was showing then hides and comes back.
//
// Scene data: the stations and the boss it watches, the hand, the bubble's widgets, the places
// the bubble may take on the screen, the texts and the timings.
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
#include "game/guide/guide_pointing.h"
#include "game/guide/pointing_hand.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class Equip_Water_match;
class Equipment_Base;
class Equipt_Bromm;
class First_Day_Guide;
class zombie_king;

/// What a hint explains, in the order waiting hints take their turn: the things that cannot wait
/// first, then the boss, then the stations in the order a day's work meets them.
enum class Hint_Kind {
    none,
    thief,
    basketball,
    jumper,
    burning,
    frozen,
    boss,
    boss_order,
    grill,
    chili_shaker,
    garlic,
    sunshroom_grill,
    drink_machine,
};
inline constexpr int hint_kind_count = 13;

template <>
struct engine::EnumNames<Hint_Kind> {
    static constexpr std::array<std::string_view, hint_kind_count> names{
        "none",       "thief", "basketball",   "jumper", "burning",         "frozen",       "boss",
        "boss_order", "grill", "chili_shaker", "garlic", "sunshroom_grill", "drink_machine"};
};

/// What a hint says; `automatic` replaces `line` for a station that works by itself (a drink
/// machine that pours alone, a side station the helper cook keeps stocked), when it is set.
struct Hint_Line {
    engine::TextId line;
    engine::TextId automatic;
};

class First_Time_Hints final : public engine::Component {
    ENGINE_COMPONENT(First_Time_Hints, engine::Component)

    /// Runs after the first-day guide's start, which decides whether the guide talks today.
    static constexpr int execution_order = 120;

    /// The preference that remembers a hint as seen.
    static std::string preference(Hint_Kind kind);
    /// Troublemakers and damage take the bubble from the others and never time out.
    static bool cannot_wait(Hint_Kind kind);

    // ---- scene data: what it watches ----
    engine::Ref<First_Day_Guide> guide;
    engine::Ref<Equipt_Bromm> helper;
    engine::Ref<Equipment_Base> grill;
    engine::Ref<Equipment_Base> chili_shaker;
    engine::Ref<Equipment_Base> garlic;
    engine::Ref<Equipment_Base> sunshroom_grill;
    engine::Ref<Equip_Water_match> drink_machine;
    engine::Ref<zombie_king> boss;
    /// Where the hand points on the boss's bodies (they take no press), from each body, and how
    /// far round that point each body stands (half its width and height); set by the scene.
    engine::Vec3 boss_foot_aim;
    engine::Vec3 boss_head_aim;
    engine::Vec2 boss_half_size;

    // ---- scene data: what it shows ----
    /// The pointing hand (the guide's art), a world object whose position is the fingertip.
    engine::Ref<engine::GameObject> hand;
    /// The bubble: its root on a screen canvas, its panel (sized to the line) and the line.
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::ui::Image> panel;
    engine::Ref<engine::ui::Text> line_text;
    /// The panel's room round the line, reference pixels (each side, across and up); set by the
    /// scene.
    engine::Vec2 panel_margin;
    /// The places the bubble may stand (its centre, reference pixels from the screen's lower
    /// left), with the widest it may be at each: the first that leaves the thing and the hand in
    /// sight is taken.
    std::vector<engine::Vec2> spots;
    std::vector<float> spot_widths;
    /// One line per kind, in `Hint_Kind` order.
    std::array<Hint_Line, hint_kind_count> lines{};
    /// Seconds of a day before the first hint (the day's opening banner is up meanwhile); how
    /// long a line that does not wait for its thing stays up; how long a line must have been up
    /// to count as read when a hint that cannot wait takes its place; set by the scene.
    float start_delay = 0;
    float read_seconds = 0;
    float read_after = 0;
    /// How often it looks for a new thing to explain, seconds: a thing is explained within this
    /// long of its coming, and the kitchen is not searched every frame.
    float look_every = 0.2f;
    /// How the hand moves, as the guide's (its fields are the hints' own: `tap_height`...); and
    /// how far its art reaches from the fingertip, world units, for keeping the bubble off it.
    /// Set by the scene.
    Hand_Motion motion;
    engine::Vec2 hand_reach;

    // ---- state, read by scenarios ----
    /// The hint being told (`none` between hints), and whether it is on the screen now.
    Hint_Kind showing = Hint_Kind::none;
    bool visible = false;
    /// Its line, the name of what the hand points at, and the bubble's place (an index of
    /// `spots`).
    std::string line;
    std::string pointing_at;
    /// What the hand asks, as the guide's hand says it: a tap on the thing, or a drag from it to
    /// `hand_to` (world points); `none` while nothing is shown.
    Guide_Gesture gesture = Guide_Gesture::none;
    engine::Vec3 hand_from;
    engine::Vec3 hand_to;
    int spot = 0;
    /// The hints told so far, in any run (the preferences), in the order they were told here.
    std::vector<Hint_Kind> seen;

    /// Reads which hints have been told.
    void start() override;
    /// Picks the hint, points the hand and fills the bubble.
    void update() override;
    /// The line told says it again in the new language.
    void on_language_changed() override;
    void fields(engine::Fields& f) override;

    bool was_seen(Hint_Kind kind) const;

private:
    /// What a hint points at now: the object, the point, and the box round it (world units);
    /// whether the thing shows a tapping hand of its own (a damaged piece does), which a second
    /// hand would only crowd.
    struct Target {
        engine::GameObject* object = nullptr;
        engine::Vec3 point{};
        engine::Vec2 half_size{};
        bool own_hand = false;
        /// A thing used by dragging it (the chili shaker onto the open wrap): where the hand
        /// drags it to.
        bool drag = false;
        engine::Vec3 drag_to{};
        /// The troublemaker itself, followed from frame to frame while its hint is told.
        engine::Component* troublemaker = nullptr;
    };

    /// Something else is on the screen that must not be talked over.
    bool held_back() const;
    /// The first-day guide has its own line up. The one place that asks the guide.
    bool guide_is_talking() const;
    Target target(Hint_Kind kind) const;
    /// The running troublemaker of type `T`: the one the hint follows, or else the first found.
    template <class T>
    T* troublemaker(Hint_Kind kind, bool (*running)(const T&)) const;
    /// What a press on `o` reaches: the middle of its press area, which may sit off its pivot.
    static Target pressed(engine::GameObject& o);
    Target station(Equipment_Base* piece) const;
    /// A burning or frozen piece: the one the hand is on while it stays so, else the first.
    Target damaged_piece(bool burning) const;
    Target boss_body(bool head) const;
    /// The line for `kind`, in its station's automatic form where that applies.
    const engine::TextId& text(Hint_Kind kind) const;
    /// The first hint not yet told whose thing is here, of the kinds that cannot wait only if
    /// `urgent`.
    Hint_Kind next_hint(bool urgent) const;
    void begin(Hint_Kind kind);
    /// Ends the hint being told; `read` marks it as told for good.
    void finish(bool read);
    void remember(Hint_Kind kind);
    void show(const Target& t);
    void hide();
    void place_bubble(const Target& t);

    /// The thing the hint being told began with: another thing of its kind is not the same one.
    engine::Ref<engine::GameObject> pointed_;
    engine::Ref<engine::Component> followed_;
    float day_clock_ = 0;
    float look_clock_ = 0;
    /// How long the hint being told has been on the screen, and the hand's own clock.
    float shown_for_ = 0;
    float hand_clock_ = 0;
    // The line being told, as the tables know it.
    engine::TextId told_;
};
