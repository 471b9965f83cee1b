// The sandbox: a showcase of what the engine draws, and a small scene that scenario tests drive
// (a box to drag, a button that counts presses, a clock, a slider that moves two fill bars).
#include "content/scenes/scenes.h"

#include "content/common/build.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/day/target_screen.h"
#include "game/sandbox/sandbox.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr Color kInk = Color::hex(0x3b2416);
constexpr Color kCream = Color::hex(0xfff4dc);
constexpr Color kLeaf = Color::hex(0x5fae3c);

// The name is the key: shading counts only when the name is new, so asking again for "frost" with
// another shading returns the material made first. What comes back is the shared one, and a
// property set on it shows on every sprite that holds it.
engine::Material& shared_material(engine::World& world, std::string_view name, engine::Shading shading) {
    if (engine::Material* m = world.render().find_material(name)) return *m;
    return world.render().create_material(std::string(name), shading);
}

void build_world_sprites(engine::World& w) {
    // The 0.55 alpha lets the camera's own colour show through and dims the art. Order -100 keeps
    // it behind the samples, the lowest of which has order 0.
    auto& background = make_sprite(w, "Background", sprite("kitchen/kitchen_background"), {0, 0, 10}, nullptr, -100);
    background.color = Color(1, 1, 1, 0.55f);

    // Sorting: the order wins over depth, so the nearest coin (z -1) still draws below.
    for (int i = 0; i < 3; ++i) {
        // Coins 0, 1 and 2 sit at x -6.6, -6.25 and -5.9 with z 0, -0.5 and -1, close enough to
        // overlap. The last argument is the sorting order, equal to i.
        auto& coin = make_sprite(w, "SortedCoin" + std::to_string(i), sprite("food/coin_gold"),
                                 {-6.6f + 0.35f * static_cast<float>(i), 2.2f, -static_cast<float>(i) * 0.5f}, nullptr, i);
        coin.game_object().set_local_scale(1.6f);
    }
    auto& gem = make_sprite(w, "SpinningGem", sprite("food/gem"), {-3.6f, 2.2f, 0});
    gem.game_object().set_local_scale(1.5f);
    // At 60 degrees per second a full turn takes 6 seconds.
    gem.game_object().add_component<sandbox::Spinner>().degrees_per_second = 60;

    auto& tinted = make_sprite(w, "TintedWrap", sprite("food/wrap_open"), {-0.6f, 2.2f, 0});
    tinted.color = Color(1.0f, 0.55f, 0.45f, 0.8f);
    tinted.game_object().set_local_euler_angles({0, 0, 20});

    make_sprite(w, "Cook", sprite("kitchen/helper_cook_put_2", {0.5f, 0}), {2.4f, 0.9f, 0});
    // Same art, same second argument and same y as the first cook, so that the mirroring is the
    // one difference to look for.
    auto& mirrored = make_sprite(w, "CookFlipped", sprite("kitchen/helper_cook_put_2", {0.5f, 0}), {4.6f, 0.9f, 0});
    mirrored.flip_x = true;

    make_sprite(w, "Garlic", sprite("kitchen/garlic_container_back"), {-6.4f, -1.6f, 0});
    auto& frozen = make_sprite(w, "FrozenGarlic", sprite("kitchen/garlic_container_back"), {-4.2f, -1.6f, 0});
    // The plain garlic beside it uses the same picture, which leaves the material as the visible
    // difference.
    frozen.material = engine::Ref<engine::Material>(shared_material(w, "frost", engine::Shading::Frozen));

    auto& revealed = make_sprite(w, "HalfGrilled", sprite("food/shawarma_full_raw"), {-0.8f, -1.6f, 0});
    revealed.material = engine::Ref<engine::Material>(shared_material(w, "reveal", engine::Shading::Reveal));
    // Overlay and reveal amount go on this sprite's own instance, so the shared "reveal" material
    // keeps its values for other users. The material has to be assigned first, because the
    // instance is made from it.
    engine::Material& own = revealed.instance_material();
    own.overlay = sprite("food/shawarma_full_grilled");
    own.set_float("_RevealAmount", 0.5f);

    auto& box = make_sprite(w, "Box", sprite("food/cup_cola_full"), {3.2f, -1.6f, -1});
    box.game_object().set_local_scale(1.4f);
    // The collider takes its size from the sprite once, here. Art swapped in later needs the size
    // set again, or the area that can be grabbed no longer fits the picture.
    box.game_object().add_component<engine::BoxCollider2D>().size = box.size();
    box.game_object().add_component<sandbox::DragBox>();
}

