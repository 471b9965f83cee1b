/*
 * Carries a kitchen item from release to sale, return or disposal, together with the growing and
 * filling that some items go through first. A release offers the item to the customers below it; a
 * sale is reported to the station by event, and anything else ends in a tween back to the home
 * position. Dragging is switched off before the item is tweened and comes back on arrival, unless
 * the item has been frozen by then. Tween callbacks hold a `Ref` and test it, because the item may
 * be gone when they run. The sun-shroom and cup parts advance in their own `update()`, gated by
 * flags that their set-up methods reset.
 */
#include "game/serving/food_info.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/core/motions.h"
#include "game/input/input_contol.h"
#include "game/serving/customer.h"
#include "game/spawn/spawn_manager.h"

using engine::Ref;

namespace {

/// An item let go where nobody takes it flies back to its place this long.
constexpr float home_seconds = 0.3f;

bool holds(const std::vector<creat_Item>& list, creat_Item item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// ---- Food_Info ----

void Food_Info::Drag_moth(engine::Vec3 point) { game_object().set_position(point); }

void Food_Info::Find_Zombie() {
    // Only the end of a drag hands an item over: a tap on an item that cannot be dragged yet
    // (a cup still under the nozzle) releases nothing, and must not send it home as if dropped,
    // which would make it draggable on arrival.
    if (inpute && !inpute->Can_Drag) return;
    const engine::Vec3 here = game_object().position();
    const Offer offer = offer_to_customers(world(), here, [this](Customer& customer) { return sell_food(customer); });
    if (offer == Offer::taken) {
        // A sale only sends the event here; the item is neither moved nor pooled by this method.
        tell_station();
        return;
    }
    // Only x and y count, and only with no customer below: let go 0.2 from home it settles
    // quietly, at 0.5 it is refused, and over an unwilling customer it is refused at either
    // distance.
    if (offer == Offer::nobody && (here.xy() - Orignal.xy()).length() < put_back_reach) {
        return_Orinal();
        return;
    }
    refuse_and_return();
}

bool Food_Info::sell_food(Customer& zombie) {
    if (type == food_type::饮料) return zombie.Get_Water(water);
    return zombie.Get_Item(type, {}, false, false);
}

bool Food_Info::sell_shawema(Customer& zombie) { return zombie.Get_Item(food_type::沙威玛, dont_fills, unfill_shawema, is_hit); }

void Food_Info::set_dont_fill(const std::vector<creat_Item>& fill_list, const std::vector<creat_Item>& menu, bool refusals) {
    // The flag and badge are cleared first, so the early return below cannot leave those of an
    // earlier wrap showing.
    unfill_shawema = false;
    set_active(dont_fill_part, false);
    dont_fills.clear();
    for (creat_Item item : menu)
        if (!holds(fill_list, item)) dont_fills.push_back(item);
    // The size test also demands that nothing is doubled or off the menu. With a menu of three, a
    // wrap holding two different ones of them passes (3 = 2 + 1); one holding the first twice and
    // the second once also lacks just one, but fails (3 is not 3 + 1).
    if (!refusals || dont_fills.size() != 1 || menu.size() != fill_list.size() + 1) return;
    unfill_shawema = true;
    set_active(dont_fill_part, true);
    for (const auto& icon : item_icom) set_active(icon, false);
    // The filling's enum value is the icon's index; a value beyond the list leaves the badge
    // without an icon.
    const auto missing = static_cast<std::size_t>(dont_fills.front());
    if (missing < item_icom.size()) set_active(item_icom[missing], true);
}

void Food_Info::complite_Hit() { is_hit = true; }

void Food_Info::return_Orinal() {
    stop_Drag();
    Ref<Food_Info> self(this);
    world().tweens().move(game_object(), Orignal, home_seconds).on_complete([self] {
        // Frost is checked on arrival, not at the start, since the item may freeze during the
        // flight.
        if (Food_Info* home = self.get(); home && !home->isfrezon && home->inpute) home->inpute->start_drag();
    });
}

void Food_Info::refuse_and_return() {
    stop_Drag();
    if (audio_play) audio_play->playe_audio(refused_sound);
    Ref<Food_Info> self(this);
    // The flight home starts only when the shake has ended, so the two tweens never move the item
    // at the same time.
    shake_no(world().tweens(), game_object()).on_complete([self] {
        if (Food_Info* item = self.get()) item->return_Orinal();
    });
}

void Food_Info::stop_Drag() {
    if (inpute) inpute->stop_drag();
}

void Food_Info::enbale_Drag() {
    if (!isfrezon && inpute) inpute->start_drag();
}

void Food_Info::Item_Fly() {
    stop_Drag();
    // Thrown off on its way home (a refusal's shake, the flight): the throw takes over.
    world().tweens().kill(game_object());
    Ref<Food_Info> thrown(this);
    // The item goes back to the pool only after the throw has finished, so it stays in play while
    // it is still seen flying.
    throw_off(world(), game_object()).on_complete([thrown] {
        if (Food_Info* item = thrown.get()) item->direct_Return_food();
    });
}

void Food_Info::direct_Return_food() {
    // The growing state is reset before pooling, so the sun-shroom is not handed out again as
    // already grown.
    if (type == food_type::阳光菇 && Sumer_obj) Sumer_obj->on_Return();
    if (type != food_type::大蒜 && type != food_type::饮料 && type != food_type::阳光菇) return;
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get()) spawner->return_Food(*this);
}

void Food_Info::Return_food() { tell_station(); }

void Food_Info::tell_station() {
    // Garlic and sun-shrooms are told apart by place number, drinks by their kind; a shawarma
    // sends nothing. Listeners must expect the same argument type as the one sent here.
    switch (type) {
    case food_type::大蒜: bus().InvokEvent<int>(event_names::Pop_dashuan, food_id); break;
    case food_type::饮料: bus().InvokEvent<water_type>(event_names::Return_coca_Cup, water); break;
    case food_type::阳光菇: bus().InvokEvent<int>(event_names::Pop_Sumer, food_id); break;
    default: break;
    }
}

void Food_Info::frezon_Item(const Ref<engine::Material>& frost) {
    isfrezon = true;
    if (type == food_type::饮料 && water_obj) {
        water_obj->on_Frezon();
        // Only the cup of the drink now in use gets the frost, as the other one is hidden by
        // `Inite_Cup`.
        const Ref<engine::SpriteRenderer>& cup = water == water_type::coffe ? water_obj->coffe_cup : water_obj->coca_cup;
        if (frost && cup) cup->material = frost;
    }
    stop_Drag();
}

void Food_Info::Unfrezon_Item(const Ref<engine::Material>& normal) {
    // Thawing an item that was not frozen must do nothing; otherwise it would enable dragging on
    // one that is held back for another reason.
    if (!isfrezon) return;
    isfrezon = false;
    if (!effect_item) return;
    if (normal) effect_item->material = normal;
    if (inpute) inpute->start_drag();
}

void Food_Info::fields(engine::Fields& f) {
    f("type", type)("dont_fills", dont_fills)("dont_fill_part", dont_fill_part)("item_icom", item_icom)(
        "unfill_shawema", unfill_shawema)("is_hit", is_hit)("food_id", food_id)("Orignal", Orignal)("Sumer_obj", Sumer_obj)(
        "water_obj", water_obj)("inpute", inpute)("water", water)("isfrezon", isfrezon)("effect_item", effect_item)("audio_play",
                                                                                                                    audio_play);
}

// ---- Sumer_food ----

Sumer_food::Sumer_food(const Sumer_food& other)
    : Component(other),
      is_Cook(other.is_Cook),
      is_inite(other.is_inite),
      an(other.an),
      cook_time(other.cook_time),
      audio_play(other.audio_play) {}

void Sumer_food::inite_sumer(float time, std::function<void()> action) {
    // Later calls restart the timer but their action is dropped, so the first action must stay
    // valid for as long as this component is reused.
    if (!Cook_action) Cook_action = std::move(action);
    is_Cook = false;
    is_inite = true;
    cook_time = time;
    if (an) an->set_bool("is_big", false);
}

void Sumer_food::update() {
    if (!is_inite || is_Cook) return;
    cook_time -= world().time().delta_time();
    // Growth ends on the first frame that takes the timer below zero: 1 s with frames of 0.4 s
    // leaves 0.6, 0.2, then -0.2, so it is grown on the third.
    if (cook_time >= 0) return;
    // Set before the action runs, so the callback already sees a grown sun-shroom, and later
    // updates stop at the first test.
    is_Cook = true;
    if (Cook_action) Cook_action();
    if (an) {
        an->set_trigger("big");
        an->set_bool("is_big", true);
    }
    if (audio_play) audio_play->playe_audio("big");
}

void Sumer_food::Move_moth(engine::Vec3 point) {
    if (is_Cook) game_object().set_position(point);
}

void Sumer_food::on_Return() {
    is_Cook = false;
    is_inite = false;
    if (an) an->set_bool("is_big", false);
}

void Sumer_food::fields(engine::Fields& f) {
    f("is_Cook", is_Cook)("is_inite", is_inite)("an", an)("cook_time", cook_time)("audio_play", audio_play);
}

// ---- Wate_food ----

void Wate_food::Inite_Cup(water_type type) {
    const bool cola = type == water_type::caco;
    set_active(coca_water, cola);
    if (coca_cup) coca_cup->game_object().set_active(cola);
    set_active(coffe_water, !cola);
    if (coffe_cup) coffe_cup->game_object().set_active(!cola);
    cur_time = 0;
    is_frezon = false;
    fill_wate = false;
    isPlayer_audio = false;
    // Keeps `update()` idle after set-up. Pouring needs this flag false and `fill_wate` true, and
    // no method here sets them so; whoever starts the pouring must change both.
    is_fill = true;
    place_mask(1);
}

void Wate_food::update() {
    if (is_fill || is_frezon || !fill_wate) return;
    if (!isPlayer_audio) {
        if (audio_player) audio_player->playe_audio(audio_name);
        isPlayer_audio = true;
    }
    // The time is divided by `fill_time` here and again below. With a value of 2, four seconds of
    // pouring bring `cur_time` to 2 and the share to 1; after one second the share is 0.25.
    cur_time += world().time().delta_time() / fill_time;
    const float filled = std::clamp(cur_time / fill_time, 0.0f, 1.0f);
    place_mask(1 - filled);
    if (filled >= 1) is_fill = true;
}

void Wate_food::place_mask(float empty_share) {
    // A share of 1 puts the mask at the full offset (empty) and 0 at its origin (full); with a
    // travel of 2, a quarter-full cup has it at 1.5. The local x and z are overwritten with 0.
    if (fill_mask) fill_mask->set_local_position({0, empty_share * water_value, 0});
}

void Wate_food::on_Frezon() {
    is_frezon = true;
    // Cleared so that the sound starts again if pouring goes on later; `cur_time` is kept, so the
    // liquid resumes from the same height.
    isPlayer_audio = false;
    if (audio_player) audio_player->stop_cur_sxf();
}

void Wate_food::fields(engine::Fields& f) {
    f("is_frezon", is_frezon)("fill_time", fill_time)("cur_time", cur_time)("water_value", water_value)("fill_mask", fill_mask)(
        "is_fill", is_fill)("fill_wate", fill_wate)("isPlayer_audio", isPlayer_audio)("coca_water", coca_water)(
        "coffe_water", coffe_water)("coca_cup", coca_cup)("coffe_cup", coffe_cup)("audio_player", audio_player)("audio_name",
                                                                                                                audio_name);
}
