// The customer types, one per `zombie_type`, each on its own template. They differ from the base
// customer (zombie_base.h) only in the steps named here:
//
//   Zombie_normal      (普遍)  wears one of several looks, drawn afresh at each visit;
//   zombie_Reader      (报纸)  leaves without the step back;
//   Zombie_basketball  (投篮)  fires its attack trigger when impatient, and its throw sends a ball
//                              at the screen;
//   Zombie_Tank        (巨人)  fires its spawn trigger when impatient, and its stomp sends a jumper
//                              onto a filling slot;
//   Zombie_Snow        (雪人)  pays only when tapped while it walks away after a completed order.
//
// Template data beyond the base's: the ordinary customer's `modle_list` (one animator per look,
// each on its own child object with its own sprite renderer); the thrower's and the giant's
// trigger names; the snowman's "tap me" bool and hint, and an `input_contol` on its own object
// whose `control_Down` the scene binds to `Take_zombie`. Once it has stepped back the snowman's
// object is on the layer "equip", where the pointer reaches it; tapped, or at its next visit, it
// is back on "zombie".
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/customers/zombie_base.h"

namespace engine {
class Animator;
class Fields;
class GameObject;
}  // namespace engine

class Zombie_normal final : public Zombie_Base {
    ENGINE_COMPONENT(Zombie_normal, Zombie_Base)

    /// Template: the looks; one is shown per visit and becomes the base's `an`.
    std::vector<engine::Ref<engine::Animator>> modle_list;

    /// Shows one look, drawn afresh, then resets as the base does. It leaves as the base does.
    void inite_Zombie(int counter_id) override;
    void fields(engine::Fields& f) override;
};

class zombie_Reader final : public Zombie_Base {
    ENGINE_COMPONENT(zombie_Reader, Zombie_Base)

    /// Shrinks where it stands instead of stepping back first.
    void Exit_Shop() override;
};

class Zombie_basketball final : public Zombie_Base {
    ENGINE_COMPONENT(Zombie_basketball, Zombie_Base)

    /// Template: where a thrown ball leaves it, from its position.
    engine::Vec3 shoot_point;
    /// Template: the attack animation's trigger.
    std::string atk_trigger = "atk";

    void Argue_Action() override;
    /// The attack animation's event: a ball flies at the screen (from the day the schedule says).
    void shoot_basketball();
    /// Listens for its animation event on the animator's object.
    void awake() override;
    void fields(engine::Fields& f) override;
};

class Zombie_Tank final : public Zombie_Base {
    ENGINE_COMPONENT(Zombie_Tank, Zombie_Base)

    /// Template: where a jumper it sends leaps from, from its position.
    engine::Vec3 drop_thief_point;
    /// Template: the spawn animation's trigger.
    std::string spawn_trigger = "spawn";

    void Argue_Action() override;
    /// The spawn animation's event: the stomp sends a jumper onto a filling slot (from the day
    /// the schedule says).
    void spawn_thief();
    /// Listens for its animation event on the animator's object.
    void awake() override;
    void fields(engine::Fields& f) override;
};

class Zombie_Snow final : public Zombie_Base {
    ENGINE_COMPONENT(Zombie_Snow, Zombie_Base)

    /// This visit's order was completed.
    bool is_Complite_Order = false;
    /// The snowman may be tapped now: walking off after a completed order, not tapped yet.
    bool is_Can_Take = false;
    /// Template: the animator bool of the "tap me" look, set while it may be tapped; empty: none.
    std::string can_take_anim = "can_take";
    /// Template: a hint shown while it may be tapped; may be unset.
    engine::Ref<engine::GameObject> tap_hint;

    void inite_Zombie(int counter_id) override;
    /// Counts the customer as served and sends it off unpaid: it pays only if tapped.
    void complite_order_state() override;
    void Exit_Shop() override;
    /// The tap, bound to its input control: stops the walk off and pays the bill.
    void Take_zombie();
    /// After the payout: a frozen shake, then off again.
    void re_exit_shop();
    /// Back in the pool unpaid: the tap window closes with the walk off.
    void on_disable() override;
    void fields(engine::Fields& f) override;

private:
    void set_can_take(bool can_take);
    /// Thawed again, it steps back and walks off; its point is already free.
    void leave_after_payout();
};
