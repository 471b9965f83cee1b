/*
 * Enabling the panel blocks the selectables beneath it and starts a scale tween; the tween's
 * completion, or a disable that comes first, leads to `finish`, which unblocks only those held
 * here.
 */
#include "engine/ui/pop_in.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"

namespace engine::ui {

void PopIn::awake() { rest_scale_ = game_object().local_scale(); }

void PopIn::on_enable() {
    TweenManager& tweens = world().tweens();
    tweens.kill(game_object());
    for (Selectable* button : game_object().get_components_in_children<Selectable>(true)) {
        if (button->blocked) continue;  // held by another panel around it
        button->blocked = true;
        held_.emplace_back(*button);
    }
    opening_ = true;
    // A rest scale of 2 with `from_scale` 0.6 starts at 1.2 and grows back to 2.
    game_object().set_local_scale(rest_scale_ * from_scale);
    // The callback checks a Ref, since the panel may be gone when the tween completes.
    Ref<PopIn> self(this);
    tweens.scale(game_object(), rest_scale_, seconds).ease(Ease::OutBack).ignore_time_scale().on_complete([self] {
        if (PopIn* panel = self.get()) panel->finish();
    });
}

void PopIn::on_disable() {
    if (!opening_) return;
    // Killed before the scale is restored, so the tween cannot overwrite it.
    world().tweens().kill(game_object());
    game_object().set_local_scale(rest_scale_);
    finish();
}

void PopIn::finish() {
    opening_ = false;
    for (const auto& button : held_)
        if (button) button->blocked = false;
    held_.clear();
}

void PopIn::fields(Fields& f) { f("seconds", seconds)("from_scale", from_scale)("opening", opening_); }

}  // namespace engine::ui
