/*
 * Turns pointer events into a hovered and a pressed flag, derives one state from them, and shows
 * that state on the target graphic. Press and release update the flag and the look before firing
 * their event, so listeners find the new state in place. Button adds a click event behind the
 * usability test.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace engine::ui {

// ---- Selectable ----

SelectionState Selectable::state() const {
    // Tested in order of priority: disabled hides both pointer flags, and a held press dragged off
    // the widget reads as normal until the pointer returns.
    if (!interactable) return SelectionState::Disabled;
    if (pressed_ && hovered_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::show_state() {
    Graphic* target = target_graphic.get();
    if (!target) return;
    const SelectionState s = state();
    switch (transition) {
    case Transition::None: break;
    case Transition::ColorTint: {
        // Indexed by SelectionState, so the order here must follow the enum's; the sprite table
        // below relies on it too.
        const Color tints[] = {normal_color, highlighted_color, pressed_color, disabled_color};
        target->set_tint(tints[static_cast<int>(s)]);
        break;
    }
    case Transition::SpriteSwap:
        if (auto* image = dynamic_cast<Image*>(target)) {
            // Normal has no sprite of its own: its null entry becomes an empty Sprite as the
            // override.
            const Sprite* sprites[] = {nullptr, &highlighted_sprite, &pressed_sprite, &disabled_sprite};
            image->set_override_sprite(sprites[static_cast<int>(s)] ? *sprites[static_cast<int>(s)] : Sprite{});
        }
        break;
    }
}

void Selectable::awake() {
    if (!target_graphic) target_graphic = game_object().get_component<Graphic>();
}

void Selectable::on_enable() { show_state(); }

void Selectable::on_disable() {
    // A hidden button forgets the pointer: it comes back normal, not stuck pressed.
    hovered_ = pressed_ = false;
    show_state();
}

void Selectable::late_update() { show_state(); }

void Selectable::on_pointer_enter(const PointerEvent&) {
    hovered_ = true;
    show_state();
}

void Selectable::on_pointer_exit(const PointerEvent&) {
    hovered_ = false;
    show_state();
}

void Selectable::on_pointer_down(const PointerEvent&) {
    // A refused press leaves the flag false, so its release fires no on_released.
    pressed_ = interactable && !blocked;
    show_state();
    if (pressed_) on_pressed.invoke();
}

void Selectable::on_pointer_up(const PointerEvent&) {
    // Read before clearing: on_released still follows on_pressed when interactable is switched off
    // during the hold.
    const bool was_pressed = pressed_;
    pressed_ = false;
    show_state();
    if (was_pressed) on_released.invoke();
}

void Selectable::fields(Fields& f) {
    Widget::fields(f);
    f("interactable", interactable)("blocked", blocked)("transition", transition)("target_graphic", target_graphic);
    f("normal_color", normal_color)("highlighted_color", highlighted_color)("pressed_color", pressed_color);
    f("disabled_color", disabled_color)("on_pressed", on_pressed)("on_released", on_released);
}

// ---- Button ----

void Button::click() {
    if (usable()) on_click.invoke();
}

void Button::fields(Fields& f) {
    Selectable::fields(f);
    f("on_click", on_click);
}

}  // namespace engine::ui
