// Widgets the player presses: the shared states and their look, and the button.
//
// A selectable is normal, highlighted (the pointer is over it), pressed (held down on it, the
// pointer still over it) or disabled (not interactable). Each state shows on its target graphic
// as a colour tint, multiplied into the graphic's own colour so fades still work, or as a sprite
// swap on a target image. The pointer reaches a selectable through the raycast targets on its
// object and below it (its background image, its label).
#pragma once

#include <array>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/widget.h"

namespace engine::ui {

enum class Transition { None, ColorTint, SpriteSwap };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Widget, public PointerHandler {
public:
    static constexpr std::string_view component_type_name = "Selectable";
    bool is_a(std::string_view type) const override { return type == component_type_name || Widget::is_a(type); }

    bool interactable = true;
    /// Presses are ignored for now, without the disabled look: a panel that is still opening
    /// holds its buttons so (pop_in.h).
    bool blocked = false;
    Transition transition = Transition::ColorTint;
    /// What the transition changes; a sprite swap needs an `Image`. Left empty, it is the
    /// graphic on the same object, if there is one.
    Ref<Graphic> target_graphic;
    Color normal_color{1, 1, 1, 1};
    Color highlighted_color{0.96f, 0.96f, 0.96f, 1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
    /// Sprite swap: shown in these states; the image's own sprite shows when normal.
    Sprite highlighted_sprite;
    Sprite pressed_sprite;
    Sprite disabled_sprite;
    /// Fired when a usable widget is pressed, and when that press lets go (over it or not): for a
    /// scene's press feedback, a button sinking in and springing back.
    Event<> on_pressed;
    Event<> on_released;

    SelectionState state() const;
    /// Usable by the pointer: interactable, not blocked, enabled and on an active object.
    bool usable() const { return interactable && !blocked && is_active_and_enabled(); }

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    /// Shows the state again, catching a change of `interactable` made since the last frame.
    void late_update() override;
    void fields(Fields& f) override;

    void on_pointer_enter(const PointerEvent&) override;
    void on_pointer_exit(const PointerEvent&) override;
    void on_pointer_down(const PointerEvent&) override;
    void on_pointer_up(const PointerEvent&) override;

protected:
    /// Puts the current state on the target graphic.
    void show_state();

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

class Button final : public Selectable {
    ENGINE_COMPONENT(Button, Selectable)

    /// Fired by a release over the button that was pressed, while it is usable.
    Event<> on_click;

    /// What a click does: fires `on_click` when the button is usable.
    void click();

    void on_pointer_click(const PointerEvent&) override { click(); }
    void fields(Fields& f) override;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::Transition> {
    static constexpr std::array<std::string_view, 3> names{"None", "ColorTint", "SpriteSwap"};
};
template <>
struct engine::EnumNames<engine::ui::SelectionState> {
    static constexpr std::array<std::string_view, 4> names{"Normal", "Highlighted", "Pressed", "Disabled"};
};
