#include "app/guide_follower.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/scenario.h"
#include "engine/world/world.h"
#include "game/customers/zombie_base.h"
#include "game/day/game_manager.h"
#include "game/guide/first_day_guide.h"
#include "game/guide/first_time_hints.h"

namespace app {

namespace {

/// A drag carries the shawarma over in this long; a sweep moves this many seconds per world unit
/// (at least `kSweepShortest`), as a finger does.
constexpr float kDragSeconds = 0.4f;
constexpr float kSweepSecondsPerUnit = 0.05f;
constexpr float kSweepShortest = 0.3f;

/// What the hand on the screen asks: the first-day guide's while it speaks, else a first-time
/// hint's. Both say it the same way.
struct Shown {
    Guide_Gesture gesture = Guide_Gesture::none;
    std::string pointing_at;
    std::string drag_to;
    engine::Vec3 from;
    engine::Vec3 to;
    /// A hint's hand follows its thing as it moves: the same thing is the same showing wherever
    /// it has walked to.
    bool follows_its_thing = false;
};

std::optional<Shown> what_the_hand_asks(engine::World& world) {
    if (const First_Day_Guide* guide = world.find_object_of_type<First_Day_Guide>();
        guide && guide->is_speaking && guide->gesture != Guide_Gesture::none)
        return Shown{guide->gesture, guide->pointing_at, guide->drag_to, guide->hand_from, guide->hand_to};
    if (const First_Time_Hints* hints = world.find_object_of_type<First_Time_Hints>();
        hints && hints->visible && hints->gesture != Guide_Gesture::none)
        return Shown{hints->gesture, hints->pointing_at, {}, hints->hand_from, hints->hand_to, true};
    return std::nullopt;
}

/// What the hand shows, as the newcomer tells one showing from another: a sweep is the same
/// sweep however far the coins lie, and a walking thief the same thief.
std::string what_it_shows(const Shown& shown) {
    std::string text = std::string(enum_name(shown.gesture)) + "|" + shown.pointing_at + "|" + shown.drag_to;
    if (shown.gesture == Guide_Gesture::sweep || shown.follows_its_thing) return text;
    auto rounded = [](float v) { return std::to_string(std::lround(v * 10)); };
    return text + "|" + rounded(shown.from.x) + "," + rounded(shown.from.y);
}

}  // namespace

bool GuideFollower::in_kitchen() const { return Game_Manager::Instance.get() != nullptr; }

bool GuideFollower::done() const {
    const Game_Manager* day = Game_Manager::Instance.get();
    return day && day->is_over;
}

void GuideFollower::end_hold() {
    if (!holding_) return;
    holding_ = false;
    held_.clear();
    hand_.rest(ScenarioRunner::kStep);
}

void GuideFollower::before_frame() {
    const std::optional<Shown> shown = what_the_hand_asks(world_);
    if (holding_ && (!shown || shown->gesture != Guide_Gesture::hold || shown->pointing_at != held_)) end_hold();
    if (hand_.idle() && !holding_) {
        if (!shown) {
            seen_.clear();
        } else {
            const double now = world_.time().unscaled_time();
            const std::string showing = what_it_shows(*shown);
            if (showing != seen_) {
                seen_ = showing;
                seen_at_ = now;
                acted_ = false;
            }
            const bool seen_long_enough = now - seen_at_ >= kReactionSeconds;
            const bool again = !acted_ || now - acted_at_ >= kRetrySeconds;
            if (seen_long_enough && again) {
                act(shown->gesture, shown->pointing_at, shown->from, shown->to);
                acted_ = true;
                acted_at_ = now;
            }
        }
    }
    hand_.before_frame();
}

void GuideFollower::act(Guide_Gesture gesture, const std::string& target, engine::Vec3 from, engine::Vec3 to) {
    switch (gesture) {
    case Guide_Gesture::tap: hand_.tap(from); break;
    case Guide_Gesture::hold:
        // Down where it points, and down it stays until the hand asks for something else.
        hand_.drag_and_hold(from, from, ScenarioRunner::kStep);
        holding_ = true;
        held_ = target;
        break;
    case Guide_Gesture::drag: hand_.drag(from, to, kDragSeconds); break;
    case Guide_Gesture::sweep: {
        const engine::Vec3 d = to - from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        hand_.drag(from, to, std::max(kSweepShortest, length * kSweepSecondsPerUnit));
        break;
    }
    case Guide_Gesture::none: break;
    }
}

void GuideFollower::after_frame() {
    const Game_Manager* day = Game_Manager::Instance.get();
    if (!day) return;
    std::erase_if(waiting_, [](const engine::Ref<Zombie_Base>& z) { return !z || !z->Is_Wait; });
    // Back in its pool, a customer leaves these handles empty; its next visit is counted afresh.
    std::erase_if(angry_, [](const engine::Ref<Zombie_Base>& z) { return !z || !z->is_Argue; });
    for (Zombie_Base* z : world_.find_objects_of_type<Zombie_Base>()) {
        const bool waiting = std::any_of(waiting_.begin(), waiting_.end(), [z](const auto& w) { return w.get() == z; });
        if (z->Is_Wait && !waiting) {
            waiting_.emplace_back(z);
            ++tally_.arrived;
        }
        const bool angry = std::any_of(angry_.begin(), angry_.end(), [z](const auto& w) { return w.get() == z; });
        if (z->is_Argue && !angry) {
            angry_.emplace_back(z);
            ++tally_.angry;
        }
    }
    tally_.day = day->cur_day;
    tally_.served = day->Consumer_count;
    tally_.takings = day->coin_count;
}

GuideFollower::Tally GuideFollower::tally() const { return tally_; }

}  // namespace app
