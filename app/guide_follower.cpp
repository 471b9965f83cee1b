#include "app/guide_follower.h"

#include <algorithm>
#include <cmath>

#include "app/scenario.h"
#include "engine/world/world.h"
#include "game/customers/zombie_base.h"
#include "game/day/game_manager.h"
#include "game/guide/first_day_guide.h"

namespace app {

namespace {

/// A drag carries the shawarma over in this long; a sweep moves this many seconds per world unit
/// (at least `kSweepShortest`), as a finger does.
constexpr float kDragSeconds = 0.4f;
constexpr float kSweepSecondsPerUnit = 0.05f;
constexpr float kSweepShortest = 0.3f;

/// What the hand shows, as the newcomer tells one showing from another: a sweep is the same
/// sweep however far the coins lie.
std::string what_it_shows(const First_Day_Guide& guide) {
    std::string shown = std::string(enum_name(guide.gesture)) + "|" + guide.pointing_at + "|" + guide.drag_to;
    if (guide.gesture == Guide_Gesture::sweep) return shown;
    auto rounded = [](float v) { return std::to_string(std::lround(v * 10)); };
    return shown + "|" + rounded(guide.hand_from.x) + "," + rounded(guide.hand_from.y);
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
    const First_Day_Guide* guide = world_.find_object_of_type<First_Day_Guide>();
    const bool shows = guide && guide->is_speaking && guide->gesture != Guide_Gesture::none;
    if (holding_ && (!shows || guide->gesture != Guide_Gesture::hold || guide->pointing_at != held_)) end_hold();
    if (hand_.idle() && !holding_) {
        if (!shows) {
            seen_.clear();
        } else {
            const double now = world_.time().unscaled_time();
            const std::string shown = what_it_shows(*guide);
            if (shown != seen_) {
                seen_ = shown;
                seen_at_ = now;
                acted_ = false;
            }
            const bool seen_long_enough = now - seen_at_ >= kReactionSeconds;
            const bool again = !acted_ || now - acted_at_ >= kRetrySeconds;
            if (seen_long_enough && again) {
                act();
                acted_ = true;
                acted_at_ = now;
            }
        }
    }
    hand_.before_frame();
}

void GuideFollower::act() {
    const First_Day_Guide& guide = *world_.find_object_of_type<First_Day_Guide>();
    switch (guide.gesture) {
    case Guide_Gesture::tap: hand_.tap(guide.hand_from); break;
    case Guide_Gesture::hold:
        // Down where it points, and down it stays until the hand asks for something else.
        hand_.drag_and_hold(guide.hand_from, guide.hand_from, ScenarioRunner::kStep);
        holding_ = true;
        held_ = guide.pointing_at;
        break;
    case Guide_Gesture::drag: hand_.drag(guide.hand_from, guide.hand_to, kDragSeconds); break;
    case Guide_Gesture::sweep: {
        const engine::Vec3 d = guide.hand_to - guide.hand_from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        hand_.drag(guide.hand_from, guide.hand_to, std::max(kSweepShortest, length * kSweepSecondsPerUnit));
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
