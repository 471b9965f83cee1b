// `Equip_Water_match`: the drink machine. It sets empty cups under its nozzles, pours them full
// and leaves each full cup (a side item, food_info.h) for the player to drag to a customer.
//
// Level 1 serves cola only and is worked by hand: a press on the cup stack sets a cup under the
// nozzle, a press on the machine pours it full (one tap is enough; holding changes nothing). Level
// 2 serves cola and coffee side by side, sets cups and pours by itself, and pours faster. A pour
// takes `fill_time` × `fill_time` seconds, the same count the cup's liquid follows. A cup that is
// sold or destroyed comes back through the event "Return_coca_Cup", which frees its nozzle.
//
// Scene data: the animator `an` (bools "fill_coca", "fill_coffe"), the cup stack and the two
// nozzle places, the two pouring animations, the level pictures and the coffee cup stack (all
// pictures inactive at rest), the level-1 `fill_time`, and the bindings: the cup stack's
// `input_contol.control_Down` → `Fill_Cup_caco`, the machine's `control_Down` → `press` and its
// `control_Up` → `Stop_put_water`. The machine's sound player holds "fill"; each cup's holds
// "water_1" and "water_2".
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"
#include "game/kitchen/equipment_base.h"

namespace engine {
class Animator;
class Fields;
class GameObject;
}  // namespace engine

class Food_Info;

class Equip_Water_match final : public Equipment_Base {
    ENGINE_COMPONENT(Equip_Water_match, Equipment_Base)

    /// Bools "fill_coca" and "fill_coffe" run the pouring animations.
    engine::Ref<engine::Animator> an;
    /// The cup at the cola (left) and coffee (right) nozzle, from the moment it is set flying in.
    engine::Ref<Food_Info> coca_Cup;
    engine::Ref<Food_Info> coffe_Cup;
    /// The cup has arrived under its nozzle.
    bool had_caco_Cup = false;
    bool had_coffe_Cup = false;
    /// The stack of empty cups; new cups start here.
    engine::Ref<engine::GameObject> cup_stack;
    /// The stack's world position at set-up, where it settles before a shake.
    engine::Vec3 cup_stack_orignal;
    /// The cola and coffee nozzle places; at level 2 each moves 0.4 units outwards.
    engine::Ref<engine::GameObject> cup_fill_left_point;
    engine::Ref<engine::GameObject> cup_fill_right_point;
    /// The pouring animations, moved with their nozzles.
    engine::Ref<engine::GameObject> coca_anim;
    engine::Ref<engine::GameObject> coffe_anim;
    engine::Ref<engine::GameObject> lv1_image;
    engine::Ref<engine::GameObject> lv2_image;
    /// The coffee cups, shown at level 2.
    engine::Ref<engine::GameObject> coffe_cup_stack;
    /// The fill speed value: set by the scene for level 1, 1.2 at level 2 (a 1.44 s pour).
    float fill_time = 0;
    /// Pouring progress of each cup; full at `fill_time`.
    float fill_Caco_Value = 0;
    float fill_coffe_Value = 0;
    /// The cup stack has been shaken for this press.
    bool stack_shack = false;
    /// The full cup has been shaken.
    bool cup_caco_shack = false;
    bool cup_coffe_shack = false;
    /// Level 2: cups and pouring are automatic.
    bool is_auto = false;
    /// Level 1: the player has asked for pouring; it goes on until the cup is full.
    bool is_put = false;
    /// The pouring sound each cup plays: "water_1" at level 1, "water_2" at level 2.
    std::string fill_audio = "water_1";

    void Inite_equipt(Equipment_Data data) override;
    /// Nothing: the machine is worked through its own controls.
    void fill_Itme() override;
    using Equipment_Base::equipt_Action;
    void equipt_Action() override;
    /// Throws the arrived cups away.
    void Clear_Item() override;
    /// The base press, only while burning or frozen.
    void Unlock_damage_state() override;
    void Fire_Item() override;
    /// One cup per fire tick, the cola cup first.
    void destroy_Item() override;
    /// Frost stops the animation and the pouring and freezes the arrived cups; thawing lets the
    /// pouring go on but leaves the cups frozen.
    void Frezon_action(bool Is_frezon) override;

    /// The machine's press as the scene binds it: pours on a working machine, and on a burning or
    /// frozen one goes to the rescue press instead.
    void press();
    /// A press on the cup stack: a cola cup at level 1, unless frozen or a cola cup exists.
    void Fill_Cup_caco();
    /// A press on the machine: asks for pouring, unless burning or frozen.
    void enbale_machi();
    /// The release of the machine: stops the pouring picture for now; the pour itself goes on.
    void Stop_put_water();
    /// The event "Return_coca_Cup": the cup of that drink left; its nozzle is free.
    void Return_coca_Cup(water_type type);
    /// Level 1, every frame while not frozen: the pour the player asked for.
    void Put_water();
    /// Level 2, every frame while not frozen: a cup for each empty nozzle.
    void Auto_Fill_Cup_caco();
    void Auto_Fill_Cup_coffe();
    /// Level 2, every frame while not frozen: both arrived cups pour.
    void Auto_Put_Water();
    /// Empties the nozzles, nothing while frozen.
    void Clear_Water();

    /// The fire tick, then the pouring.
    void update() override;
    void on_destroy() override;
    void fields(engine::Fields& f) override;

private:
    /// Sets a cup of `type` flying from the stack to its nozzle.
    void set_cup(water_type type, bool by_hand);
    /// One frame of automatic pouring into the cup of `type`.
    void pour_automatically(water_type type);
    void shake(engine::GameObject& object);
};
