#include "game/guide/pointing_hand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace {

constexpr float kPi = 3.14159265f;
/// A drag or sweep rests this share of its cycle at each end, so the eye sees where it starts.
constexpr float kDragRestShare = 0.2f;

/// Eases 0..1 in and out.
float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void Hand_Motion::place(engine::GameObject& hand, const Guide_Pointing& p, float clock) const {
    // The offsets below are towards the hand's wrist.
    const bool above = !p.from_the_side && from_above(p.from);
    const engine::Vec3 wrist = p.from_the_side ? engine::Vec3{1, 0, 0} : above ? engine::Vec3{0, 1, 0} : engine::Vec3{0, -1, 0};
    const engine::Vec3 scale = hand.local_scale();
    if ((scale.y < 0) != above) hand.set_local_scale({scale.x, -scale.y, scale.z});
    const float turn = p.from_the_side ? 90.0f : 0.0f;
    if (hand.local_euler_angles().z != turn) hand.set_local_euler_angles({0, 0, turn});

    engine::Vec3 at = p.from;
    switch (p.gesture) {
    case Guide_Gesture::tap: {
        const float phase = std::fmod(clock, tap_seconds) / tap_seconds;
        at = at + wrist * (tap_height * std::fabs(std::sin(phase * kPi)));
        break;
    }
    case Guide_Gesture::hold: {
        // A slow pulse that says "keep holding".
        const float pulse = 0.5f + 0.5f * std::sin(clock * 4);
        at = at - wrist * (hold_depth * pulse);
        break;
    }
    case Guide_Gesture::drag:
    case Guide_Gesture::sweep: {
        const float cycle = drag_seconds * (1 + 2 * kDragRestShare);
        const float t = std::fmod(clock, cycle) / drag_seconds - kDragRestShare;
        at = p.from + (p.to - p.from) * smooth(std::clamp(t, 0.0f, 1.0f));
        break;
    }
    case Guide_Gesture::none: break;
    }
    hand.set_position({at.x, at.y, hand.position().z});
}

void Hand_Motion::fields(engine::Fields& f) {
    f("tap_height", tap_height)("tap_seconds", tap_seconds)("hold_depth", hold_depth)("drag_seconds", drag_seconds);
    f("point_down_below", point_down_below);
}
