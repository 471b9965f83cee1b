#include "game/spawn/pickups.h"

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/audio_player.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/core/handles.h"
#include "game/progress/progress_accessor.h"
#include "game/spawn/spawn_manager.h"

namespace {

/// The gem rises to its show point and grows to `shown_scale`, then swells a little more, then
/// shrinks back as it flies to the takings display: each step this long.
constexpr float rise_seconds = 1;
constexpr float shown_scale = 3.3f;
constexpr float swell_scale = 3.4f;
constexpr float swell_seconds = 1;
constexpr float flight_seconds = 0.5f;

/// The one-time reward, in coins.
constexpr int sanlian_reward = 300;

}  // namespace

// ---- the gem ----

void diadomd::awake() {
    if (has_home_) return;
    model_home_ = model().local_position();
    has_home_ = true;
}

// A pooled gem comes back with its model still at the takings display, where its last flight
// ended: it starts again from where the template put it.
void diadomd::on_enable() {
    engine::GameObject& gem = model();
    engine::TweenManager& tweens = world().tweens();
    tweens.kill(gem);
    // Without a model the spawn point places the gem itself.
    if (modle) gem.set_local_position(model_home_);
    gem.set_local_scale(1);
    if (audio_play) audio_play->playe_audio("show");

    engine::TweenHandle rise = tweens.move(gem, show_point, rise_seconds);
    if (!cure.empty()) rise.ease(cure);
    engine::Ref<diadomd> self(this);
    tweens.scale(gem, shown_scale, rise_seconds).on_complete([self] {
        if (diadomd* shown = self.get()) shown->swell();
    });
}

void diadomd::swell() {
    engine::Ref<diadomd> self(this);
    world().tweens().scale(model(), swell_scale, swell_seconds).on_complete([self] {
        if (diadomd* swollen = self.get()) swollen->fly_to_display();
    });
}

void diadomd::fly_to_display() {
    engine::GameObject& gem = model();
    engine::TweenManager& tweens = world().tweens();
    const Spawn_Manager* spawner = Spawn_Manager::Instance.get();
    const engine::Vec3 display = spawner ? spawner->coin_return_point : gem.position();
    tweens.scale(gem, 1, flight_seconds);
    engine::Ref<diadomd> self(this);
    tweens.move(gem, display, flight_seconds).on_complete([self] {
        if (diadomd* arrived = self.get()) arrived->return_diadomnd();
    });
}

void diadomd::return_diadomnd() {
    bus().InvokEvent<int>(event_names::coins_banked, worth);
    if (Spawn_Manager* spawner = Spawn_Manager::Instance.get())
        spawner->return_Obj(game_object());
    else
        game_object().set_active(false);
}

void diadomd::pay_now() {
    if (!game_object().active_self()) return;
    world().tweens().kill(model());
    world().tweens().kill(game_object());
    return_diadomnd();
}

void diadomd::fields(engine::Fields& f) { f("cure", cure)("modle", modle)("show_point", show_point)("audio_play", audio_play); }

// ---- the one-time reward ----

void sanlian_panel::awake() {
    engine::GameObject& animated = an ? an->game_object() : game_object();
    animated.on_message("complite_anim", *this, [this](const engine::MessageArg&) { complite_anim(); });
}

void sanlian_panel::on_enable() {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    complite_sanlian = record && record->get_sanlian();
    set_active(had_sanlian_text, complite_sanlian);
    // Cleared progress offers the reward again.
    show_claim_button();
}

void sanlian_panel::trigger_sanlian() {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    if (!record) return;
    complite_sanlian = record->get_sanlian();
    if (complite_sanlian || is_play) {
        set_active(had_sanlian_text, true);
        set_active(complite_sanlian_text, false);
        return;
    }

    is_play = true;
    set_active(complite_sanlian_text, true);
    if (engine::Animator* reward = an.get()) reward->set_trigger("isclick");
    record->set_sanlian(true);
    record->SetData_IncreaseCurrentCoin(sanlian_reward);
    complite_sanlian = true;
    show_claim_button();
    bus().InvokEvent(event_names::update_info);
}

void sanlian_panel::show_claim_button() {
    if (engine::ui::Button* button = take_button.get()) button->interactable = !complite_sanlian;
    if (engine::ui::Text* label = take_label.get()) label->show(complite_sanlian ? spent_label : claim_label);
}

// Paying here as well would credit a first press twice; the press has already paid and stored
// the flag.
void sanlian_panel::complite_anim() { is_play = false; }

void sanlian_panel::hide_panel() {
    if (is_play) return;
    set_active(complite_sanlian_text, false);
    set_active(mask, false);
    set_active(parent, false);
}

void sanlian_panel::fields(engine::Fields& f) {
    f("an", an)("is_play", is_play)("complite_sanlian", complite_sanlian)("complite_sanlian_text", complite_sanlian_text)(
        "had_sanlian_text", had_sanlian_text)("parent", parent)("mask", mask)("take_button", take_button)(
        "take_label", take_label)("claim_label", claim_label)("spent_label", spent_label);
}
