// `Counter_Control`: the counter's sweep. The counter is itself a drag handle; while the finger
// drags across it, every coin within reach of the path it took is collected, every frame, so a
// coin that lands under a finger held still is taken as well, and a quick sweep takes every coin
// it passed over between two frames.
//
// Scene data: the counter's `input_contol` has `Can_Drag` set, its `control_slider` bound to
// `get_input_point` and its `control_Up` to `End_input`; coins lie on the layer "coin" and carry
// a component that is a `Collectable`.
#pragma once

#include "engine/core/math.h"
#include "game/core/singleton.h"

namespace engine {
class Fields;
}

class Counter_Control final : public SigleManger_Mono<Counter_Control> {
    ENGINE_COMPONENT(Counter_Control, SigleManger_Mono<Counter_Control>)

    /// The finger is sweeping the counter.
    bool is_input = false;
    /// The last sweep point, depth 0.
    engine::Vec3 input_value;

    /// One frame of the sweep, ending at the pointer's world point: along the pointer's path
    /// since the last frame.
    void get_input_point(engine::Vec3 input_point);
    void End_input();

    void fields(engine::Fields& f) override;
};
