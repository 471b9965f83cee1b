// What a guide's pointing hand asks of the player: the gesture, on what, from where to where.
//
// The first-day guide and its coach (first_day_guide.h) say it through one `Guide_Pointing`
// a frame; a player reads it off the hand, a scenario off the guide's fields, in world units.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

/// How the hand moves over its target: a tap comes down on it, a hold presses it and stays, a
/// drag carries it to the drop point, a sweep runs along a line.
enum class Guide_Gesture { none, tap, hold, drag, sweep };

template <>
struct engine::EnumNames<Guide_Gesture> {
    static constexpr std::array<std::string_view, 5> names{"none", "tap", "hold", "drag", "sweep"};
};

struct Guide_Pointing {
    Guide_Gesture gesture = Guide_Gesture::none;
    /// What is pressed, held or dragged (the counter for a sweep); valid for the frame only.
    engine::GameObject* target = nullptr;
    /// Where the finger goes down, and for a drag or sweep where it comes up.
    engine::Vec3 from;
    engine::Vec3 to;
    /// A drag's drop target's name.
    std::string drop_name;
    /// The hand comes from the right rather than from below (or above): for a button whose
    /// label it would otherwise hide, on the bubble.
    bool from_the_side = false;
};

/// A tap on `target` where a press reaches it, or no gesture while it is hidden.
Guide_Pointing tap_on(engine::GameObject* target);
/// The middle of what a press on `object` reaches: its press area, which may sit off its pivot.
engine::Vec3 press_point(const engine::GameObject& object);
/// Where a drop reaches `customer`: the middle of its body.
engine::Vec3 drop_point(const engine::GameObject& customer);
/// Shown on the screen: the object and all its parents are active.
bool guide_shown(const engine::GameObject* object);
