// The kitchen's animator controllers: shared content data, built once per run and handed to
// every animator (and every copy of a template) that plays them.
//
// Each controller names the parameters its component sets and the child paths it animates; the
// builders in this folder lay their objects out to match.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/render/sprite.h"

namespace content::kitchen::anims {

using Controller = std::shared_ptr<const engine::AnimatorController>;

/// One picture of a frame animation and how long it shows.
struct Frame {
    engine::Sprite sprite{};
    float seconds = 0.1f;
};

/// A sprite track showing `frames` one after another from time 0 on the renderer at `path`.
engine::SpriteTrack frame_track(std::string path, const std::vector<Frame>& frames);
/// How long `frames` last together.
float duration(const std::vector<Frame>& frames);

/// A plant's art, by kind ("pea", "corn", "cabbage"): its frames for each look.
struct PlantLook {
    /// The child object of this look ("Lv1"); null art leaves the look empty.
    std::string path{};
    /// The look's pictures in the plants folder ("plant_pea_lv1"); empty for a look without art.
    std::string art{};
};

/// Bool "shoot" runs one shot (wind-up, fire, recoil) raising "shoot_item" as the projectile
/// leaves; trigger "solo_shoot" runs a single shot raising "solo_shoot"; integer "lv" is the
/// look (each look animates its own child). Idle sways between the two idle frames.
Controller plant(const std::string& kind, const std::vector<PlantLook>& looks);

/// Triggers "put" (the putting-down gesture) and "eat"; idle breathes and blinks. Animates the
/// child "Body".
Controller helper_cook();

/// Bools "show" and "hide" pop the child "Panel" in and out; trigger "put" punches it.
Controller planting_menu();

/// Bools "auto" and "cut": the knife (child "Knife") chops while "cut" is set; with "auto" the
/// knife goes and the daisy helper (child "Helper") chops instead.
Controller cutting_board();

/// Loops: the fryer's oil bubbles, the busy dots over a wrap, a burning piece's flames, the
/// gem's glint, the snowman's tap hint.
Controller fryer_bubbles();
Controller busy_dots();
Controller flames();
Controller gem_glint();
Controller tap_hint();

/// Trigger "fire": little flames (child "Flame") flare up where the sauce lands, then go.
Controller sauce_flame();

/// Trigger "play": the shaker turns over and squeezes (the drizzle is the child "Drizzle"), then
/// raises "Spaw_lajiao" as it rights itself.
Controller chili_shaker();

/// The flatbread maker: the manual maker until the first trigger "play", which only the automatic
/// one receives; from then on it shows the automatic maker, pressing each wrap out with a puff
/// (child "Puff").
Controller flatbread_maker();

/// The drink machine, bools "fill_coca" and "fill_coffe": each pours its stream (children
/// "ColaStream", "CoffeeStream") and lights the machine's lamp (children "Lv1", "Lv2").
Controller drink_machine();

/// A sun-shroom on its grill: bool "is_big" false while it grows from small to big; the trigger
/// "big" with "is_big" set turns it grilled with a punch.
Controller sunshroom();

/// Bools "flip_Y" (spinning in its drop) and "flip_X" (spinning on its way to the takings).
Controller coin();

/// A customer's art: the picture names of each move.
struct CustomerArt {
    /// Its pictures in the customers folder ("customer_ordinary_1"): the frames are its
    /// "_walk_1" .. "_walk_4", "_idle_1", "_idle_2", "_angry", "_happy".
    std::string art{};
    engine::Vec2 view_box{};
    engine::Vec2 pivot_px{};
    /// The own move: its trigger or bool, its frames (suffixes of `art`) and seconds each.
    std::string special_parameter{};
    bool special_is_bool = false;
    std::vector<std::string> special_frames{};
    std::vector<float> special_seconds{};
    /// Raised by the own move (empty: none), this many seconds into it.
    std::string special_event{};
    float special_event_at = 0;
    /// The idle sway in degrees and the walk bob in world units (a giant sways less).
    float sway_degrees = 2;
    float bob = 0.05f;
    float walk_frame_seconds = 0.12f;
    float idle_frame_seconds = 0.5f;
};

/// Loops over a customer's head as it leaves: steam puffs when angry, hearts rising when happy.
Controller angry_steam();
Controller happy_hearts();

/// Bools "walk", "idle", "angry", "happy", and the art's own move. Walk cycles its four frames
/// with a bob; idle sways; angry and happy hold their pictures (happy with a hop). Animates the
/// animator's own object.
Controller customer(const CustomerArt& art);

}  // namespace content::kitchen::anims
