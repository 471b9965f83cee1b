// `com_shawema`: a completed shawarma, the rolled wrap the player drags to a customer.
//
// On the grill it grills: raw, then grilled (it sells as grilled from then on), then burnt; the
// reveal overlay shows the next look creeping in. Grilling progress p runs at 1/`Hit_Time` per
// second, so it is grilled after `Hit_Time`² seconds on the grill and burnt after twice that;
// time frozen or dragged does not count. It can be taken from the moment it is rolled: grabbed on
// its way to the grill or the table, it lands there at once and the drag goes on from there.
// Dragged and let go, it is offered to the customers under it; otherwise it goes back to its place,
// or from the grill onto a free table place (unless it was held out to the customers, over the
// counter). Going back because nothing took it, it says no first (a shake where it was let go and
// the refusal cue); put back where it lay, or onto the grill, it settles without a word. A burnt
// one can only go into the bin.
//
// Template data: the looks and tints, `Hit_Time`, the reveal controller on the main sprite's
// renderer (its reveal material uncovers the next look from below), the drag handle whose
// `control_Drag` the scene binds to `Drag_Moth` and `control_Up` to `Up_Trigger`, a child trigger
// collider tagged "shawema_off" (found by the grill and the helper cook), and `bin`.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/core/enums.h"
#include "game/serving/customer.h"

namespace engine {
class Fields;
class SpriteRenderer;
}  // namespace engine

class Audio_player;
class Food_Info;
class SpriteRevealController;
class input_contol;

class com_shawema final : public engine::Component {
    ENGINE_COMPONENT(com_shawema, engine::Component)

    /// The fillings and sauce fired at the wrap, in firing order.
    std::vector<creat_Item> added_item;
    /// The main sprite.
    engine::Ref<engine::SpriteRenderer> model;
    bool is_drag = false;
    /// Over the grill's trigger area (the grill sets it).
    bool is_Cook_rage = false;
    /// Over the helper cook (the helper cook sets it).
    bool is_bromm_rage = false;
    /// Fewer than two contents: the sparse looks.
    bool is_emoty = false;
    /// Home: its table place or cook slot.
    engine::Vec3 orignle;
    /// Moving to its place after it was rolled; a drag lands it there at once.
    bool on_the_way = false;
    /// Its cook slot, 0 to 2.
    int cook_id = 0;
    engine::Ref<input_contol> inpute;
    /// The grilling scale T (positive); set by the scene.
    float Hit_Time = 0;
    /// Grilling progress p.
    float Cur_Hit_Time = 0;
    /// On a cook slot.
    bool is_hit = false;
    bool is_burnt = false;
    /// Grilled, and heading for burnt.
    bool hit_state = false;
    bool is_frezon = false;
    /// Raw, grilled and burnt looks of a sparse shawarma.
    engine::Sprite nor_sprite_emoty;
    engine::Sprite hit_sprite_emoty;
    engine::Sprite burst_sprite_emoty;
    /// Raw, grilled and burnt looks of a full shawarma.
    engine::Sprite nor_sprite_fill;
    engine::Sprite hit_sprite_fill;
    engine::Sprite burst_sprite_fill;
    /// Reveals the next look over the main sprite, 0 (hidden) to 1.
    engine::Ref<SpriteRevealController> sprit_controll;
    /// What a customer is told about it.
    engine::Ref<Food_Info> food_info;
    /// Sound cues "drop" and "refuse".
    engine::Ref<Audio_player> auido_play;
    /// Main-sprite tints of the grilled and the raw stage.
    engine::Color BurstColor;
    engine::Color HitColor;
    /// Where a burnt shawarma drops; without one it falls 3 units below where it was. Scene data.
    engine::Ref<engine::GameObject> bin;
    /// A shawarma from the grill let go above this height (world y: the counter, where customers
    /// stand) was held out to a customer and missed: it goes back to its cook slot, saying no,
    /// rather than onto the table. Scene data.
    float counter_edge = 1;

    /// Made from a wrap holding `item_sheet`, on its way to its place and draggable at once.
    void start_anim(const std::vector<creat_Item>& item_sheet);
    /// The look of `state`: 1 raw, 2 grilled; other values change nothing.
    void update_mask_sprite(int state);
    /// Arrived at a place: draggable from there, its grilling state cleared.
    void inite_comd_shawema();
    /// Arrived at cook slot `_cook_id`.
    void enter_hit_state(int _cook_id);
    /// Leaves the grill: a raw one loses its progress, a grilled one stays grilled.
    void Exit_Hit_state();
    /// One drag step towards `follow_point`; a burnt shawarma goes to the bin instead.
    void Drag_Moth(engine::Vec3 follow_point);
    /// The release: a customer under it, the helper cook, the table, or back home.
    void Up_Trigger();
    void return_Table_point();
    void return_Cook_Slot();
    void Frezon_shawema();
    void Unfrezon_shawema();
    /// Thrown off the table by the boss's car; back to the queue when it lands.
    void Item_fly();
    void Return_Pool();
    /// Draggable unless frozen.
    void start_drag();
    void stop_drag();

    /// The grilling clock.
    void update() override;
    void fields(engine::Fields& f) override;

private:
    void set_can_drag(bool can_drag);
    /// Tweens home; draggable again on arrival unless frozen meanwhile.
    void fly_home();
    void send_to_bin();
    Offer offer_to_customers_under_it();
    /// Nobody took it: a shake where it was let go and the refusal cue, then home.
    void refuse_and_return();
};
