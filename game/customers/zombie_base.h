// `Zombie_Base`: the customer at the counter.
//
// The spawner walks a customer to a counter point (`inite_Zombie`, then `enter_shop` on arrival).
// The customer pops its order bubble, makes up its order (one or two shawarmas, some refusing a
// filling, and up to three side kinds) and waits while its patience bar fills. Items dropped on
// it are matched against the open lines, priced and added to its bill; when every line is served
// it pays in coins and leaves happy, and when the bar is full it leaves angry without paying.
// The variants (zombie_variants.h) override a few of the virtual steps.
//
// A customer stops counting patience once its payout has begun, and leaves at most once a visit:
// the coins of a large bill take a moment to drop, and a bar that filled meanwhile would otherwise
// send it off a second time, freeing a counter point that may already be someone else's.
//
// What the customer template must provide (all template data):
//   - a world-space canvas object `UI_cavans` under the customer holding the order bubble
//     `need_panel` and the patience bar `slider`; the bar's fill is the filled image
//     `argue_slider`, tinted from `argue_calm_color` through `argue_uneasy_color` to
//     `argue_angry_color`;
//   - the four icon containers under the bubble (`shawema_pool`, `dashuan_pool`, `Summugu_pool`,
//     `water_pool`), where the spawn manager's order icons are placed;
//   - the animator `an` with the bools "walk" and "idle" and the mood bools named by `angry_anim`
//     and `happy_anim` (set as the customer leaves; the controller shows the angry or happy art);
//   - the body sprite on a child object of the customer (`zombie_sprite`, or the renderer beside
//     `an`), which is mirrored on the way out and shaken when the customer leaves angry;
//   - optional head overlays `angry_mark` and `happy_mark`, shown as the customer leaves;
//   - the sound player `audio_play` with the clip groups "eat", "zombie" and "argue";
//   - a collider on the layer "zombie", where dropped items look for customers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"
#include "game/serving/customer.h"
#include "game/serving/order.h"

namespace engine {
class Animator;
class Fields;
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

class Audio_player;

class Zombie_Base : public engine::Component, public Customer, public Order {
    ENGINE_COMPONENT(Zombie_Base, engine::Component)

    /// Template: which customer type this template serves.
    zombie_type type = zombie_type::普遍;
    /// Seconds the patience bar takes to fill at speed 1; set by the scene (0: the customer never
    /// grows impatient).
    float max_arue_time = 0;
    /// The same while the first-day coach is on (0: as `max_arue_time`); set by the scene.
    float coached_arue_time = 0;
    /// The patience value at which the customer leaves angry; set by the scene.
    float Max_argue_Value = 0;
    /// Patience now; 0 is calm.
    float Cur_argue_Value = 0;
    /// The patience value at which the variant's special action fires; set by the scene.
    float event_argue_value = 0;
    /// Patience speed multiplier; set by the scene.
    float Argue_pers = 1;
    /// The customer has left angry.
    bool is_Argue = false;
    /// The impatience sound has played this visit.
    bool is_Argue_auido = false;
    /// The special action has fired this visit.
    bool push_Argue = false;
    /// The customer stands at the counter; its patience runs unless its payout has begun.
    bool Is_Wait = false;
    /// Tint of a served line's icon; set by the scene.
    engine::Color complite_color;
    /// Template: the body's animator ("walk", "idle" and the mood bools).
    engine::Ref<engine::Animator> an;
    /// Template: the patience bar's fill.
    engine::Ref<engine::ui::Image> argue_slider;
    /// Template: the world-space canvas holding the bubble and the bar.
    engine::Ref<engine::GameObject> UI_cavans;
    /// Template: the patience bar and the order bubble panel.
    engine::Ref<engine::GameObject> slider;
    engine::Ref<engine::GameObject> need_panel;
    /// The counter point this customer holds.
    int on_number = 0;
    /// The bill so far, coins.
    int Sum_cost = 0;
    /// The body sprite; when unset, the renderer on the object of `an`.
    engine::Ref<engine::SpriteRenderer> zombie_sprite;
    /// Template: this customer's sound player.
    engine::Ref<Audio_player> audio_play;

    /// The patience bar's colour when calm, half full and full; set by the scene.
    engine::Color argue_calm_color;
    engine::Color argue_uneasy_color;
    engine::Color argue_angry_color;
    /// Template: animator bools set as the customer leaves angry or happy; empty: none.
    std::string angry_anim = "angry";
    std::string happy_anim = "happy";
    /// Template: head overlays shown as the customer leaves angry or happy; may be unset.
    engine::Ref<engine::GameObject> angry_mark;
    engine::Ref<engine::GameObject> happy_mark;
    /// The angry shake of the body sprite, seconds and world units (x, y, depth); set by the scene.
    float angry_shake_time = 0;
    engine::Vec3 angry_shake_strength;
    /// A refused item makes the customer shake its head (its body swings from side to side this
    /// far, world units, over this long) and the lines it still wants light up in the bubble,
    /// pulsing (growing by this share) for this long; set by the scene.
    float refuse_shake_time = 0;
    float refuse_shake_strength = 0;
    float refuse_flash_time = 0;
    float refuse_flash_scale = 0;
    /// The child of an order icon that lights round it meanwhile; empty: none. Set by the scene.
    std::string line_glow;
    /// Items refused this visit with a shake of the head.
    int turned_down = 0;
    /// The payout has begun: the bill is settled and patience no longer counts.
    bool is_Paying = false;
    /// Where a served line's price (on the bill) starts to rise, from the customer's feet; set by
    /// the scene.
    engine::Vec3 price_point;
    /// Where a paid bill's sum starts to rise, from the customer's feet (over where its coins
    /// land); set by the scene.
    engine::Vec3 paid_point;

