// Animators: a component that runs an animator controller on its object, and the system that
// advances every animator in the frame's fourth phase (after updates and routines).
//
// Each frame an animator that is enabled on an active object first takes at most one transition,
// then moves its state's time on by the frame time x `speed` x the state's speed, raises the
// clip's events whose times it has passed (every cycle of a looping clip, once for one that does
// not loop), and finally writes the clip's values at the new time. A speed of 0 (or a frame of
// no time, as at time scale 0) freezes it entirely: no transition, no time, no events.
//
// Parameters keep their values while the animator is disabled; its state does not: it returns
// to the controller's default state, to start from its beginning on the next frame it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Animator : public Component {
    ENGINE_COMPONENT(Animator, Component)

    /// Shared content; changing it starts over with the new controller's defaults.
    std::shared_ptr<const AnimatorController> controller;
    /// Multiplies the frame time; 0 freezes the animator (negative counts as 0).
    float speed = 1;
    /// Run on unscaled time, so that the animator moves on while the game is paused.
    bool unscaled = false;

    // Parameters. Unknown names and the wrong kind are logged as warnings and ignored.
    void set_bool(std::string_view name, bool value);
    /// Also reads a trigger: whether it is set and not yet consumed.
    bool get_bool(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    /// Stays set until a transition that tests it is taken.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);

    /// Switches to the named state at its beginning, without a transition.
    void play(std::string_view state);
    /// Empty without a controller.
    std::string_view current_state() const;
    bool is_in_state(std::string_view state) const { return current_state() == state; }
    /// Time in the current state over its clip's length: its whole part counts finished cycles,
    /// and a clip that does not loop goes on past 1.
    float normalized_time() const;
    /// Nothing more happens by time alone: its state's clip holds its last values (a clip that
    /// does not loop, played to its end) or has none, and no transition can be taken until a
    /// parameter changes. A looping clip never settles.
    bool settled() const;
    /// Seconds of its own time (before `speed`) until its picture next changes: 0 while it
    /// moves on every frame, the time to the next frame of a flip-book (a clip of pictures
    /// alone, which loops on without events or a transition that time could bring), infinity
    /// once settled.
    double seconds_until_change() const;

    void on_enable() override;
    void on_disable() override;
    /// speed, unscaled, current_state (read only), then every parameter by its own name.
    void fields(Fields& f) override;

private:
    friend class AnimationSystem;

    struct Value {
        bool flag = false;  // bools and triggers
        int integer = 0;
        float number = 0;
    };

    void advance(float delta_time);
    void bind();
    void enter(int state);
    bool take_transition();
    bool conditions_hold(const AnimatorTransition& transition) const;
    bool exit_time_reached(float exit_time) const;
    /// False when a handler changed the state or stopped the animator.
    bool raise_events(const AnimationClip& clip, double from, double to, bool include_start);
    void apply(const AnimationClip& clip, float time);
    GameObject* target(std::string_view path, const AnimationClip& clip);

    int parameter(std::string_view name, ParameterKind kind, bool accept_trigger = false) const;
    Value read(std::string_view name, ParameterKind kind, bool accept_trigger = false) const;
    Value* write(std::string_view name, ParameterKind kind);
    void warn(std::string_view text) const;

    static Value initial(const AnimatorParameter& parameter);
    static double clip_length(const AnimatorState& state);

    // The controller the values and state below belong to; held so that a replaced controller
    // cannot be mistaken for a new one at the same address.
    std::shared_ptr<const AnimatorController> bound_;
    std::vector<Value> values_;  // one per parameter of bound_
    int state_ = -1;
    double time_ = 0;            // seconds in the current state, at its own speed
    bool at_start_ = true;       // the state's time 0 has not been played yet
    std::uint64_t entries_ = 0;  // state entries so far: tells when a handler switched the state
    bool reported_missing_ = false;
};

/// Every enabled animator on an active object, in the order they were enabled.
class AnimationSystem {
public:
    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// Advances each animator by the scaled or the unscaled frame time (seconds).
    void advance(float delta_time, float unscaled_delta_time);
    std::size_t animator_count() const { return animators_.size(); }
    /// Real seconds until an animator next changes something at `time_scale` (unscaled ones at
    /// any): 0 while one moves every frame, the next frame of a flip-book, infinity when all
    /// are settled.
    double seconds_until_due(float time_scale) const;
    /// Real time that passed with no frame (the screen stood still, so no animator was due):
    /// the animators run on by it.
    void pass_still_time(float delta_time, float unscaled_delta_time) { advance(delta_time, unscaled_delta_time); }

private:
    friend class Animator;
    void add(Animator& animator) { animators_.emplace_back(animator); }
    void remove(Animator& animator);

    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
