/*
 * Drives one open wrap from its arrival to its return to the pool. `clear_Last_infp` blanks it
 * before the flight and `init_Shawema` opens it on landing; after that, landed fillings and sauce
 * pass through `Complite_Items`, so a repeat is not shown twice. `Shawema_Manager` sets
 * `wait_fill_time`, `update` counts it down, and a press that falls inside that window is replayed
 * from there. A roll asks the manager for a place first, and both a successful roll and a throw
 * end in `return_pool`.
 */
#include "game/kitchen/shawema.h"

#include <cstddef>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/motions.h"
#include "game/kitchen/shawema_manager.h"

using engine::Ref;
using engine::SpriteRenderer;

namespace {

/// Each sprite of a filling fades in this long, one after the other.
constexpr float filling_fade_seconds = 0.1f;
/// The sauce shows this long after the shaker is let go over the wrap.
constexpr float sauce_delay_seconds = 0.5f;
/// A wrap that cannot be completed yet shakes this long and this hard.
constexpr float refused_shake_seconds = 0.3f;
constexpr float refused_shake_strength = 0.1f;

// Only the alpha changes and the object stays active, so a later fade can bring the sprite back
// from zero.
void hide(SpriteRenderer* sprite) {
    if (sprite) sprite->color.a = 0;
}

/// Fades the sprites in to full alpha, each starting when the one before it is done.
void fade_in_one_after_another(engine::TweenManager& tweens, std::vector<Ref<SpriteRenderer>> sprites, std::size_t next = 0) {
    if (next >= sprites.size()) return;
    SpriteRenderer* sprite = sprites[next].get();
    // An unset sprite takes no time: with the second of three missing, the third starts at 0.1 s
    // and the chain ends at 0.2 s.
    if (!sprite) return fade_in_one_after_another(tweens, std::move(sprites), next + 1);
    // The callback copies the list because this call's own parameter is gone by the time the fade
    // completes.
    tweens.fade(*sprite, sprite->color, 1, filling_fade_seconds).on_complete([&tweens, sprites, next] {
        fade_in_one_after_another(tweens, sprites, next + 1);
    });
}

}  // namespace

// Resets looks and press state but not `Complite_Items`, which `init_Shawema` empties on arrival.
// `fill_Part` has to be switched on again because a successful roll turned it off.
void shawema::clear_Last_infp() {
    if (fill_Part) fill_Part->set_active(true);
    for (const auto* group : {&wandous, &juanxcais, &Yumis})
        for (const auto& sprite : *group) hide(sprite.get());
    hide(yumis.get());
    if (lajiao_shas) lajiao_shas->set_active(false);
    is_add_fill = false;
    roll_when_free = false;
    if (tip) tip->set_active(false);
    game_object().set_tag("shawema");
}

void shawema::init_Shawema() {
    Complite_Items.clear();
    // Read on arrival, so this must run after the flight has ended; a refused roll would otherwise
    // snap the wrap back to a point along the way.
    orignal_point = game_object().position();
    if (audio_play) audio_play->playe_audio("放置");
    wait_fill_time = 0;
    IS_inite = true;
}

void shawema::add_fill_anim(creat_Item item) {
    switch (item) {
    case creat_Item::豌豆: add_wandou_anim(); break;
    case creat_Item::玉米: add_yumi(); break;
    case creat_Item::卷心菜: add_juanxicai(); break;
    case creat_Item::玉米饼: add_yumibing(); break;
    default: break;
    }
}

bool shawema::show_once(creat_Item item) {
    if (Complite_Items.contains(item)) return false;
    Complite_Items[item] = true;
    return true;
}

void shawema::add_wandou_anim() {
    if (!show_once(creat_Item::豌豆)) return;
    if (audio_play) audio_play->playe_audio("add");
    fade_in_one_after_another(world().tweens(), wandous);
}

