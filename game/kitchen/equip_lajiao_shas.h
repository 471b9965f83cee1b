// `Equip_Lajiao_shas`: the chili shaker, a tool the player drags onto an open wrap. Let go over a
// wrap that takes it, it parks above the wrap and pours the sauce (`番茄酱`) with its "play"
// animation, then springs home; let go anywhere else, it flies home (1 s), and drags are ignored
// until it lands. Placing it adds the sauce to the day's filling menu.
//
// Scene data: the drag handle `input_c`, whose `control_Drag` the scene binds to `Drag_Moth` and
// `control_Up` to `equipt_Action`; the animator `an`, whose "play" animation ends with the event
// "Spaw_lajiao"; a collider on the layer "equip".
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/kitchen/equipment_base.h"

namespace engine {
class Animator;
class Fields;
}  // namespace engine

class input_contol;

class Equip_Lajiao_shas final : public Equipment_Base {
    ENGINE_COMPONENT(Equip_Lajiao_shas, Equipment_Base)

    /// Trigger "play" runs the pour.
    engine::Ref<engine::Animator> an;
    /// Home, taken at set-up.
    engine::Vec3 orignl_point;
    /// Flying home: drags are ignored.
    bool is_return = false;
    /// Pouring onto a wrap.
    bool is_play = false;
    engine::Ref<input_contol> input_c;

    void Inite_equipt(Equipment_Data data) override;
    /// The release.
    using Equipment_Base::equipt_Action;
    void equipt_Action() override;
    void Drag_Moth(engine::Vec3 follow_point);
    /// Pours onto the first wrap within reach that takes the sauce, else flies home.
    void check_On_shawema();
    void return_orignl_point();
    /// The end of the pour: back home at once, draggable again.
    void Spaw_lajiao();

    /// Listens for the pour's end on the animator's object.
    void awake() override;
    void fields(engine::Fields& f) override;
};
