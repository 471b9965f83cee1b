/*
 * Holds keyframes sorted by time and computes the value between them. The constructors sort and
 * add_key inserts in place, because evaluate finds its segment by binary search.
 */
#include "engine/tween/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep their given order; between the curve's ends, the last
    // of them applies from that time on.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float start_time, float start_value, float end_time, float end_value) {
    float span = end_time - start_time;
    // Equal tangents on both keys make the cubic a straight line; a zero span gets slope 0 instead
    // of a division by zero.
    float slope = span != 0.0f ? (end_value - start_value) / span : 0.0f;
    return AnimationCurve{{start_time, start_value, slope, slope}, {end_time, end_value, slope, slope}};
}

AnimationCurve AnimationCurve::ease_in_out(float start_time, float start_value, float end_time, float end_value) {
    return AnimationCurve{{start_time, start_value, 0, 0}, {end_time, end_value, 0, 0}};
}

void AnimationCurve::add_key(const Keyframe& key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // With `time` strictly between the end keys, `right` has a key before it and the span is above
    // 0.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float span = k1.time - k0.time;
    // Tested before the sum, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(k0.out_tangent) || std::isinf(k1.in_tangent)) return k0.value;
    const float u = (time - k0.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    // Tangents are per unit of time, so the span scales them to u. Flat keys of 0 at 0 and 10 at 2
    // give 1.5625 at time 0.5 (u = 0.25).
    return h00 * k0.value + h10 * span * k0.out_tangent + h01 * k1.value + h11 * span * k1.in_tangent;
}

}  // namespace engine
