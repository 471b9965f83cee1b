// Animation curves: a value over time drawn through keyframes, as designers author them.
//
// Between two keys the curve is a cubic Hermite segment whose slopes are the left key's out
// tangent and the right key's in tangent (value units per second). Before the first key and after
// the last the curve holds the end value. An infinite tangent makes a step: the segment keeps the
// left key's value until the right key. A curve can serve as a tween's ease, or wherever else a
// designer draws a shape over time.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;  // seconds (or any unit the user of the curve chooses)
    float value = 0;
    float in_tangent = 0;
    float out_tangent = 0;

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (start_time, start_value) to (end_time, end_value).
    static AnimationCurve linear(float start_time, float start_value, float end_time, float end_value);
    /// Flat at both ends: a smooth start and a smooth stop.
    static AnimationCurve ease_in_out(float start_time, float start_value, float end_time, float end_value);

    /// Inserts a key at its place in time (after any key with the same time).
    void add_key(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    /// The last key's time, 0 without keys.
    float end_time() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// The value at `time`; 0 without keys.
    float evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
