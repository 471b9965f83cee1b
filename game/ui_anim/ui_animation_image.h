// Ready-made animations for UI images: a pulse driven by the game clock, fades in and out, a fade
// of any image between two alphas, and a fill bar moving between two amounts. Scenes bind the
// operations to widget events; nothing in the game calls them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"

namespace engine {
class Fields;
}

class UI_Animation_Image final : public engine::Component {
    ENGINE_COMPONENT(UI_Animation_Image, engine::Component)

    /// Seconds: the half period of the pulse, the length of every fade and fill.
    float duration = 0;
    /// Runs on real time, for an image on a panel shown while the game stands still; else on
    /// the game's time.
    bool ignore_time_scale = false;
    /// Inspector settings kept with the scene; no operation reads them.
    float distance = 0;
    engine::Vec3 originalPosition;
    engine::Vec3 originalScale;
    bool isFristRecordInformation = false;
    bool isImage_ChangeFade = false;
    /// The image Image_ChangeFade pulses.
    engine::Ref<engine::ui::Image> image_Fade;
    bool isImage_ChangeFade_1 = false;
    /// The image FadeIn and FadeOut fade.
    engine::Ref<engine::ui::Image> image_Fade_1;
    float targetAlpha_Iamge = 0;
    bool isImage_FillTransition = false;
    /// The image ChangeFillAmount fills.
    engine::Ref<engine::ui::Image> image_FillTransition;
    /// Fill amounts (0..1) at the start and the end of ChangeFillAmount.
    float startValue__FillTransition = 0;
    float endValue__FillTransition = 0;

    /// Sets image_Fade's alpha once from the game clock, bouncing 0 → 1 → 0 every 2 × duration;
    /// calling it every frame makes the image pulse. A duration of 0 or less leaves it as it is.
    void Image_ChangeFade();
    void FadeIn();
    void FadeOut();
    /// Fades `img` linearly from `startAlpha` to `endAlpha` over duration, frame by frame, keeping
    /// the colour it had at the start; run it with start_routine. Ends early if `img` goes away.
    engine::Routine FadeImage(engine::Ref<engine::ui::Image> img, float startAlpha, float endAlpha);
    /// Moves image_FillTransition's fill amount linearly to the end value; run it with start_routine.
    engine::Routine ChangeFillAmount();

    void fields(engine::Fields& f) override;
};
