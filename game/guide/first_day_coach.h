// `First_Day_Coach`: the rest of the first day, once the guide has walked the player through the
// first order. It watches what the player does and says nothing while the player gets on; when
// the player hesitates (a few seconds without a useful press) or a customer is about to leave,
// it advises the next useful thing, in the order a good cook does it:
//
//   1. hand a ready shawarma to the most impatient customer; sweep coins that have lain a while;
//   2. fire the fillings the open wrap lacks (planting first an empty tray it needs);
//   3. send the fried tortilla batch to its slot;
//   4. roll the wrap once it has what the slots hold or will soon hold;
//   5. start a wrap when a customer waits for one;
//   6. while nothing else waits: sweep the coins (one sweep takes them all; in the day's last
//      seconds before anything else), plant an empty tray, cut the corn on the board.
//
// The planting menu takes a prompt of its own: it is opened on the helper cook for planting and
// closed again before the shelf and the line under it are pressed, and all the empty trays are
// planted while it is open.
//
// A player who follows the advice is advised on at once, one thing after the other; one who does
// something useful unasked has taken over, and the coach waits for the next hesitation. Each
// kind of advice stops once the player has done that thing unasked `stop_after_own` times.
//
// It never acts for the player and never holds the clock. It reads only what the screen shows.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/guide/guide_pointing.h"

namespace engine {
class World;
}

struct Guide_Kitchen;
class Zombie_Base;

enum class Coach_Hint { plant, cut_corn, send_batch, make_wrap, add_filling, roll_wrap, serve, collect_coins };
inline constexpr int coach_hint_count = 8;

template <>
struct engine::EnumNames<Coach_Hint> {
    static constexpr std::array<std::string_view, coach_hint_count> names{
        "plant", "cut_corn", "send_batch", "make_wrap", "add_filling", "roll_wrap", "serve", "collect_coins"};
};

/// What the planting menu needs first: planting wants it open, the shelf and the line want it shut.
enum class Coach_Menu { as_is, open, close };

template <>
struct engine::EnumNames<Coach_Menu> {
    static constexpr std::array<std::string_view, 3> names{"as_is", "open", "close"};
};

struct Coach_Advice {
    Coach_Hint hint = Coach_Hint::plant;
    /// Not `as_is`: the hand points at the helper cook, to open or close the menu first.
    Coach_Menu menu = Coach_Menu::as_is;
    Guide_Pointing pointing;
};

class First_Day_Coach {
public:
    /// Set by the scene: the seconds without a useful press that count as hesitating; the share
    /// of its patience past which a customer is about to leave; how often a thing done unasked
    /// stops its advice; the seconds coins may lie before they come before the wrap work, and the
    /// seconds left on the clock from which they come first.
    float hesitation_seconds = 0;
    float about_to_leave = 0;
    int stop_after_own = 0;
    float coins_wait_seconds = 0;
    int sweep_seconds_left = 0;

    /// Starts watching from the kitchen as it is now: the player is given the time to act before
    /// the first advice.
    void begin(const Guide_Kitchen& kitchen, engine::World& world);
    /// Once a frame: notes what the player did since the last frame and returns the advice to
    /// show now, or nothing (the hand rests).
    std::optional<Coach_Advice> update(const Guide_Kitchen& kitchen, engine::World& world);
    /// The next useful thing, leaving out the advice that has stopped; nothing when the kitchen
    /// only waits. Advice without a gesture says what comes as soon as the kitchen is ready for
    /// it (a wrap still on its way to the line).
    std::optional<Coach_Advice> next_thing(const Guide_Kitchen& kitchen, engine::World& world) const;

    bool stopped(Coach_Hint hint) const { return own(hint) >= stop_after_own; }
    /// How often the player did `hint`'s thing unasked.
    int own(Coach_Hint hint) const { return done_unasked_[static_cast<std::size_t>(hint)]; }

private:
    /// What the screen shows of the player's progress, compared frame to frame.
    struct Look {
        std::array<bool, 3> trays_planting{};
        bool corn_on_board = false;
        float cut = 0;
        bool batch_ready = false;
        bool wrap_open = false;
        std::size_t fillings = 0;
        int ready = 0;
        int lines_served = 0;
        int coins_landed = 0;
        bool menu_open = false;
    };
    Look look(const Guide_Kitchen& kitchen, engine::World& world) const;
    /// The things done between two looks.
    std::vector<Coach_Hint> done_between(const Look& before, const Look& now) const;
    /// A customer waiting for a wrap has just passed `about_to_leave`; each is counted once a visit.
    bool newly_about_to_leave(const Guide_Kitchen& kitchen, engine::World& world);

    Look last_;
    std::array<int, coach_hint_count> done_unasked_{};
    /// The advice on the screen; a menu prompt counts as its own step.
    std::optional<Coach_Hint> showing_;
    bool showing_menu_ = false;
    bool following_ = false;
    double last_useful_ = 0;
    std::optional<Coach_Hint> best_;
    double best_since_ = 0;
    /// Since when coins lie on the counter.
    std::optional<double> coins_since_;
    std::vector<engine::Ref<Zombie_Base>> urged_;
};
