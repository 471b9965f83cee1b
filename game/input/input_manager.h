// `Input_Manager`: the kitchen's one pointer, turned into presses, releases and drags of the
// controls under it.
//
// Every pressable or draggable thing carries an `input_contol` and a collider on the layer
// "equip". A press or release goes to the control under the pointer (the lowest depth wins when
// several overlap), passing over a control that would do nothing with it (not a drag handle, and
// nothing listening to its press); a control that is a drag handle then follows the pointer by
// itself until the button goes up, wherever the pointer is by then.
#pragma once

#include "engine/core/math.h"
#include "game/core/singleton.h"

namespace engine {
class Fields;
}  // namespace engine

class input_contol;

class Input_Manager final : public SigleManger_Mono<Input_Manager> {
    ENGINE_COMPONENT(Input_Manager, SigleManger_Mono<Input_Manager>)

    /// While set, presses and releases are ignored: the day is paused or has ended. A drag that
    /// is already running goes on and still ends with its release.
    bool dont_input = false;
    /// The pointer's world position, depth 0, refreshed every frame.
    engine::Vec3 mouspoint;

    void update() override;
    void fields(engine::Fields& f) override;

private:
    /// The front-most control under the pointer on the layer "equip" that takes presses, or null.
    input_contol* hit_test(engine::Vec3 point) const;
    void press(engine::Vec3 point);
    void release(engine::Vec3 point);

    /// The last press began a drag, until the release: no button hears that release, even when
    /// the dragged item has gone back to its pool meanwhile.
    bool dragging_ = false;
};
