// A value picked by dragging along a widget's width, shown by a fill and a handle.
//
// The slider's rectangle is its track: a press or drag at a point sets the value for where the
// point lies across the track's width, left is `min_value`, right `max_value`. The fill image's
// fill amount and the handle's position across the track follow the value.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Image;

class Slider final : public Selectable {
    ENGINE_COMPONENT(Slider, Selectable)

    float min_value = 0;
    float max_value = 1;
    /// Values are rounded to whole numbers.
    bool whole_numbers = false;
    /// Optional: a filled image whose fill amount shows the value's place between min and max.
    Ref<Image> fill;
    /// Optional: moved across the track to the value's place, keeping its height.
    Ref<GameObject> handle;
    /// Fired with the new value each time the value changes (not when it is set to what it was).
    Event<float> on_value_changed;

    float value() const { return value_; }
    /// Clamps (and rounds) the value, shows it, and fires `on_value_changed` if it changed.
    void set_value(float value) { apply(value, true); }
    /// The same without firing: for code that shows a stored setting.
    void set_value_without_notify(float value) { apply(value, false); }
    /// The value's place between min and max, 0..1.
    float normalized_value() const;
    void set_normalized_value(float t);

    void on_enable() override;
    void late_update() override;
    void fields(Fields& f) override;
    void on_pointer_down(const PointerEvent& event) override;
    void on_drag(const PointerEvent& event) override;

private:
    void apply(float value, bool notify);
    void follow_pointer(const PointerEvent& event);
    /// Puts the value on the fill and the handle.
    void show_value();

    float value_ = 0;
};

}  // namespace engine::ui