// Positions are canvas pixels on a 1920 by 1080 layout with y pointing up: the title at 960, 1020
// is centred near the top edge. Components that change a text or image get a Ref to it here, so
// targets are built before the parts that drive them.
void build_ui(engine::World& w) {
    engine::GameObject& canvas = make_screen_canvas(w, "Canvas").game_object();

    auto& title = make_text(canvas, "Title", {960, 1020}, {1400, 80}, "Undead Wraps · 沙威玛厨房 · sandbox", 56, kCream);
    title.effect = engine::ui::TextEffect::Outline;
    title.effect_color = kInk;

    auto& timer = make_text(canvas, "Timer", {230, 1020}, {420, 60}, "", 40, kCream);
    timer.effect = engine::ui::TextEffect::Shadow;
    // The text is made empty and ClockText gets a Ref to the Text on its own object.
    timer.game_object().add_component<sandbox::ClockText>().text = engine::Ref<engine::ui::Text>(timer);

    auto& counter_text = make_text(canvas, "Counter", {700, 290}, {700, 60}, "", 40, kCream);
    counter_text.effect = engine::ui::TextEffect::Outline;
    counter_text.effect_color = kInk;
    // The counter lives on the text's object, not on the button, and is made first because the
    // button's click is bound to this very instance.
    auto& counter = counter_text.game_object().add_component<sandbox::PressCounter>();
    counter.text = engine::Ref<engine::ui::Text>(counter_text);

    auto& button = make_button(canvas, "PressButton", {700, 170}, {380, 120}, "按我 Press me", {}, kLeaf);
    button.on_click.bind<&sandbox::PressCounter::press>(counter);

    auto& bar = make_image(canvas, "LevelBar", {1420, 290}, {440, 36}, {}, Color::hex(0xf2b632));
    // No fill amount is set here: the bar and the dial both take theirs from the LevelMeter below.
    bar.type = engine::ui::ImageType::Filled;
    auto& dial = make_image(canvas, "LevelDial", {1740, 300}, {120, 120}, sprite("food/coin_gold"));
    dial.type = engine::ui::ImageType::Filled;
    dial.fill_method = engine::ui::FillMethod::Radial360;
    dial.fill_origin = engine::ui::FillOrigin::Top;
    auto& label = make_text(canvas, "LevelLabel", {1420, 360}, {300, 50}, "", 36, kCream);
    label.effect = engine::ui::TextEffect::Shadow;

    auto& slider = make_slider(canvas, "LevelSlider", {1420, 170}, {440, 36}, Color::hex(0xe0563b));
    auto& meter = slider.game_object().add_component<sandbox::LevelMeter>();
    meter.bar = engine::Ref<engine::ui::Image>(bar);
    meter.dial = engine::Ref<engine::ui::Image>(dial);
    meter.label = engine::Ref<engine::ui::Text>(label);
    // The meter and the slider each hold a starting value, and the two must match. With 0.35 in
    // one and 0.5 in the other, the handle and the fills would disagree until the slider is moved.
    meter.level = 0.35f;
    // Set without notifying: the start value is not a player's change, and the meter already has
    // it. Later changes reach set_level through the binding below.
    slider.set_value_without_notify(0.35f);
    slider.on_value_changed.bind<&sandbox::LevelMeter::set_level>(meter);
}

}  // namespace

// Unlike build_store, this scene makes its camera directly, with a brown colour in place of
// build_camera's black, and adds no services, audio or save notice. Nothing placed here may count
// on the progress accessor being present.
void build_sandbox(engine::World& world) {
    // Fitted to 16:9 like every scene: any other screen shape gets black bars.
    make_camera(world, Color::hex(0x2a1d14)).game_object().add_component<Target_screen>();
    build_world_sprites(world);
    build_ui(world);
}

}  // namespace content
