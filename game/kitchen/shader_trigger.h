// `shader_trigger`: the highlight beside a cook slot's place, shown while a wrap (an object on the
// layer "shawe") is over it.
//
// The trigger collider sits on this component's own object, which stays active so that it can
// report the next wrap; what shows and hides is the `highlight` object (normally a child).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
class Fields;
class GameObject;
}  // namespace engine

class Equipment_cook_slot;

class shader_trigger final : public engine::Component {
    ENGINE_COMPONENT(shader_trigger, engine::Component)

    /// The grill this highlight belongs to; scene data.
    engine::Ref<Equipment_cook_slot> cook_slot;
    /// Which place of that grill it marks; scene data.
    int number = 0;
    /// The picture shown while a wrap is over the place; scene data.
    engine::Ref<engine::GameObject> highlight;

    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;
    void fields(engine::Fields& f) override;

private:
    bool is_wrap(const engine::Collider2D& other);
};
