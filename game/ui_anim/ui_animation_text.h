// Ready-made animations for UI texts: a number counting from one value to another, fades in and
// out, and an endless blink. Scenes bind the operations to widget events; nothing in the game
// calls them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engine {
class Fields;
}

class UI_Animation_Text final : public engine::Component {
    ENGINE_COMPONENT(UI_Animation_Text, engine::Component)

    /// Seconds, for every animation of this component.
    float duration = 0;
    /// Inspector setting; no operation reads it.
    bool isText_ChangeValue = false;
    /// Shows the counted number, rounded down to a whole number.
    engine::Ref<engine::ui::Text> text_ChangeValue;
    /// The count runs from here to changeValue_End and writes each step back here, so a second
    /// run starts where the first one ended.
    float changeValue_Start = 0;
    float changeValue_End = 0;
    /// Inspector settings; no operation reads them.
    bool isFade = false;
    float targetAlpha = 0;
    /// The text every fade and the blink act on.
    engine::Ref<engine::ui::Text> text_Fade;
    /// Runs on real time, for texts on a panel shown while the game stands still; else on the
    /// game's time.
    bool ignore_time_scale = false;

    void Text_ChangeValue();
    /// Counts from 0 up to the whole number `text_ChangeValue` shows now: a panel whose numbers
    /// were just written counts them up as it opens. A text that shows no number is left alone.
    void Text_CountUpToShown();
    /// From transparent white to the text's own colour, fully opaque.
    void FadeTextTo_InOnEnable();
    void FadeTextTo_InOnEnable_1();
    /// To the text's own colour, fully transparent.
    void FadeTextTo_InDisable();
    void FadeTextTo_InDisable_1();
    /// Fades in and out over and over, until the text or this component goes away.
    void FadeText();

    void fields(engine::Fields& f) override;

private:
    void fade_text_out_then_again();
};
