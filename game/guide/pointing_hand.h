// The pointing hand's motion, the one the first-day guide and the first-time hints both show: a
// tap lifts off its target and comes down on it once a period, a hold presses it and stays with
// a slow pulse, a drag or a sweep carries the hand from where the finger goes down to where it
// comes up and rests a moment at each end. The hand comes from below its target, from above
// where below would be off the screen, or from the right, turned a quarter round, where asked.
#pragma once

#include "engine/core/math.h"
#include "game/guide/guide_pointing.h"

namespace engine {
class Fields;
class GameObject;
}  // namespace engine

struct Hand_Motion {
    /// A tap's height and period; a hold's press depth; a drag's or sweep's seconds one way; set
    /// by the scene.
    float tap_height = 0;
    float tap_seconds = 0;
    float hold_depth = 0;
    float drag_seconds = 0;
    /// Below this world height the hand would hang off the screen's bottom: it points down from
    /// above instead; set by the scene.
    float point_down_below = 0;

    /// The hand points at `point` from above.
    bool from_above(engine::Vec3 point) const { return point.y < point_down_below; }
    /// Turns `hand` (an object whose position is the fingertip) the way it comes from, and puts it
    /// where gesture `p` has it `clock` seconds in.
    void place(engine::GameObject& hand, const Guide_Pointing& p, float clock) const;

    /// Its fields, under their own names, for the component that shows the hand.
    void fields(engine::Fields& f);
};