void shawema::add_yumi() {
    if (!show_once(creat_Item::玉米)) return;
    if (audio_play) audio_play->playe_audio("黄油");
    // `yumis` is a single sprite, passed as a list of one to share the fade; `Yumis`, which
    // differs only in case, belongs to `add_yumibing`.
    fade_in_one_after_another(world().tweens(), {yumis});
}

void shawema::add_juanxicai() {
    if (!show_once(creat_Item::卷心菜)) return;
    if (audio_play) audio_play->playe_audio("add");
    fade_in_one_after_another(world().tweens(), juanxcais);
}

void shawema::add_yumibing() {
    if (!show_once(creat_Item::玉米饼)) return;
    if (audio_play) audio_play->playe_audio("add");
    fade_in_one_after_another(world().tweens(), Yumis);
}

bool shawema::Add_Shashi(creat_Item shas) {
    if (Complite_Items.contains(shas)) return false;
    start_routine(delay_shash());
    // Recorded at the pour, not when the sauce appears, so a second pour within the 0.5 s delay is
    // already refused.
    Complite_Items[shas] = true;
    return true;
}

engine::Routine shawema::delay_shash() {
    co_await engine::wait_seconds(sauce_delay_seconds);
    if (fire_anim) fire_anim->set_trigger("fire");
    if (audio_play) audio_play->playe_audio("辣椒");
    if (lajiao_shas) lajiao_shas->set_active(true);
}

void shawema::update() {
    wait_fill_time -= world().time().delta_time();
    is_add_fill = wait_fill_time > 0;
    if (tip && tip->active_self() != is_add_fill) tip->set_active(is_add_fill);
    if (roll_when_free && !is_add_fill) {
        // Cleared before the roll, so a refused one shakes once instead of trying again on the
        // next frame.
        roll_when_free = false;
        // The wrap may have been thrown off since the press, and `Item_fly` has then closed it.
        if (IS_inite) roll();
    }
}

// A press made as the last filling lands reads to the player as "roll it now": dropping it
// without a sign would look like a press that missed. The busy dots show meanwhile.
void shawema::Complte_Shaweima() {
    if (!IS_inite) return;
    if (is_add_fill) {
        roll_when_free = true;
        return;
    }
    roll();
}

void shawema::roll() {
    Shawema_Manager* line = Shawema_Manager::Instance.get();
    // On success the manager has already let go of this wrap, so what remains is to hide its
    // fillings and hand it back. The "shawema_off" tag stays until `clear_Last_infp` restores the
    // usual one.
    if (line && line->stack_Complite_Shawema()) {
        if (audio_play) audio_play->playe_audio("complite");
        game_object().set_tag("shawema_off");
        if (fill_Part) fill_Part->set_active(false);
        return_pool();
        return;
    }
    // The reset comes before the shake, so repeated refused presses do not start from wherever an
    // earlier shake left the wrap.
    game_object().set_position(orignal_point);
    shake_in_place(world().tweens(), game_object(), refused_shake_seconds, refused_shake_strength);
}

void shawema::Item_fly() {
    // Closed before the throw starts, so that presses and new fillings are turned away while the
    // wrap is in the air.
    IS_inite = false;
    Ref<shawema> thrown(this);
    throw_off(world(), game_object()).on_complete([thrown] {
        if (shawema* wrap = thrown.get()) wrap->return_pool();
    });
}

void shawema::return_pool() {
    IS_inite = false;
    roll_when_free = false;
    if (Shawema_Manager* line = Shawema_Manager::Instance.get()) line->Retun_Shawema(*this);
}

void shawema::fields(engine::Fields& f) {
    f("IS_inite", IS_inite)("is_add_fill", is_add_fill)("fill_Part", fill_Part)("wandous", wandous)("juanxcais", juanxcais)(
        "Yumis", Yumis)("yumis", yumis)("lajiao_shas", lajiao_shas)("tip", tip)("fire_anim", fire_anim)("audio_play", audio_play)(
        "orignal_point", orignal_point)("wait_fill_time", wait_fill_time)("roll_when_free", roll_when_free);
}
