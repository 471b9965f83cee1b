#include "game/customers/zombie_base.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_manager.h"
#include "game/kitchen/shawema_manager.h"
#include "game/spawn/spawn_manager.h"

using engine::GameObject;
using engine::Vec3;

namespace {

/// The order bubble and the patience bar pop in: from this small a scale, over this long.
constexpr float bubble_pop_seconds = 0.2f;
constexpr float bubble_pop_scale = 0.1f;
/// The bubble swings in from this far round (degrees about the view axis).
constexpr float bubble_turn_degrees = -90;
/// The patience value at which the customer groans, whatever its maximum.
constexpr float impatience_sound_value = 75;
/// A leaving customer steps back (up the screen) this far and shrinks to this scale, over this long.
constexpr float step_back = 0.8f;
constexpr float step_back_seconds = 0.5f;
constexpr float leaving_scale = 0.8f;
/// A refusing customer's head shake and its lines' pulse: swings a second, and how much the
/// pulse springs back.
constexpr int refuse_shake_vibrato = 8;
constexpr int refuse_flash_vibrato = 3;
constexpr float refuse_flash_elasticity = 0.5f;
/// Coins appear above the customer's feet, at the height of the counter's top.
constexpr float coin_height = 1.3f;
/// A thief's coins start this much lower.
constexpr float thief_coin_drop = 0.8f;

/// Orders hold at most this many side kinds, one of each.
constexpr int max_side_kinds = 3;
/// A shawarma, garlic or sun-shroom line wants one unit when a draw of 0..9 falls below 6, else two.
constexpr int unit_draw = 10;
constexpr int one_unit_in_ten = 6;
/// A drink line wants one unit when a draw of 0..2 falls below 2, else two.
constexpr int drink_unit_draw = 3;
constexpr int one_drink_unit_in_three = 2;
/// A refusal draw of 0..99 above this gives none.
constexpr int refusal_draw_limit = 20;

/// Prices in coins: the side items, and a shawarma's worth per filling in play and for being grilled.
constexpr int garlic_price = 6;
constexpr int drink_price = 4;
constexpr int sunshroom_price = 4;
constexpr int price_per_filling = 2;
constexpr int grilled_bonus = 3;
/// A shawarma made without the very filling its customer refused pays this much more.
constexpr float refusal_honoured_rate = 1.2f;

}  // namespace

// ---- a visit ----

void Zombie_Base::inite_Zombie(int counter_id) {
    order_menu.clear();
    if (!zombie_sprite && an) zombie_sprite = an->game_object().get_component<engine::SpriteRenderer>();

    Cur_argue_Value = 0;
    is_Argue = false;
    is_Argue_auido = false;
    push_Argue = false;
    is_Paying = false;
    turned_down = 0;
    has_left_ = false;

    if (engine::SpriteRenderer* body = zombie_sprite.get()) {
        body->flip_x = false;
        body->sorting_order = 0;
    }
    game_object().set_local_scale(1);
    change_anima("walk");
    set_anim_bool(angry_anim, false);
    set_anim_bool(happy_anim, false);
    for (GameObject* mark : {angry_mark.get(), happy_mark.get()})
        if (mark) mark->set_active(false);

    on_number = counter_id;
    Sum_cost = 0;
    Random_list = {food_type::大蒜, food_type::饮料, food_type::阳光菇};

    for (GameObject* pool : {shawema_pool.get(), dashuan_pool.get(), Summugu_pool.get(), water_pool.get()})
        if (pool) pool->set_active(false);
    // The bar shows the new visit's calm, not the last one's anger, as soon as it appears.
    show_patience();
}

void Zombie_Base::change_anima(std::string_view anim) {
    if (anim == "walk") {
        set_anim_bool("walk", true);
        set_anim_bool("idle", false);
    } else if (anim == "idle") {
        set_anim_bool("walk", false);
        set_anim_bool("idle", true);
    }
}

