// `Tacoo_Equipt`: the flatbread maker, where new open wraps come from. At level 1 each press
// starts one; at level 2 it starts one when placed and another whenever the line completes a wrap
// or loses its open wrap to the boss's car (event "Auto_spawn_Tacoo"), and presses do nothing.
//
// Scene data: the level-2 maker's animator `an` (its object is shown at level 2; trigger "play"),
// and the binding of the maker's press to `equipt_Action`.
#pragma once

#include "engine/core/ref.h"
#include "game/kitchen/equipment_base.h"

namespace engine {
class Animator;
class Fields;
}  // namespace engine

class Tacoo_Equipt final : public Equipment_Base {
    ENGINE_COMPONENT(Tacoo_Equipt, Equipment_Base)

    /// Level 2: wraps come by themselves.
    bool is_Auto = false;
    engine::Ref<engine::Animator> an;

    void Inite_equipt(Equipment_Data data) override;
    /// The press.
    using Equipment_Base::equipt_Action;
    void equipt_Action() override;
    /// A wrap from the maker, unless it makes them by itself.
    void spawn_Tacoo();
    /// The automatic wrap.
    void Auto_spawn_Tacoo();

    void on_destroy() override;
    void fields(engine::Fields& f) override;
};
