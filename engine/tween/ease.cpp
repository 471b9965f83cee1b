/*
 * Maps progress to an eased fraction with one formula per curve. evaluate_ease pins both ends
 * before it picks the formula, so the helpers only see values strictly between 0 and 1. The quad,
 * cubic and back in-out curves join two half-height pieces at t = 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;

float out_quad(float t) { return t * (2.0f - t); }

// Four parabolas, each shifted to its own low point. As 7.5625 is 2.75 squared, neighbouring arcs
// meet at height 1: at t = 2/2.75 the second gives 0.25 + 0.75.
float out_bounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float out_elastic(float t) {
    // This phase makes the sine -1/kOvershoot at t = 0, so the curve starts at 0.
    const float shift = kElasticPeriod / kTwoPi * std::asin(1.0f / kOvershoot);
    return kOvershoot * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / kElasticPeriod) + 1.0f;
}

}  // namespace

float evaluate_ease(Ease ease, float t) {
    // Pinning the ends keeps a finished tween exactly on its end value whatever the curve's
    // rounding near 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return out_quad(t);
    case Ease::InOutQuad: {
        float q = 2.0f * t;
        if (q < 1.0f) return 0.5f * q * q;
        // At t = 0.75, q - 1 is 0.5 and out_quad gives 0.75, so the result is 0.875.
        return 0.5f + 0.5f * out_quad(q - 1.0f);
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float r = t - 1.0f;
        return r * r * r + 1.0f;
    }
    case Ease::InOutCubic: {
        float q = 2.0f * t;
        if (q < 1.0f) return 0.5f * q * q * q;
        // Moves q to -1..0, so the cube rises to 0 at the end.
        q -= 2.0f;
        return 0.5f * (q * q * q + 2.0f);
    }
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    // Negative while t is below about 0.63, so the value first backs away from its end.
    case Ease::InBack: return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
    case Ease::OutBack: {
        float r = t - 1.0f;
        return r * r * ((kOvershoot + 1.0f) * r + kOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height; the larger factor keeps the overshoot near 0.1, as in
        // InBack.
        const float s = kOvershoot * 1.525f;
        float q = 2.0f * t;
        if (q < 1.0f) return 0.5f * q * q * ((s + 1.0f) * q - s);
        q -= 2.0f;
        return 0.5f * (q * q * ((s + 1.0f) * q + s) + 2.0f);
    }
    case Ease::OutBounce: return out_bounce(t);
    case Ease::OutElastic: return out_elastic(t);
    }
    return out_quad(t);
}

}  // namespace engine