void Zombie_Base::set_anim_bool(const std::string& name, bool value) {
    if (engine::Animator* animator = an.get(); animator && !name.empty()) animator->set_bool(name, value);
}

void Zombie_Base::enter_shop() {
    if (UI_cavans) UI_cavans->set_active(true);
    change_anima("idle");
    Is_Wait = true;
    Need_panel_anim();
}

void Zombie_Base::Need_panel_anim() {
    engine::TweenManager& tweens = world().tweens();
    if (GameObject* bar = slider.get()) tweens.scale(*bar, bar->local_scale(), bubble_pop_seconds).from(bubble_pop_scale);
    GameObject* bubble = need_panel.get();
    if (!bubble) {
        Order_Food();
        return;
    }
    tweens.scale(*bubble, bubble->local_scale(), bubble_pop_seconds).from(bubble_pop_scale);
    engine::Ref<Zombie_Base> self(this);
    tweens.local_rotate(*bubble, bubble->local_euler_angles(), bubble_pop_seconds)
        .from(Vec3{0, 0, bubble_turn_degrees})
        .on_complete([self] {
            if (Zombie_Base* customer = self.get()) customer->Order_Food();
        });
}

// ---- the order ----

void Zombie_Base::Order_Food() {
    try {
        Zombie_Manager* spawner = Zombie_Manager::Instance.get();
        if (!spawner) throw std::runtime_error("no customer spawner");
        const std::vector<float> rates = spawner->food_Count_rate;

        // The share of orders without side kinds is what the other shares leave over.
        const float a = static_cast<float>(world().random().range(0, 100));
        int side_kinds = 0;
        float lower = 0;
        for (int k = 1; k <= max_side_kinds; ++k) {
            const float upper = lower + rates.at(static_cast<std::size_t>(k));
            if (lower < a && a < upper) side_kinds = k;
            lower = upper;
        }

        add_shawema_to_menu();
        for (int i = 0; i < side_kinds; ++i) add_food_to_menu(Random_Food());

        for (GameObject* pool : {shawema_pool.get(), dashuan_pool.get(), Summugu_pool.get(), water_pool.get()})
            if (pool) pool->set_active(true);
        for (food_type unordered : Random_list)
            if (GameObject* pool = get_food_parent(unordered); pool && pool != shawema_pool.get()) pool->set_active(false);
    } catch (const std::exception& failure) {
        world().log().debug(std::string("erro") + failure.what());
    }
}

food_type Zombie_Base::Random_Food() {
    const Zombie_Manager* spawner = Zombie_Manager::Instance.get();
    if (!spawner) return food_type::NUll;
    return Order::Random_Food(world().random(), spawner->todays_menu());
}

void Zombie_Base::add_shawema_to_menu() {
    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    if (!line || !line->unfill_shawema) {
        add_food_to_menu(food_type::沙威玛);
        return;
    }
    const int count = random_food_count(food_type::沙威玛);
    for (int i = 0; i < count; ++i) add_shawarma_line(random_unfill());
}

creat_Item Zombie_Base::random_unfill() {
    if (world().random().range(0, 100) > refusal_draw_limit) return creat_Item::Null;
    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    if (!line || line->max_fill_item.empty()) return creat_Item::Null;
    const int pick = world().random().range(0, static_cast<int>(line->max_fill_item.size()));
    return line->max_fill_item[static_cast<std::size_t>(pick)];
}

void Zombie_Base::add_food_to_menu(food_type kind) {
    if (kind == food_type::NUll) return;
    const Zombie_Manager* spawner = Zombie_Manager::Instance.get();
    add_lines(world().random(), kind, random_food_count(kind), spawner ? spawner->todays_menu() : Todays_Menu{});
}

