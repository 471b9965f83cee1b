// Animator controllers: the state machine an animator runs, as content data.
//
// A controller lists its parameters, its states (each playing a clip, or none, at a speed) and
// the transitions between them. Like clips it is built once and shared by every animator that
// uses it (`std::shared_ptr<const AnimatorController>`); the per-object values live in the
// `Animator`. There is no blending: a transition switches at once and the new state starts at
// its beginning. As with clips, every member has an initializer so that content names only what
// it sets.
//
//     AnimatorController customer{
//         .parameters = {{"walk", ParameterKind::Bool}, {"idle", ParameterKind::Bool}},
//         .states = {{"walk", walk_clip}, {"idle", idle_clip}},
//         .transitions = {{"walk", "idle", {{"idle", ConditionMode::If}}},
//                         {"idle", "walk", {{"walk", ConditionMode::If}}}},
//     };
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

/// A trigger is a bool that the transition it lets through clears again.
enum class ParameterKind { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name{};
    ParameterKind kind = ParameterKind::Bool;
    /// Bools and triggers: non-zero is set; ints take the whole part.
    float default_value = 0;
};

struct AnimatorState {
    std::string name{};
    /// Null: the state shows nothing of its own and lasts one second per cycle.
    std::shared_ptr<const AnimationClip> clip{};
    /// Multiplies the animator's speed while in this state.
    float speed = 1;
};

/// If / IfNot test bools and triggers; the comparisons test ints and floats against the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter{};
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

/// The `from` of a transition that may leave any state (except towards the state it is in).
inline constexpr std::string_view kAnyState = "Any State";

struct AnimatorTransition {
    /// A state's name, or kAnyState.
    std::string from{};
    std::string to{};
    /// All of them must hold.
    std::vector<AnimatorCondition> conditions{};
    /// Also wait until the state's normalised time reaches `exit_time` (below 1 on a looping
    /// clip: that point of every cycle or later).
    bool has_exit_time = false;
    float exit_time = 1;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorState> states{};
    /// Transitions from any state are tried first, then those of the current state, each group
    /// in the order listed; the first whose conditions hold is taken.
    std::vector<AnimatorTransition> transitions{};
    /// Where an animator starts and returns to when disabled; empty: the first state.
    std::string default_state{};

    /// -1 when there is no such parameter or state.
    int parameter_index(std::string_view name) const;
    int state_index(std::string_view name) const;
    /// -1 only when there are no states.
    int default_state_index() const;

    /// Names that lead nowhere and conditions that cannot work, one line each; empty when the
    /// controller is sound.
    std::vector<std::string> problems() const;
};

}  // namespace engine
