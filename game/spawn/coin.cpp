#include "game/spawn/coin.h"

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/spawn/spawn_manager.h"

namespace {

/// Extra depth below the landing line, drawn afresh for each coin, so coins do not stack.
constexpr float landing_scatter = 0.15f;
/// The thief's loot lands this much further below its drop point.
constexpr float thief_drop_depth = 0.2f;
/// How high the thief's loot is thrown before it falls; an ordinary coin rises a third of its drop.
constexpr float thief_arc_height = 1.7f;
constexpr float drop_per_rise = 3;
/// A collected coin flies to the takings display this long.
constexpr float flight_to_display_seconds = 1;

}  // namespace

void Coin::inite_Coin(bool _is_ying, bool is_Thief) {
    if (_is_ying != is_ying) {
        if (engine::SpriteRenderer* shown = sprite.get()) shown->sprite = _is_ying ? Ying : gold;
    }

    set_flip("flip_Y", true);
    beiser = 0;
    can_Get = false;
    landed_ = false;
    collected_ = false;
    if (colider) colider->set_enabled(false);
    is_ying = _is_ying;
    Start_point = game_object().position();

    engine::Random& random = world().random();
    const float scatter = random.range(0.0f, landing_scatter);
    if (is_Thief) {
        const engine::Vec3 drop = thief_drop;
        // Straight below the drop point or one unit to its left.
        const int right = random.range(-1, 1);
        End_point = drop + engine::Vec3{static_cast<float>(right), -(scatter + thief_drop_depth), 0};
    } else {
        const float left = random.range(-X_offset, X_offset);
        End_point = Start_point + engine::Vec3{-left, -(botton_value + scatter), 0};
    }

    const float height = is_Thief ? thief_arc_height : botton_value / drop_per_rise;
    Top_point = {(Start_point.x + End_point.x) / 2, Start_point.y + height, Start_point.z};

    if (audio_play) audio_play->playe_audio_flow_volum("pay");
    is_inite = true;
}

void Coin::update() {
    if (!is_inite) return;
    if (beiser < 1) {
        beiser += world().time().delta_time() * speed;
        game_object().set_position(arc_point(beiser));
    } else if (!landed_) {
        land();
    }
}

engine::Vec3 Coin::arc_point(float t) const {
    const float u = 1 - t;
    return Start_point * (u * u) + Top_point * (2 * t * u) + End_point * (t * t);
}

void Coin::land() {
    landed_ = true;
    if (audio_play) audio_play->playe_audio_flow_volum("pay");
    can_Get = true;
    if (colider) colider->set_enabled(true);
    set_flip("flip_Y", false);
}

void Coin::Get_To_UI() {
    if (!can_Get) return;
    if (audio_play) audio_play->playe_audio_flow_volum("coin");
    set_flip("flip_X", true);
    can_Get = false;
    collected_ = true;
    if (colider) colider->set_enabled(false);

    const Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    const engine::Vec3 display = spawner ? spawner->coin_return_point : game_object().position();
    engine::Ref<Coin> self(this);
    world().tweens().move(game_object(), display, flight_to_display_seconds).on_complete([self] {
        if (Coin* arrived = self.get()) arrived->pay();
    });
}

void Coin::pay_now() {
    if (!collected_) return;
    world().tweens().kill(game_object());
    pay();
}

void Coin::pay() {
    collected_ = false;
    bus().InvokEvent<int>(event_names::coins_banked, worth());
    Return_Coin();
}

void Coin::Return_Coin() {
    collected_ = false;
    set_flip("flip_X", false);
    is_inite = false;
    // Gone for good: nothing may collect it in the rest of this frame, before it is destroyed.
    can_Get = false;
    if (colider) colider->set_enabled(false);
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get())
        spawner->return_Coin(*this);
    else
        world().destroy(game_object());
}

void Coin::set_flip(std::string_view name, bool value) {
    if (engine::Animator* spin = an.get()) spin->set_bool(name, value);
}

void Coin::fields(engine::Fields& f) {
    f("gold", gold)("Ying", Ying)("sprite", sprite)("is_ying", is_ying)("an", an)("can_Get", can_Get)("is_inite", is_inite)(
        "beiser", beiser)("speed", speed)("Start_point", Start_point)("End_point", End_point)("Top_point", Top_point)(
        "botton_value", botton_value)("X_offset", X_offset)("thief_drop", thief_drop)("colider", colider)("audio_play",
                                                                                                          audio_play);
}