int Zombie_Base::random_food_count(food_type kind) {
    switch (kind) {
    case food_type::沙威玛:
        if (const Zombie_Manager* spawner = Zombie_Manager::Instance.get(); spawner && spawner->one_wrap_orders) return 1;
        [[fallthrough]];
    case food_type::大蒜:
    case food_type::阳光菇: return world().random().range(0, unit_draw) < one_unit_in_ten ? 1 : 2;
    case food_type::饮料: return world().random().range(0, drink_unit_draw) < one_drink_unit_in_three ? 1 : 2;
    default: return 0;
    }
}

// ---- taking items ----

bool Zombie_Base::Get_Water(water_type water) {
    const std::optional<std::size_t> line = line_for_drink(water);
    if (!line) return false;
    serve_line(*line, Calculate_Cost(food_type::饮料, {}, false, false, false), false);
    return true;
}

bool Zombie_Base::Get_Item(food_type food, const std::vector<creat_Item>& unfill_item, bool isunfill_shawma, bool ishite) {
    if (food != food_type::沙威玛) {
        const std::optional<std::size_t> line = line_for(food);
        if (!line) return false;
        serve_line(*line, Calculate_Cost(food, {}, false, false, false), false);
        return true;
    }
    // Any open shawarma line takes any wrap; the match only decides which line it serves and
    // what it pays.
    const std::optional<Wrap_Line> served = line_for_wrap(unfill_item, isunfill_shawma, world().log());
    if (!served) return false;
    const int price =
        Calculate_Cost(food_type::沙威玛, unfill_item, order_menu[served->index].is_unfill_shawema, served->honoured, ishite);
    // A filling left out on request is no lack.
    serve_line(served->index, price, true, served->honoured ? std::vector<creat_Item>{} : unfill_item);
    return true;
}

// A drop that slides back without a word reads as a broken drag: the customer says no, and shows
// what it does want.
bool Zombie_Base::turn_down() {
    if (!Is_Wait || is_Paying || has_left_ || !UI_cavans || !UI_cavans->active_self()) return false;
    ++turned_down;
    engine::TweenManager& tweens = world().tweens();
    // Sideways only: the body's animation keeps its height and tilt.
    if (GameObject* body = sprite_object()) {
        tweens.kill(*body, true);  // a second refusal starts from rest
        tweens.punch_position(*body, {refuse_shake_strength, 0, 0}, refuse_shake_time, refuse_shake_vibrato);
    }
    put_out_glows();
    for (const food_Item& line : order_menu) {
        engine::ui::Image* icon = line.food_icon.get();
        if (line.food_name == food_type::NUll || !icon) continue;
        GameObject& cell = icon->game_object();
        tweens.kill(cell, true);
        tweens.punch_scale(cell, {refuse_flash_scale, refuse_flash_scale, 0}, refuse_flash_time, refuse_flash_vibrato,
                           refuse_flash_elasticity);
        if (GameObject* glow = line_glow.empty() ? nullptr : cell.find_child(line_glow)) {
            glow->set_active(true);
            lit_glows_.emplace_back(*glow);
        }
    }
    const int serial = ++flash_serial_;
    engine::Ref<Zombie_Base> self(this);
    tweens.delayed_call(
        refuse_flash_time,
        [self, serial] {
            if (Zombie_Base* customer = self.get(); customer && customer->flash_serial_ == serial) customer->put_out_glows();
        },
        false);
    return true;
}

void Zombie_Base::put_out_glows() {
    for (const auto& glow : lit_glows_)
        if (GameObject* ring = glow.get()) ring->set_active(false);
    lit_glows_.clear();
}

// Serving may end the visit at once (a last line worth nothing pays no coins and leaves), so
// nothing may touch the order after complite_order_state.
void Zombie_Base::serve_line(std::size_t index, int price, bool shawarma, const std::vector<creat_Item>& lacking) {
    if (!shawarma && audio_play) audio_play->playe_audio("water");
    Sum_cost += price;
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get())
        spawner->spawn_price(game_object().position() + price_point, price, lacking);
    close_line(index, complite_color);
    if (shawarma && audio_play) audio_play->playe_random_audio("eat");
    complite_order_state();
}

