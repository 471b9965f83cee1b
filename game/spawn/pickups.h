// The two bonuses besides the coins.
//
// `diadomd`, the gem the snow customer and the boss release: each time it is activated (each
// spawn from the pool) it rises to its show point, swells, and flies to the takings display,
// where it pays 100 coins into the day's takings and goes back to its pool, 2.5 s after it
// appeared and without any touch. Template data: `modle`, the visible gem (a child); `show_point`;
// `cure`, the ease of the rise; an `Audio_player` with "show".
//
// `sanlian_panel`, the one-time reward: its button credits 300 coins to the stored balance once
// per player, remembered in the progress record. The credit is made at the press, and only
// there: the end of the reward animation just lets the panel close again. Scene data: the
// buttons bound to `trigger_sanlian` and `hide_panel`; `an` with the trigger "isclick", whose
// reward animation raises the event "complite_anim" on the animator's object at its end; the
// two messages, the panel `parent` and its backdrop `mask`; the claim button, which looks spent
// once the reward is taken (greyed, not interactable, its label saying so).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/text/text_table.h"
#include "engine/tween/curve.h"

namespace engine {
class Animator;
class Fields;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class Audio_player;

class diadomd final : public engine::Component {
    ENGINE_COMPONENT(diadomd, engine::Component)

    /// Coins the gem adds to the day's takings.
    static constexpr int worth = 100;

    /// Ease of the rise to `show_point`, over a time of 0..1.
    engine::AnimationCurve cure = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
    /// The visible gem; without one the gem's own object moves.
    engine::Ref<engine::GameObject> modle;
    /// World point where the gem shows itself.
    engine::Vec3 show_point;
    engine::Ref<Audio_player> audio_play;

    /// Remembers where the template puts the gem in its object, for every show to start there.
    void awake() override;
    /// The show starts by itself on every activation.
    void on_enable() override;
    /// Pays the gem and returns it to its pool; the end of the show.
    void return_diadomnd();
    /// Ends the show where it stands and pays now: for a day that is about to stop its time,
    /// which would leave the gem hanging in the air, unpaid.
    void pay_now();
    void fields(engine::Fields& f) override;

private:
    engine::GameObject& model() const { return modle ? *modle : game_object(); }
    void swell();
    void fly_to_display();

    /// Taken from the template's copy and handed on to the pool's copies of a used gem, whose
    /// model stands wherever its last flight ended.
    engine::Vec3 model_home_;
    bool has_home_ = false;
};

class sanlian_panel final : public engine::Component {
    ENGINE_COMPONENT(sanlian_panel, engine::Component)

    engine::Ref<engine::Animator> an;
    /// The reward animation is running: the panel cannot close.
    bool is_play = false;
    /// The reward had been taken when the flag was last read.
    bool complite_sanlian = false;
    /// The reward message, and the message that it was taken before.
    engine::Ref<engine::GameObject> complite_sanlian_text;
    engine::Ref<engine::GameObject> had_sanlian_text;
    /// The panel and its backdrop.
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::GameObject> mask;
    /// The claim button and its label, and what the label says while the reward is there and
    /// once it is taken.
    engine::Ref<engine::ui::Button> take_button;
    engine::Ref<engine::ui::Text> take_label;
    engine::TextId claim_label;
    engine::TextId spent_label;

    /// Listens for the end of the reward animation.
    void awake() override;
    /// Reads the stored flag; shows "taken before" only when it is set.
    void on_enable() override;
    /// The button: grants 300 stored coins the first time ever (and says so on "update_info"),
    /// every other time only shows that the reward was taken before. Does nothing without a
    /// progress record to keep the flag in.
    void trigger_sanlian();
    /// End of the reward animation: the panel may close again. The reward was paid at the press.
    void complite_anim();
    /// The close button; refused while the reward animation runs.
    void hide_panel();
    void fields(engine::Fields& f) override;

private:
    /// A taken reward's button is spent (greyed, not interactable): a press there could only
    /// say no.
    void show_claim_button();
};
