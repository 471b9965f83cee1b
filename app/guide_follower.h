// A newcomer who does only what the guide's hand shows (the first-day guide's, or a first-time
// hint's), and nothing else: once the hand has pointed somewhere for a moment, it presses, holds,
// drags or sweeps there, through the same pointer a player's finger moves (by way of a Hand). It
// holds for as long as the hand asks to hold, presses again what the hand still shows after a
// while, and rests whenever the hand does. It is how the guide, its coach and the hints are
// measured (the `follow_guide` scenario command); it reads their own account of the hand
// (gesture, target, points) and nothing of the kitchen.
#pragma once

#include <string>
#include <vector>

#include "app/hand.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/guide/guide_pointing.h"

namespace engine {
class World;
}

class Zombie_Base;

namespace app {

class GuideFollower {
public:
    /// What it saw of the day so far.
    struct Tally {
        int day = 0;
        /// Customers who reached the counter; of them served and left angry.
        int arrived = 0;
        int served = 0;
        int angry = 0;
        int takings = 0;
    };

    /// Seconds a newcomer takes to see where the hand points before acting on it, and to try
    /// again when the hand still shows the same after its gesture.
    static constexpr float kReactionSeconds = 0.6f;
    static constexpr float kRetrySeconds = 1.5f;

    explicit GuideFollower(engine::World& world) : world_(world), hand_(world) {}

    /// Decides and sets the pointer for the frame about to run.
    void before_frame();
    /// Takes note of the customers the frame brought and sent away.
    void after_frame();
    /// The day's end panel is up.
    bool done() const;
    /// There is a kitchen day to play.
    bool in_kitchen() const;
    Tally tally() const;

private:
    void act(Guide_Gesture gesture, const std::string& target, engine::Vec3 from, engine::Vec3 to);
    /// Lets go of a hold the hand no longer asks for.
    void end_hold();

    engine::World& world_;
    Hand hand_;
    /// What the hand showed when first seen, and when; when the newcomer last acted on it.
    std::string seen_;
    double seen_at_ = 0;
    bool acted_ = false;
    double acted_at_ = 0;
    bool holding_ = false;
    std::string held_;
    Tally tally_;
    std::vector<engine::Ref<Zombie_Base>> waiting_;
    std::vector<engine::Ref<Zombie_Base>> angry_;
};

}  // namespace app
