/*
 * Changes an image's alpha or fill over time in three ways: straight from the clock, through
 * tweens, and through routines that advance once a frame. They share `duration`, and
 * `ignore_time_scale` chooses whether a scaled or an unscaled clock drives them.
 */
#include "game/ui_anim/ui_animation_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

namespace {
// How far through a linear run of `duration` seconds `elapsed` is, 0..1.
float progress(float elapsed, float duration) { return std::clamp(elapsed / duration, 0.0f, 1.0f); }
}  // namespace

void UI_Animation_Image::Image_ChangeFade() {
    // A zero duration would divide by zero below.
    if (!image_Fade || duration <= 0) return;
    const double now = ignore_time_scale ? world().time().unscaled_time() : world().time().time();
    const double t = now / duration;
    // Folds the time into a cycle of two durations, and the next line makes a triangle of it. With
    // a duration of 2 at 5 seconds, t is 2.5, r is 0.5 and alpha is 0.5; at 6 seconds alpha peaks
    // at 1, and at 8 it is back to 0.
    const double r = std::clamp(t - 2 * std::floor(t / 2), 0.0, 2.0);
    image_Fade->color.a = static_cast<float>(1 - std::fabs(r - 1));
}

void UI_Animation_Image::FadeIn() {
    if (image_Fade_1) world().tweens().fade(*image_Fade_1, image_Fade_1->color, 1, duration).ignore_time_scale(ignore_time_scale);
}

void UI_Animation_Image::FadeOut() {
    if (image_Fade_1) world().tweens().fade(*image_Fade_1, image_Fade_1->color, 0, duration).ignore_time_scale(ignore_time_scale);
}

engine::Routine UI_Animation_Image::FadeImage(engine::Ref<engine::ui::Image> img, float startAlpha, float endAlpha) {
    if (!img) co_return;
    // Only alpha varies from here on: a tint set by other code during the fade is overwritten at
    // the next step.
    const engine::Color kept = img->color;
    float elapsed = 0;
    // With a duration of 0 the loop is skipped, so `progress` never divides by zero and the end
    // alpha is set at once.
    while (elapsed < duration) {
        elapsed += ignore_time_scale ? world().time().unscaled_delta_time() : world().time().delta_time();
        img->color = kept.with_alpha(startAlpha + progress(elapsed, duration) * (endAlpha - startAlpha));
        co_await engine::next_frame();
        // The image may have been destroyed during the wait, so it is tested again before the next
        // write.
        if (!img) co_return;
    }
    img->color = kept.with_alpha(endAlpha);
}

engine::Routine UI_Animation_Image::ChangeFillAmount() {
    // A local copy keeps the run on the same bar if the field is changed midway; the duration and
    // both end values are read afresh each frame.
    engine::Ref<engine::ui::Image> bar = image_FillTransition;
    if (!bar) co_return;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += ignore_time_scale ? world().time().unscaled_delta_time() : world().time().delta_time();
        // Going from 0.2 to 1, the bar stands at 0.6 halfway through.
        bar->fill_amount =
            startValue__FillTransition + progress(elapsed, duration) * (endValue__FillTransition - startValue__FillTransition);
        co_await engine::next_frame();
        if (!bar) co_return;
    }
    // Lands on the exact end value, also when the duration is 0 and no step ran.
    bar->fill_amount = endValue__FillTransition;
}

void UI_Animation_Image::fields(engine::Fields& f) {
    f("duration", duration)("distance", distance)("originalPosition", originalPosition)("originalScale", originalScale);
    f("isFristRecordInformation", isFristRecordInformation)("isImage_ChangeFade", isImage_ChangeFade)("image_Fade", image_Fade);
    f("isImage_ChangeFade_1", isImage_ChangeFade_1)("image_Fade_1", image_Fade_1)("targetAlpha_Iamge", targetAlpha_Iamge);
    f("isImage_FillTransition", isImage_FillTransition)("image_FillTransition", image_FillTransition);
    f("startValue__FillTransition", startValue__FillTransition)("endValue__FillTransition", endValue__FillTransition);
    f("ignore_time_scale", ignore_time_scale);
}