    // ---- the steps a variant may override ----
    /// Resets the customer for a visit at counter point `counter_id`, before it walks in.
    virtual void inite_Zombie(int counter_id);
    virtual void Order_Food();
    /// The customer has reached its point: the bubble pops in and patience starts.
    virtual void enter_shop();
    /// Leaves the counter; a second call in the same visit does nothing.
    virtual void Exit_Shop();
    /// Patience has reached `event_argue_value`.
    virtual void Argue_Action();
    /// Takes a shawarma (its missing fillings, whether it counts as one without a filling,
    /// whether it was grilled) or a side item when an open line wants it; true when taken.
    bool Get_Item(food_type food, const std::vector<creat_Item>& unfill_item, bool isunfill_shawma, bool ishite) override;
    /// Pays once every line is served.
    virtual void complite_order_state();
    /// Drops the bill as coins 1.3 above the customer (0.8 lower for a thief), its sum rising in
    /// gold from `paid_point`, then runs `exit_action` once the last coin is out.
    virtual void Pay_Cost(std::function<void()> exit_action, bool is_thief);
    virtual void player_argu_audio();

    // ---- fixed steps ----
    /// "walk" or "idle"; any other name does nothing.
    void change_anima(std::string_view anim);
    /// Pops the bubble and the bar in (0.2 s); the order is made when the bubble has turned in.
    void Need_panel_anim();
    /// A side kind still available today and not yet in this order.
    food_type Random_Food();
    void add_shawema_to_menu();
    void add_food_to_menu(food_type kind);
    /// A shawarma line's refusal: a filling of today's menu 21 times in 100, else `Null`.
    creat_Item random_unfill();
    /// Units of `kind` in an order; a single shawarma on the spawner's one-wrap days.
    int random_food_count(food_type kind);
    /// Coins for a served line.
    int Calculate_Cost(food_type food_name, const std::vector<creat_Item>& unfill_item, bool need_unfillm, bool is_confirm,
                       bool is_hit);
    /// Takes a drink when a drink line wants exactly it; true when taken.
    bool Get_Water(water_type water) override;
    /// An item it refused: while it waits with its bubble up it shakes its head and the lines it
    /// still wants pulse. Nothing (false) while it walks in or leaves.
    bool turn_down() override;

    /// Patience, every frame while waiting.
    void update() override;
    void fields(engine::Fields& f) override;

protected:
    /// Marks the visit as left; false when it already was, and the exit must stop there.
    bool begin_leaving();
    /// The bubble goes and every line's icon returns to the spawn manager.
    void hand_back_order();
    /// Mirrors the body for the walk off and shows the mood the visit ended in: angry (shaken)
    /// after running out of patience, happy otherwise.
    void show_leaving_mood();
    /// The exit of every customer but the snowman: patience stops, the counter is told, the order
    /// goes back and the mood shows; then it steps `rise` up as it shrinks, and when it has shrunk
    /// the spawner walks it off. A second call in the same visit does nothing.
    void leave_counter(float rise);
    /// The spawner's walk off, freeing the counter point when `free_point`.
    void return_to_spawner(bool free_point);
    /// The step away from the counter: `rise` up (0 stays put) while shrinking to the leaving
    /// size over `seconds`. The returned scale tween is where the caller hangs what comes next.
    engine::TweenHandle shrink_away(float rise, float seconds);
    /// The object the body sprite sits on, or null when it is the customer's own object (which
    /// the exit tweens move, so it must not be shaken).
    engine::GameObject* sprite_object() const;

private:
    /// Serves the line at `index` for `price` coins; a shawarma also says which fillings it lacked.
    void serve_line(std::size_t index, int price, bool shawarma, const std::vector<creat_Item>& lacking = {});
    void show_patience();
    void set_anim_bool(const std::string& name, bool value);
    /// The lit lines go dark again (the flash is over, or the order is handed back).
    void put_out_glows();

    bool has_left_ = false;
    /// The rings lit round the wanted lines, and which refusal lit them: a later refusal's flash
    /// is not cut short by an earlier one's end.
    std::vector<engine::Ref<engine::GameObject>> lit_glows_;
    int flash_serial_ = 0;
};
