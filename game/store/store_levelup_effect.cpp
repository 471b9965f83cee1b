/*
 * One routine, begun at start, carries the effect to its end: it holds each picture for its time,
 * then runs the fade and the swell side by side. The object goes only after waiting out their
 * shared length.
 */
#include "game/store/store_levelup_effect.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"

void Store_Levelup_Effect::start() { start_routine(play()); }

engine::Routine Store_Levelup_Effect::play() {
    auto* image = game_object().get_component<engine::ui::Image>();
    for (const engine::Sprite& frame : frames) {
        if (image) image->sprite = frame;
        co_await engine::wait_seconds(frame_seconds);
    }
    // Without an image the waits and the swell still run, so the object is destroyed on time
    // either way.
    if (image) world().tweens().fade(*image, image->color, 0, fade_seconds);
    world().tweens().scale(game_object(), game_object().local_scale() * grow, fade_seconds);
    co_await engine::wait_seconds(fade_seconds);
    world().destroy(game_object());
}

void Store_Levelup_Effect::fields(engine::Fields& f) {
    f("frame_seconds", frame_seconds)("fade_seconds", fade_seconds)("grow", grow);
}
