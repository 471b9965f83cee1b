/*
 * Keeps one value and mirrors it on a fill and a handle. A press or drag becomes a fraction of the
 * track's width, then a value, and ends in apply, which clamps, rounds, shows and notifies. The
 * display is also refreshed on enable and every frame.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace engine::ui {

float Slider::normalized_value() const {
    // Avoids dividing by zero. A reversed range still works: min 10, max 0 and value 8 give 0.2.
    if (max_value == min_value) return 0;
    return std::clamp((value_ - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) { set_value(lerp(min_value, max_value, std::clamp(t, 0.0f, 1.0f))); }

void Slider::apply(float value, bool notify) {
    // Sorted because min_value may be the larger one, and std::clamp needs its bounds in order.
    const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    value = std::clamp(value, lo, hi);
    if (whole_numbers) value = std::round(value);
    const bool changed = value != value_;
    value_ = value;
    show_value();
    if (changed && notify) on_value_changed.invoke(value_);
}

void Slider::show_value() {
    const float t = normalized_value();
    if (Image* f = fill.get()) f->fill_amount = t;
    if (GameObject* h = handle.get()) {
        const GameObject& track = game_object();
        const Rect r = local_rect();
        // Working in the track's local space lets only x change, so the handle keeps its offset
        // across the track even when that is rotated.
        Vec3 at = track.inverse_transform_point(h->position());
        at.x = r.x + t * r.w;
        h->set_position(track.transform_point(at));
    }
}

void Slider::follow_pointer(const PointerEvent& event) {
    if (!usable()) return;
    const Rect r = local_rect();
    if (r.w <= 0) return;
    const Vec3 local = game_object().inverse_transform_point(event.world_position);
    set_normalized_value((local.x - r.x) / r.w);
}

void Slider::on_pointer_down(const PointerEvent& event) {
    // The base runs first, so on_pressed fires before on_value_changed.
    Selectable::on_pointer_down(event);
    follow_pointer(event);
}

void Slider::on_drag(const PointerEvent& event) { follow_pointer(event); }

void Slider::on_enable() {
    Selectable::on_enable();
    show_value();
}

void Slider::late_update() {
    Selectable::late_update();
    show_value();  // min, max or the value may have been written as fields
}

void Slider::fields(Fields& f) {
    Selectable::fields(f);
    f("value", value_)("min_value", min_value)("max_value", max_value)("whole_numbers", whole_numbers);
    f("fill", fill)("handle", handle)("on_value_changed", on_value_changed);
}

}  // namespace engine::ui
