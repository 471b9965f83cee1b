/*
 * Plays a controller's states on a game object: parameters choose the transitions, the current
 * state supplies the clip, and the clip's tracks write to the object and its children. Parameter
 * writes and each step go through bind, which resets values and state when the controller has been
 * replaced. A step then runs in a fixed order: one transition at most, time, events, track values.
 * The system at the end steps the enabled animators and works out how long the screen can stand
 * still before one of them is due.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"

// Handlers of animation events run in the middle of an animator's step and may switch its state,
// disable it, deactivate its object or swap its controller. Every step therefore keeps its own
// hold on the controller and clip it is playing, and after each handler checks the count of state
// entries and whether the animator still runs; if either changed, the rest of the step is dropped.

namespace engine {

namespace {

const char* kind_name(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Bool: return "a bool";
    case ParameterKind::Int: return "an integer";
    case ParameterKind::Float: return "a float";
    case ParameterKind::Trigger: return "a trigger";
    }
    return "";
}

}  // namespace

// ---- parameters ----

Animator::Value Animator::initial(const AnimatorParameter& parameter) {
    // One default fills all three forms, and the parameter's kind picks the field later: 2.7
    // becomes true, 2 and 2.7.
    return {.flag = parameter.default_value != 0,
            .integer = static_cast<int>(parameter.default_value),
            .number = parameter.default_value};
}

void Animator::warn(std::string_view text) const {
    world().log().warning("animator on " + game_object().path() + ": " + std::string(text));
}

// Shared check behind the getters and setters: it logs why a name can't be used and returns -1,
// which readers turn into a zero value and writers into no write. `accept_trigger` is how get_bool
// can read a trigger too.
int Animator::parameter(std::string_view name, ParameterKind kind, bool accept_trigger) const {
    if (!controller) {
        warn("no controller for parameter " + std::string(name));
        return -1;
    }
    int index = controller->parameter_index(name);
    if (index < 0) {
        warn("no parameter " + std::string(name));
        return -1;
    }
    ParameterKind actual = controller->parameters[index].kind;
    if (actual != kind && !(accept_trigger && actual == ParameterKind::Trigger)) {
        warn("parameter " + std::string(name) + " is not " + kind_name(kind));
        return -1;
    }
    return index;
}

Animator::Value Animator::read(std::string_view name, ParameterKind kind, bool accept_trigger) const {
    int index = parameter(name, kind, accept_trigger);
    if (index < 0) return {};
    // Until the first write or frame the values are still the controller's defaults.
    return bound_ == controller ? values_[index] : initial(controller->parameters[index]);
}

Animator::Value* Animator::write(std::string_view name, ParameterKind kind) {
    int index = parameter(name, kind);
    if (index < 0) return nullptr;
    // Binding comes before the pointer is taken, because bind refills `values_` and would wipe a
    // value written earlier. The pointer is good only until the next controller change.
    bind();
    return &values_[index];
}

void Animator::set_bool(std::string_view name, bool value) {
    if (Value* v = write(name, ParameterKind::Bool)) v->flag = value;
}

bool Animator::get_bool(std::string_view name) const { return read(name, ParameterKind::Bool, true).flag; }

void Animator::set_integer(std::string_view name, int value) {
    if (Value* v = write(name, ParameterKind::Int)) v->integer = value;
}

int Animator::get_integer(std::string_view name) const { return read(name, ParameterKind::Int).integer; }

void Animator::set_float(std::string_view name, float value) {
    if (Value* v = write(name, ParameterKind::Float)) v->number = value;
}

float Animator::get_float(std::string_view name) const { return read(name, ParameterKind::Float).number; }

void Animator::set_trigger(std::string_view name) {
    if (Value* v = write(name, ParameterKind::Trigger)) v->flag = true;
}

void Animator::reset_trigger(std::string_view name) {
    if (Value* v = write(name, ParameterKind::Trigger)) v->flag = false;
}

// ---- states ----

void Animator::bind() {
    if (bound_ == controller) return;
    bound_ = controller;
    values_.clear();
    state_ = -1;
    if (!bound_) return;
    // One value per parameter in the same order, so an index from parameter_index fits both lists.
    for (const AnimatorParameter& p : bound_->parameters) values_.push_back(initial(p));
    for (const std::string& problem : bound_->problems())
        world().log().error("animator on " + game_object().path() + ": " + problem);
    enter(bound_->default_state_index());
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    at_start_ = true;
    // Counts re-entry of the same state too, so a step notices a handler that restarts the state
    // it is in.
    ++entries_;
    reported_missing_ = false;
}

void Animator::play(std::string_view state) {
    bind();
    int index = bound_ ? bound_->state_index(state) : -1;
    if (index < 0) {
        warn("no state " + std::string(state));
        return;
    }
    enter(index);
}

std::string_view Animator::current_state() const {
    if (!controller) return {};
    if (bound_ == controller) return state_ >= 0 ? std::string_view(bound_->states[state_].name) : std::string_view();
    int index = controller->default_state_index();
    return index >= 0 ? std::string_view(controller->states[index].name) : std::string_view();
}

// A state without a clip counts as one second long, so exit times and normalized time still have a
// scale to run on.
double Animator::clip_length(const AnimatorState& state) { return state.clip ? state.clip->length : 1.0; }

float Animator::normalized_time() const {
    if (bound_ != controller || state_ < 0) return 0;
    double length = clip_length(bound_->states[state_]);
    return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

void Animator::on_enable() {
    bind();
    world().animation().add(*this);
}

void Animator::on_disable() {
    world().animation().remove(*this);
    // Rewinds to the default state but leaves `values_` alone. The new entry count also stops a
    // step that is in progress when a handler disables this animator.
    if (bound_) enter(bound_->default_state_index());
}

void Animator::fields(Fields& f) {
    bind();
    std::string state(current_state());
    f("speed", speed)("unscaled", unscaled)("current_state", state);
    if (!bound_) return;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = bound_->parameters[i];
        switch (p.kind) {
        case ParameterKind::Bool:
        case ParameterKind::Trigger: f(p.name, values_[i].flag); break;
        case ParameterKind::Int: f(p.name, values_[i].integer); break;
        case ParameterKind::Float: f(p.name, values_[i].number); break;
        }
    }
}

// ---- transitions ----

bool Animator::conditions_hold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        int index = bound_->parameter_index(c.parameter);
        // An unknown parameter blocks the transition; take_transition counts on this when it looks
        // the names up again without a check.
        if (index < 0) return false;
        const Value& v = values_[index];
        // Each kind is turned into a number so that one set of tests serves them: a flag is 1 or
        // 0, and If on an integer means not zero.
        double value = 0;
        switch (bound_->parameters[index].kind) {
        case ParameterKind::Bool:
        case ParameterKind::Trigger: value = v.flag ? 1 : 0; break;
        case ParameterKind::Int: value = v.integer; break;
        case ParameterKind::Float: value = v.number; break;
        }
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If: holds = value != 0; break;
        case ConditionMode::IfNot: holds = value == 0; break;
        case ConditionMode::Greater: holds = value > c.threshold; break;
        case ConditionMode::Less: holds = value < c.threshold; break;
        case ConditionMode::Equals: holds = value == c.threshold; break;
        case ConditionMode::NotEqual: holds = value != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::exit_time_reached(float exit_time) const {
    const AnimatorState& state = bound_->states[state_];
    double length = clip_length(state);
    if (length <= 0) return true;
    double n = time_ / length;
    // In a loop, an exit time below 1 is met anew in each cycle: with length 2 and exit time 0.75,
    // time 3 is halfway through its cycle and too early, while time 3.5 is just enough.
    if (exit_time < 1 && state.clip && state.clip->loop) return n - std::floor(n) >= exit_time;
    // Otherwise the total time counts, so an exit time of 2 waits for two full runs.
    return n >= exit_time;
}

bool Animator::take_transition() {
    const std::string& current = bound_->states[state_].name;
    // Transitions from any state are tried first, wherever they stand in the list; within each
    // pass the first that fits wins.
    for (bool from_any : {true, false}) {
        for (const AnimatorTransition& t : bound_->transitions) {
            if ((t.from == kAnyState) != from_any || (!from_any && t.from != current)) continue;
            int to = bound_->state_index(t.to);
            // Any-state transitions skip the running state, which would otherwise restart on each
            // frame while the conditions hold. A state's own transition back to itself is allowed.
            if (to < 0 || (from_any && to == state_)) continue;
            if (t.has_exit_time && !exit_time_reached(t.exit_time)) continue;
            if (!conditions_hold(t)) continue;
            for (const AnimatorCondition& c : t.conditions) {
                int index = bound_->parameter_index(c.parameter);
                // Triggers are used up only by the transition that is taken; a rejected one leaves
                // its triggers set.
                if (bound_->parameters[index].kind == ParameterKind::Trigger) values_[index].flag = false;
            }
            enter(to);
            return true;
        }
    }
    return false;
}

// ---- the step ----

void Animator::advance(float delta_time) {
    bind();
    if (state_ < 0) return;
    float step = delta_time * std::max(speed, 0.0f);
    // Leaves before take_transition, so a frozen animator uses up no triggers. The negated test
    // also stops a step that isn't a number.
    if (!(step > 0)) return;
    take_transition();

    std::shared_ptr<const AnimatorController> keep = bound_;
    const AnimatorState& state = keep->states[state_];
    double from = time_;
    bool include_start = at_start_;
    // After a transition the whole step goes to the state just entered. A frame of 0.1 at speed 2
    // and state speed 0.5 adds 0.1.
    time_ += static_cast<double>(step) * std::max(state.speed, 0.0f);
    // Time and the start flag are updated before the events, since a handler may enter a new state
    // and a later write here would spoil its fresh start.
    at_start_ = false;
    std::shared_ptr<const AnimationClip> clip = state.clip;
    if (!clip) return;
    if (!raise_events(*clip, from, time_, include_start)) return;
    apply(*clip, clip->local_time(time_));
}

bool Animator::raise_events(const AnimationClip& clip, double from, double to, bool include_start) {
    if (clip.events.empty()) return true;
    const std::uint64_t entry = entries_;
    auto raise = [&](const AnimationEvent& e) {
        if (!game_object().send_message(e.name, e.arg)) world().log().error("animation event " + e.name + " has no receiver");
        return entries_ == entry && is_active_and_enabled();
    };
    double length = clip.length;
    if (length <= 0) {
        if (include_start)
            for (const AnimationEvent& e : clip.events)
                if (!raise(e)) return false;
        return true;
    }
    // Each cycle c of a looping clip raises event e at c * length + e.time of the state's time;
    // the frame raises those in (from, to], and time 0 too on the state's first frame. A frame is
    // never long enough to need more than a few cycles; past that, the oldest are dropped.
    constexpr double kMaxCycles = 8;
    double first = 0, last = 0;
    if (clip.loop) {
        last = std::floor(to / length);
        // Starts a cycle early and lets the test below drop what was raised before. With length 1,
        // from 2.9 to 3.1, cycles 1 to 3 are searched: an event at 0.95 is raised at 2.95 and one
        // at 0 is raised at 3. A jump from 0 to 20 searches only cycles 12 to 20.
        first = std::max({0.0, std::floor(from / length) - 1, last - kMaxCycles});
    }
    for (double cycle = first; cycle <= last; ++cycle) {
        for (const AnimationEvent& e : clip.events) {
            if (e.time < 0 || e.time > clip.length) continue;
            double at = cycle * length + e.time;
            // `from` itself is excluded because the previous frame included it as its end; a
            // state's first frame has no frame before it.
            bool passed = at > from || (include_start && at == from);
            if (passed && at <= to && !raise(e)) return false;
        }
    }
    return true;
}

GameObject* Animator::target(std::string_view path, const AnimationClip& clip) {
    GameObject* found = path.empty() ? &game_object() : game_object().find_child(path);
    if (!found && !reported_missing_) {
        reported_missing_ = true;
        warn("clip " + clip.name + " animates " + std::string(path) + ", which is not there");
    }
    return found;
}

void Animator::apply(const AnimationClip& clip, float time) {
    const std::uint64_t entry = entries_;
    // Bools go first: an active flag may run callbacks that stop the animator, and then no picture
    // or float of this clip has been written yet.
    for (const BoolTrack& track : clip.bools) {
        // An empty track samples as false, which would switch its target off; float tracks are
        // guarded the same way against a stray 0.
        if (track.keys.empty()) continue;
        GameObject* object = target(track.path, clip);
        if (!object) continue;
        bool value = track.sample(time);
        switch (track.property) {
        case BoolProperty::Active:
            object->set_active(value);
            // Switching objects on or off runs their callbacks, which may stop this animator.
            if (entries_ != entry || !is_active_and_enabled()) return;
            break;
        case BoolProperty::FlipX:
            if (auto* renderer = object->get_component<SpriteRenderer>()) renderer->flip_x = value;
            break;
        }
    }
    for (const SpriteTrack& track : clip.sprites) {
        const Sprite* sprite = track.sample(time);
        GameObject* object = sprite ? target(track.path, clip) : nullptr;
        if (!object) continue;
        if (auto* renderer = object->get_component<SpriteRenderer>()) renderer->sprite = *sprite;
    }
    for (const FloatTrack& track : clip.floats) {
        if (track.keys.empty()) continue;
        GameObject* object = target(track.path, clip);
        if (!object) continue;
        float value = track.sample(time);
        // The full transform is read and written back with one part changed, so several tracks can
        // drive different axes of one object in the same frame. Colour tracks write the transform
        // back as it was.
        Vec3 position = object->local_position();
        Vec3 scale = object->local_scale();
        Vec3 euler = object->local_euler_angles();
        auto* renderer = object->get_component<SpriteRenderer>();
        switch (track.property) {
        case FloatProperty::PositionX: position.x = value; break;
        case FloatProperty::PositionY: position.y = value; break;
        case FloatProperty::PositionZ: position.z = value; break;
        case FloatProperty::ScaleX: scale.x = value; break;
        case FloatProperty::ScaleY: scale.y = value; break;
        case FloatProperty::ScaleZ: scale.z = value; break;
        case FloatProperty::RotationZ: euler.z = value; break;
        case FloatProperty::ColorR:
            if (renderer) renderer->color.r = value;
            break;
        case FloatProperty::ColorG:
            if (renderer) renderer->color.g = value;
            break;
        case FloatProperty::ColorB:
            if (renderer) renderer->color.b = value;
            break;
        case FloatProperty::ColorA:
            if (renderer) renderer->color.a = value;
            break;
        }
        object->set_local_position(position);
        object->set_local_scale(scale);
        object->set_local_euler_angles(euler);
    }
}

bool Animator::settled() const {
    if (bound_ != controller) return false;  // binds, and enters its default state, on its next frame
    if (state_ < 0 || !(speed > 0)) return true;
    const AnimatorState& state = bound_->states[state_];
    const bool time_runs = state.speed > 0;
    if (at_start_) return false;
    if (const AnimationClip* clip = state.clip.get(); clip && time_runs) {
        const bool animates = !clip->sprites.empty() || !clip->floats.empty() || !clip->bools.empty() || !clip->events.empty();
        // A loop keeps going if it has something to play. A clip that doesn't loop is done at its
        // length, as the step that got there has already written the last values.
        if (clip->loop ? animates && clip->length > 0 : time_ < clip->length) return false;
    }
    const std::string& current = state.name;
    for (const AnimatorTransition& t : bound_->transitions) {
        const bool from_any = t.from == kAnyState;
        if (!from_any && t.from != current) continue;
        const int to = bound_->state_index(t.to);
        // The same choice of targets as in take_transition; the two must agree, or the screen
        // could stand still with a transition waiting.
        if (to < 0 || (from_any && to == state_)) continue;
        // An exit time still ahead is reached by time alone, once the conditions let it through.
        if (conditions_hold(t) && (!t.has_exit_time || time_runs || exit_time_reached(t.exit_time))) return false;
    }
    return true;
}

double Animator::seconds_until_change() const {
    if (settled()) return std::numeric_limits<double>::infinity();
    const AnimatorState& state = bound_->states[state_];
    const AnimationClip* clip = state.clip.get();
    const bool flipbook = clip && clip->loop && clip->length > 0 && clip->floats.empty() && clip->bools.empty() &&
                          clip->events.empty() && !clip->sprites.empty() && state.speed > 0;
    if (!flipbook) return 0;
    for (const AnimatorTransition& t : bound_->transitions)
        if ((t.from == kAnyState || t.from == state.name) && (t.has_exit_time || conditions_hold(t))) return 0;
    // The next key of any of its pictures after where the clip is now, wrapping to the next cycle.
    const double now = clip->local_time(time_);
    double next = clip->length;
    for (const SpriteTrack& track : clip->sprites)
        for (const SpriteKey& key : track.keys) {
            // A key at or before `now` comes round again one length later. In a clip of length 1
            // with keys at 0, 0.25, 0.5 and 0.75, the next change after 0.8 is the key at 0, due
            // at 1.
            const double at = key.time > now ? key.time : key.time + clip->length;
            next = std::min(next, at);
        }
    // Dividing by both speeds turns clip time into frame time: 0.2 left at speed 2 and state speed
    // 1 gives 0.1.
    return std::max(0.0, next - now) / (std::max(speed, 0.0f) * state.speed);
}

// ---- the system ----

void AnimationSystem::remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimationSystem::advance(float delta_time, float unscaled_delta_time) {
    // A snapshot, because event handlers enable, disable and destroy animators as they run.
    std::vector<Ref<Animator>> running = animators_;
    for (const Ref<Animator>& ref : running) {
        // An animator enabled by a handler during this loop isn't in the snapshot and first runs
        // on the next call; one stopped or destroyed before its turn is skipped.
        Animator* animator = ref.get();
        if (!animator || !animator->is_active_and_enabled()) continue;
        animator->advance(animator->unscaled ? unscaled_delta_time : delta_time);
    }
}

double AnimationSystem::seconds_until_due(float time_scale) const {
    double due = std::numeric_limits<double>::infinity();
    for (const Ref<Animator>& ref : animators_) {
        const Animator* animator = ref.get();
        if (!animator || !animator->is_active_and_enabled()) continue;
        // Scaled animators can't move while time stands still, and the division below would be by
        // zero.
        if (!animator->unscaled && time_scale <= 0) continue;
        // Frame time becomes real time: 0.1 at a time scale of 0.5 takes 0.2 real seconds.
        const double change = animator->seconds_until_change() / (animator->unscaled ? 1.0f : time_scale);
        if (change <= 0) return 0;
        due = std::min(due, change);
    }
    return due;
}

}  // namespace engine