int Zombie_Base::Calculate_Cost(food_type food_name, const std::vector<creat_Item>& unfill_item, bool need_unfillm,
                                bool is_confirm, bool is_hit) {
    switch (food_name) {
    case food_type::沙威玛: break;
    case food_type::大蒜: return garlic_price;
    case food_type::饮料: return drink_price;
    case food_type::阳光菇: return sunshroom_price;
    default: return 0;
    }

    const Shawema_Manager* line = Shawema_Manager::Instance.get();
    const int fillings = line ? static_cast<int>(line->max_fill_item.size()) : 0;
    const int base = price_per_filling * fillings + (is_hit ? grilled_bonus : 0);
    if (need_unfillm && is_confirm) return static_cast<int>(static_cast<float>(base) * refusal_honoured_rate);

    const int missing = static_cast<int>(unfill_item.size());
    const int price = base - price_per_filling * missing;
    if (price < 0) {
        world().log().debug("erro");
        world().log().debug("最大配料" + std::to_string(fillings) + ",缺少配料" + std::to_string(missing));
    }
    return price;
}

void Zombie_Base::complite_order_state() {
    if (open_lines() > 0) return;
    bus().InvokEvent(event_names::customer_served);
    engine::Ref<Zombie_Base> self(this);
    Pay_Cost(
        [self] {
            if (Zombie_Base* customer = self.get()) customer->Exit_Shop();
        },
        false);
}

// The gold sum rises as the coins drop, and not as each line is served: a customer may still
// leave angry, and the screen must never show money the player will not get.
void Zombie_Base::Pay_Cost(std::function<void()> exit_action, bool is_thief) {
    is_Paying = true;
    Vec3 point = game_object().position() + Vec3{0, coin_height, 0};
    if (is_thief) point.y -= thief_coin_drop;
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) {
        if (Sum_cost > 0) spawner->spawn_paid(game_object().position() + paid_point, Sum_cost);
        spawner->calcution_Coin_Count(Sum_cost, point, std::move(exit_action), false);
    } else if (exit_action) {
        exit_action();
    }
}

// ---- patience ----

void Zombie_Base::update() {
    if (!Is_Wait || is_Argue || is_Paying) return;
    // A new player being guided through the first order is not hurried; one being coached
    // through the rest of the first day is hurried less.
    const Zombie_Manager* spawner = Zombie_Manager::Instance.get();
    if (spawner && spawner->is_guided) return;
    const bool coached = spawner && spawner->is_coached;
    const float fill_seconds = coached && coached_arue_time > 0 ? coached_arue_time : max_arue_time;
    // A customer given no patience never grows impatient.
    if (fill_seconds <= 0) return;

    if (!is_Argue_auido && Cur_argue_Value >= impatience_sound_value) player_argu_audio();
    if (!push_Argue && Cur_argue_Value >= event_argue_value) Argue_Action();
    if (Cur_argue_Value >= Max_argue_Value) {
        is_Argue = true;
        bus().InvokEvent(event_names::customer_angry);
        if (audio_play) audio_play->playe_random_audio("argue");
        Exit_Shop();
    }

    Cur_argue_Value += Argue_pers * world().time().delta_time() * (Max_argue_Value / fill_seconds);
    show_patience();
}

void Zombie_Base::show_patience() {
    engine::ui::Image* bar = argue_slider.get();
    if (!bar) return;
    const float filled = Max_argue_Value > 0 ? Cur_argue_Value / Max_argue_Value : 0;
    bar->fill_amount = filled;
    const float t = std::clamp(filled, 0.0f, 1.0f);
    bar->color = t < 0.5f ? engine::lerp(argue_calm_color, argue_uneasy_color, t * 2)
                          : engine::lerp(argue_uneasy_color, argue_angry_color, t * 2 - 1);
}

void Zombie_Base::player_argu_audio() {
    is_Argue_auido = true;
    if (audio_play) audio_play->playe_random_audio("zombie");
}

void Zombie_Base::Argue_Action() { push_Argue = true; }

