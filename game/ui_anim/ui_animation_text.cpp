/*
 * Runs a count and fades on two texts through the world's tweens, each timed by duration and
 * ignore_time_scale. The count keeps its progress in changeValue_Start, so Text_CountUpToShown
 * resets that field and the end value before it hands over to Text_ChangeValue. The one-shot fades
 * start a single colour tween, while the blink is two methods that start each other on completion.
 */
#include "game/ui_anim/ui_animation_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/fields.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

void UI_Animation_Text::Text_ChangeValue() {
    world()
        .tweens()
        .value(changeValue_Start, changeValue_End, duration,
               [this](float value) {
                   changeValue_Start = value;
                   // Floor rounds down below zero too, where a plain cast would round towards
                   // zero: 2.9 shows 2, and -0.5 shows -1.
                   if (text_ChangeValue) text_ChangeValue->text = std::to_string(static_cast<long long>(std::floor(value)));
               })
        .target(*this)
        .ignore_time_scale(ignore_time_scale);
}

void UI_Animation_Text::Text_CountUpToShown() {
    if (!text_ChangeValue) return;
    const std::string& shown = text_ChangeValue->text;
    long long value = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    // The whole text must parse: "120" passes, while "120g", " 120", "+120", an empty text or a
    // number too big for long long leaves everything unchanged.
    if (error != std::errc() || end != shown.data() + shown.size()) return;
    changeValue_Start = 0;
    // A float holds every whole number only up to 16777216; 16777217 would count to 16777216.
    changeValue_End = static_cast<float>(value);
    text_ChangeValue->text = "0";
    Text_ChangeValue();
}

void UI_Animation_Text::FadeTextTo_InOnEnable() {
    if (!text_Fade) return;
    engine::ui::Text& text = *text_Fade;
    // Copied before the next line overwrites the colour, since the tween needs it as its end.
    const engine::Color own = text.color;
    text.color = engine::Color{1, 1, 1, 0};
    world()
        .tweens()
        .color(text, text.color, own.with_alpha(1), duration)
        .ease(engine::Ease::InOutQuad)
        .ignore_time_scale(ignore_time_scale);
}

void UI_Animation_Text::FadeTextTo_InOnEnable_1() { FadeTextTo_InOnEnable(); }

void UI_Animation_Text::FadeTextTo_InDisable() {
    if (!text_Fade) return;
    engine::ui::Text& text = *text_Fade;
    world()
        .tweens()
        .color(text, text.color, text.color.with_alpha(0), duration)
        .ease(engine::Ease::InOutQuad)
        .ignore_time_scale(ignore_time_scale);
}

void UI_Animation_Text::FadeTextTo_InDisable_1() { FadeTextTo_InDisable(); }

// The fades belong to the text, so they end with it; the hand-over to the next fade goes through
// a handle to this component, which may go away first.
void UI_Animation_Text::FadeText() {
    if (!text_Fade) return;
    engine::ui::Text& text = *text_Fade;
    text.color.a = 0;
    world()
        .tweens()
        .fade(text, text.color, 1, duration)
        .ease(engine::Ease::InOutQuad)
        .ignore_time_scale(ignore_time_scale)
        .on_complete([self = engine::Ref(*this)] {
            // One full blink takes two durations.
            if (self) self->fade_text_out_then_again();
        });
}

void UI_Animation_Text::fade_text_out_then_again() {
    if (!text_Fade) return;
    engine::ui::Text& text = *text_Fade;
    world()
        .tweens()
        .fade(text, text.color, 0, duration)
        .ease(engine::Ease::InOutQuad)
        .ignore_time_scale(ignore_time_scale)
        .on_complete([self = engine::Ref(*this)] {
            if (self) self->FadeText();
        });
}

void UI_Animation_Text::fields(engine::Fields& f) {
    f("duration", duration)("isText_ChangeValue", isText_ChangeValue)("text_ChangeValue", text_ChangeValue);
    f("changeValue_Start", changeValue_Start)("changeValue_End", changeValue_End)("isFade", isFade);
    f("targetAlpha", targetAlpha)("text_Fade", text_Fade)("ignore_time_scale", ignore_time_scale);
}
