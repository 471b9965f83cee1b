// Easing functions: how a tween's progress (0..1 of its time) maps to progress along its value.
//
// The shapes and constants are the usual ones (back overshoot 1.70158, elastic amplitude
// 1.70158 with a period of 0.3), so motion tuned by eye elsewhere looks the same here.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // every tween's default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

/// The eased fraction at `t` (0..1): exactly 0 at or before 0 and exactly 1 at or after 1; back
/// and elastic eases overshoot in between. An unknown value eases as OutQuad.
float evaluate_ease(Ease ease, float t);

}  // namespace engine