// ---- leaving ----

void Zombie_Base::Exit_Shop() { leave_counter(step_back); }

void Zombie_Base::leave_counter(float rise) {
    if (!begin_leaving()) return;
    Is_Wait = false;
    if (zombie_sprite) zombie_sprite->sorting_order = -1;
    bus().InvokEvent(event_names::Compilite_zombie_order);
    change_anima("walk");
    hand_back_order();
    show_leaving_mood();

    engine::Ref<Zombie_Base> self(this);
    shrink_away(rise, step_back_seconds).on_complete([self] {
        if (Zombie_Base* customer = self.get()) customer->return_to_spawner(true);
    });
}

engine::TweenHandle Zombie_Base::shrink_away(float rise, float seconds) {
    engine::TweenManager& tweens = world().tweens();
    GameObject& object = game_object();
    if (rise != 0) tweens.move(object, object.position() + Vec3{0, rise, 0}, seconds);
    return tweens.scale(object, leaving_scale, seconds);
}

bool Zombie_Base::begin_leaving() {
    if (has_left_) return false;
    has_left_ = true;
    return true;
}

void Zombie_Base::hand_back_order() {
    put_out_glows();
    if (UI_cavans) UI_cavans->set_active(false);
    hand_back_lines();
}

void Zombie_Base::show_leaving_mood() {
    if (zombie_sprite) zombie_sprite->flip_x = true;
    set_anim_bool(is_Argue ? angry_anim : happy_anim, true);
    if (GameObject* mark = (is_Argue ? angry_mark : happy_mark).get()) mark->set_active(true);
    if (GameObject* body = sprite_object(); body && is_Argue)
        world().tweens().shake_position(*body, angry_shake_time, angry_shake_strength);
}

GameObject* Zombie_Base::sprite_object() const {
    engine::SpriteRenderer* body = zombie_sprite.get();
    if (!body || &body->game_object() == &game_object()) return nullptr;
    return &body->game_object();
}

void Zombie_Base::return_to_spawner(bool free_point) {
    if (Zombie_Manager* spawner = Zombie_Manager::Instance.get()) spawner->return_Zombie(*this, free_point);
}

void Zombie_Base::fields(engine::Fields& f) {
    f("type", type)("max_arue_time", max_arue_time)("coached_arue_time", coached_arue_time)("Max_argue_Value", Max_argue_Value)(
        "Cur_argue_Value", Cur_argue_Value)("event_argue_value", event_argue_value)("Argue_pers", Argue_pers)(
        "is_Argue", is_Argue)("is_Argue_auido", is_Argue_auido)("push_Argue", push_Argue)("Is_Wait", Is_Wait)(
        "complite_color", complite_color)("an", an)("order_menu", order_menu)("Random_list", Random_list)(
        "argue_slider", argue_slider)("shawema_pool", shawema_pool)("dashuan_pool", dashuan_pool)("Summugu_pool", Summugu_pool)(
        "water_pool", water_pool)("UI_cavans", UI_cavans)("slider", slider)("need_panel", need_panel)("on_number", on_number)(
        "Sum_cost", Sum_cost)("zombie_sprite", zombie_sprite)("audio_play", audio_play)("argue_calm_color", argue_calm_color)(
        "argue_uneasy_color", argue_uneasy_color)("argue_angry_color", argue_angry_color)("angry_anim", angry_anim)(
        "happy_anim", happy_anim)("angry_mark", angry_mark)("happy_mark", happy_mark)("angry_shake_time", angry_shake_time)(
        "angry_shake_strength", angry_shake_strength)("refuse_shake_time", refuse_shake_time)(
        "refuse_shake_strength", refuse_shake_strength)("refuse_flash_time", refuse_flash_time)(
        "refuse_flash_scale", refuse_flash_scale)("line_glow", line_glow)("turned_down", turned_down)("is_Paying", is_Paying)(
        "price_point", price_point)("paid_point", paid_point);
}
