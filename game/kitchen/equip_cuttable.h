// `Equip_Cuttable`: the cutting board and its fryer, which make the corn-tortilla filling.
//
// The helper cook brings a corn; the player cuts it by holding a press on the board (at level 2
// the board cuts by itself) for `Cut_time` seconds, progress kept across releases. The cut
// pieces fly into the fryer as a stream of 9, but only once the corn-tortilla slot has asked for
// more; a press on the fried batch then sends 9 items to that slot, and the board asks for the
// next corn through its `auto_fill` event.
//
// Cycle: empty → corn on its way (`had_Yumi`) → corn on the board → cutting (`is_Cut`) → cut
// pieces (`had_item`) → frying → batch ready (`ShuTiao` shown) → sending → empty again.
//
// Scene data: `Cut_time`, the pictures and the bar, the fryer and the batch, the animator, and
// the bindings: the board's `input_contol.control_Down` → `press`, its `control_Up` → `Stop_Cut`;
// the batch's `control_Down` → `ShootTudou`; the corn-tortilla slot's `auto_fill` →
// `Check_slot_stat`; this board's `auto_fill` → the helper cook's `auto_fill_yumi`.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/kitchen/equipment_base.h"

namespace engine {
class Animator;
class Fields;
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class Equip_Cuttable final : public Equipment_Base {
    ENGINE_COMPONENT(Equip_Cuttable, Equipment_Base)

    /// Bools "auto" (the level-2 helper works the board) and "cut" (the knife is cutting).
    engine::Ref<engine::Animator> an;
    /// Seconds of cutting for one corn; set by the scene.
    float Cut_time = 0;
    /// Cutting progress, 0 to 1.
    float cut_Value = 0;
    /// The progress bar, shown while cutting.
    engine::Ref<engine::GameObject> slider_part;
    /// The bar's fill; its fill amount follows the progress.
    engine::Ref<engine::ui::Image> Cut_Slider;
    /// Cutting now.
    bool is_Cut = false;
    /// A corn is on the board or on its way.
    bool had_Yumi = false;
    /// Cut pieces are waiting for the fryer.
    bool had_item = false;
    /// The corn on the board.
    engine::Ref<engine::GameObject> yumi_image;
    /// The level-2 helper picture.
    engine::Ref<engine::GameObject> Flowe_image;
    /// The cut pieces.
    engine::Ref<engine::GameObject> complite_part;
    /// Cuts by itself (level 2).
    bool is_auto = false;
    /// The fryer may take a batch: the corn-tortilla slot has asked for more, or a fried batch
    /// is ready to send.
    bool slot_emopty = false;
    /// World position at set-up, where the board snaps back after a refused press.
    engine::Vec3 orignal_point;
    /// The fryer.
    engine::Ref<engine::GameObject> ZhaGuo;
    /// The fried batch; shown while a batch is ready to send.
    engine::Ref<engine::GameObject> ShuTiao;

    void Inite_equipt(Equipment_Data data) override;
    /// The board's press: a burning or frozen board takes it as a rescue press, a working one
    /// as `equipt_Action`.
    void press();
    /// Starts cutting a corn that is on the board or on its way; without one the board shakes.
    /// Ignored while cutting and on an automatic board.
    using Equipment_Base::equipt_Action;
    void equipt_Action() override;
    /// The release: the cut pauses, its progress kept. Ignored on an automatic board.
    void Stop_Cut();
    /// The corn has arrived; an automatic board starts cutting it.
    void fill_Itme() override;
    /// The press on the fried batch: sends it to the corn-tortilla slot, or shakes the board.
    void ShootTudou();
    /// The corn-tortilla slot's `auto_fill`, with the items it misses: from 5 up, the fryer
    /// takes the waiting pieces now, or the next cut as soon as it is done.
    void Check_slot_stat(int count);
    /// Asks for a corn (raises `auto_fill` with 1) while the board holds neither corn nor pieces.
    void Auto_Fill_Action() override;
    /// The fire tick, then the cutting progress.
    void update() override;

    /// The cut is done: the corn becomes pieces, fried at once if the slot is waiting.
    void Complite_Cut();
    /// 9 pieces fly into the fryer 0.1 s apart; then the batch is ready.
    engine::Routine shoot_yumi_fill1();
    /// 9 items fly from the fryer to the corn-tortilla slot 0.1 s apart; then the next corn.
    engine::Routine shoot_yumi_fill();

    void fields(engine::Fields& f) override;

private:
    void set_cutting(bool cutting);
    /// Snaps back to `orignal_point` and shakes: the press was refused.
    void refuse();
    /// One tortilla piece flying from `from` to `to`; `on_arrival` runs as it lands.
    void fly_piece(engine::Vec3 from, engine::Vec3 to, std::function<void()> on_arrival);
};
