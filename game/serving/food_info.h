// `Food_Info`: what makes a kitchen item sellable — a garlic, a cup of cola or coffee, a grilled
// sun-shroom, and every completed shawarma. It knows what the item is and where its home place
// is; let go after a drag, it looks for a customer under itself and offers itself, then tells its
// station it was sold or flies back home. Let go where nobody takes it (over nothing, or over a
// customer who does not want it), it says no first: a shake where it was let go and the refusal
// cue, and the customer under it shakes its head. Let go where it lies, it simply settles back.
// It freezes and thaws with its station.
//
// Two companions sit on the same item: `Sumer_food` on a sun-shroom, which grows on its grill
// before it may be moved, and `Wate_food` on a cup, whose liquid rises while the drink machine
// pours. Side items are pooled by the spawn manager; their stations set them up on every use.
//
// The scene binds the item's drag handle: `control_Drag` to `Drag_moth` (on a sun-shroom to
// `Sumer_food.Move_moth`) and `control_Up` to `Find_Zombie`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
class Fields;
class Material;
class SpriteRenderer;
}  // namespace engine

class Audio_player;
class Customer;
class Sumer_food;
class Wate_food;
class input_contol;

class Food_Info final : public engine::Component {
    ENGINE_COMPONENT(Food_Info, engine::Component)

    food_type type = food_type::沙威玛;
    /// A shawarma's missing fillings, in filling-menu order.
    std::vector<creat_Item> dont_fills;
    /// The badge of a shawarma without one filling; template data.
    engine::Ref<engine::GameObject> dont_fill_part;
    /// The badge's icons, one per filling, indexed by its `creat_Item` value; template data.
    std::vector<engine::Ref<engine::GameObject>> item_icom;
    /// The shawarma lacks exactly one filling and counts as an order without it.
    bool unfill_shawema = false;
    /// The shawarma was grilled; a customer is told so.
    bool is_hit = false;
    /// The item's place number at its station.
    int food_id = 0;
    /// The home position it flies back to.
    engine::Vec3 Orignal;
    engine::Ref<Sumer_food> Sumer_obj;
    engine::Ref<Wate_food> water_obj;
    engine::Ref<input_contol> inpute;
    water_type water = water_type::caco;
    /// Frozen: it cannot be dragged.
    bool isfrezon = false;
    /// The sprite whose normal material comes back when the item thaws; template data.
    engine::Ref<engine::SpriteRenderer> effect_item;
    /// Its sound player, with the refusal cue; template data.
    engine::Ref<Audio_player> audio_play;

    /// One drag step: the item follows the finger.
    void Drag_moth(engine::Vec3 point);
    /// The release: sold to a customer under the item (its station is told), or home again.
    void Find_Zombie();
    /// Offers this side item; true when taken.
    bool sell_food(Customer& zombie);
    /// Offers this shawarma with its missing fillings, refusal flag and grilled flag.
    bool sell_shawema(Customer& zombie);
    /// Works out what a shawarma holding `fill_list` lacks of today's filling `menu`, and, when
    /// customers may refuse a filling today (`refusals`), whether it counts as an order without
    /// its one missing filling, with its badge.
    void set_dont_fill(const std::vector<creat_Item>& fill_list, const std::vector<creat_Item>& menu, bool refusals);
    void complite_Hit();
    /// Flies home (0.3 s), draggable again on arrival unless frozen meanwhile.
    void return_Orinal();
    /// Nobody took it: it shakes where it is with the refusal cue, then flies home. Not draggable
    /// meanwhile.
    void refuse_and_return();
    void stop_Drag();
    /// Draggable unless frozen.
    void enbale_Drag();
    /// Thrown away with a jump when its station is cleared, then back to the pool.
    void Item_Fly();
    /// Garlic, drinks and sun-shrooms go straight back to the side-food pool.
    void direct_Return_food();
    /// Asks the item's station, by event, to take it back.
    void Return_food();
    /// Frozen with its station: it cannot be dragged, and a cup stops filling and shows `frost`
    /// (the equipment's frozen look; none leaves its look as it is).
    void frezon_Item(const engine::Ref<engine::Material>& frost);
    /// Thawed: its sprite shows `normal` (the equipment's own look) and it may be dragged again.
    void Unfrezon_Item(const engine::Ref<engine::Material>& normal);

    void fields(engine::Fields& f) override;

private:
    /// Tells the station which place to free after a sale or when the item is destroyed.
    void tell_station();
};

/// The sun-shroom part of a side item: it grows on its grill for a set time, then may be moved.
class Sumer_food final : public engine::Component {
    ENGINE_COMPONENT(Sumer_food, engine::Component)

    Sumer_food() = default;
    /// A copy starts without an action: a pool's copy must not call back into the original.
    Sumer_food(const Sumer_food& other);

    /// Grown: ready to move.
    bool is_Cook = false;
    /// Growing on the grill.
    bool is_inite = false;
    /// Bool "is_big", trigger "big".
    engine::Ref<engine::Animator> an;
    /// Seconds of growing left.
    float cook_time = 0;
    /// Runs when it is grown. A reused sun-shroom keeps the first one it was given.
    std::function<void()> Cook_action;
    /// Sound "big".
    engine::Ref<Audio_player> audio_play;

    /// Starts growing for `time` seconds.
    void inite_sumer(float time, std::function<void()> action);
    /// One drag step; only a grown sun-shroom moves.
    void Move_moth(engine::Vec3 point);
    /// Resets it as it leaves play.
    void on_Return();

    /// The growing.
    void update() override;
    void fields(engine::Fields& f) override;
};

/// The cup part of a drink item: its liquid rises under a mask while the drink machine pours.
/// A fill takes `fill_time` × `fill_time` seconds of pouring.
class Wate_food final : public engine::Component {
    ENGINE_COMPONENT(Wate_food, engine::Component)

    /// Frost stopped the pouring.
    bool is_frezon = false;
    /// The fill speed value the machine gives.
    float fill_time = 1;
    /// Fill progress.
    float cur_time = 0;
    /// How far the liquid mask travels, local units; set by the scene.
    float water_value = 0;
    /// The mask that uncovers the liquid as it moves down; template data.
    engine::Ref<engine::GameObject> fill_mask;
    /// The cup is not being filled: set at set-up and when full.
    bool is_fill = false;
    /// The machine pours into the cup now.
    bool fill_wate = false;
    /// The pouring sound has started.
    bool isPlayer_audio = false;
    /// The liquid and the cup of each drink; template data.
    engine::Ref<engine::GameObject> coca_water;
    engine::Ref<engine::GameObject> coffe_water;
    engine::Ref<engine::SpriteRenderer> coca_cup;
    engine::Ref<engine::SpriteRenderer> coffe_cup;
    engine::Ref<Audio_player> audio_player;
    /// The pouring sound, given by the machine.
    std::string audio_name;

    /// An empty cup of cola (`caco`) or coffee.
    void Inite_Cup(water_type type);
    /// Frost stops the pouring where it is.
    void on_Frezon();

    /// The pouring.
    void update() override;
    void fields(engine::Fields& f) override;

private:
    void place_mask(float empty_share);
};
