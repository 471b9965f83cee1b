// Scene-bound events for an object being shown and hidden, so that a scene can start a widget's
// appearance (a panel scaling up, a text fading in) without a component of its own for each.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Fields;
}

namespace engine::ui {

class EnableEvents final : public Component {
    ENGINE_COMPONENT(EnableEvents, Component)

    /// Fired each time the component becomes enabled on an active object (its object or a
    /// parent activated), including when it first wakes.
    Event<> on_enabled;
    /// Fired each time it stops being enabled and active, also just before it is destroyed.
    Event<> on_disabled;

    void on_enable() override;
    void on_disable() override;
    void fields(Fields& f) override;
};

}  // namespace engine::ui
