/*
 * Makes the scenes' objects in layers: the simple makers create an object, place it under its
 * parent and add one component, and the richer ones call them and adjust the result. A captioned
 * icon button, for example, is an icon button, which is an art button, which is a silent art
 * button around a picture. Objects are created in the world and the makers return references, so
 * callers can go on setting fields but own nothing. Widgets are placed by their centres, in the
 * units of their parent.
 */
#include "content/common/build.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/audio/button_sound.h"
#include "game/ui_anim/ui_animation_other.h"

namespace content {

namespace {
/// A text shrinks to fit down to half its size, and never below this (15 pixels at 1280 x 720).
constexpr float kLeastFontSize = 22;
// The share decides for large texts and the fixed floor for small ones; they meet at a font size
// of 44.
constexpr float kLeastFontShare = 0.5f;
}  // namespace

engine::Sprite sprite(std::string_view image, engine::Vec2 pivot) {
    engine::Sprite s;
    s.image = std::string(image);
    s.pivot = pivot;
    return s;
}

// Turns a pivot in pixels into shares of the picture, flipping y because the view box counts down
// and a pivot counts up. A pivot of {85, 252} in a box of {170, 260} gives {0.5, 0.03}, just above
// the lower edge. Neither side of the view box may be zero.
engine::Sprite sprite(std::string_view image, engine::Vec2 view_box, engine::Vec2 pivot_px) {
    return sprite(image, {pivot_px.x / view_box.x, 1 - pivot_px.y / view_box.y});
}

// The name alone decides: if the material already exists it is returned as it was first made, and
// `shading` is ignored. Two looks therefore need two names.
engine::Material& shared_material(engine::World& world, std::string_view name, engine::Shading shading) {
    if (engine::Material* m = world.render().find_material(name)) return *m;
    return world.render().create_material(std::string(name), shading);
}

// Half-height 5 shows 10 world units, which at 108 reference pixels to a unit is the full 1080 of
// the layout. The camera stands at z -10, back from sprites placed around z 0.
engine::Camera& make_camera(engine::World& world, engine::Color background) {
    engine::GameObject& o = world.create_object("Main Camera");
    o.set_tag("MainCamera");
    o.set_local_position({0, 0, -10});
    auto& camera = o.add_component<engine::Camera>();
    camera.orthographic_size = 5;
    camera.background = background;
    return camera;
}

// The position is set after the object has its parent, so with a parent it is local to it, and
// without one it is a world position.
engine::SpriteRenderer& make_sprite(engine::World& world, std::string name, const engine::Sprite& s, engine::Vec3 position,
                                    engine::GameObject* parent, int sorting_order) {
    engine::GameObject& o = world.create_object(std::move(name), parent);
    o.set_local_position(position);
    auto& r = o.add_component<engine::SpriteRenderer>();
    r.sprite = s;
    r.sorting_order = sorting_order;
    return r;
}

engine::ui::Canvas& make_screen_canvas(engine::World& world, std::string name, int sorting_order) {
    engine::GameObject& o = world.create_object(std::move(name));
    auto& canvas = o.add_component<engine::ui::Canvas>();
    canvas.sorting_order = sorting_order;
    return canvas;
}

// The canvas is scaled down by the reference pixels per unit, so a widget 108 wide spans one unit
// of the parent. Any scale on the parent applies on top of that.
engine::ui::Canvas& make_world_canvas(engine::GameObject& parent, std::string name, engine::Vec3 position, int sorting_order) {
    engine::GameObject& o = parent.world().create_object(std::move(name), &parent);
    o.set_local_position(position);
    // The art's reference pixels.
    o.set_local_scale(1 / engine::kReferencePixelsPerUnit);
    auto& canvas = o.add_component<engine::ui::Canvas>();
    canvas.render_mode = engine::ui::RenderMode::WorldSpace;
    canvas.sorting_order = sorting_order;
    return canvas;
}

engine::ui::Image& make_image(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                              const engine::Sprite& s, engine::Color color) {
    engine::GameObject& o = parent.world().create_object(std::move(name), &parent);
    o.set_local_position({position.x, position.y, 0});
    auto& image = o.add_component<engine::ui::Image>();
    image.size = size;
    image.sprite = s;
    image.color = color;
    return image;
}

// The words go in through show(), which takes the text's id, so the caller passes an id and not a
// finished translation. Texts never take the pointer: a press on a button's label goes through to
// the button.
engine::ui::Text& make_text(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                            engine::TextId text, float font_size, engine::Color color) {
    engine::GameObject& o = parent.world().create_object(std::move(name), &parent);
    o.set_local_position({position.x, position.y, 0});
    auto& t = o.add_component<engine::ui::Text>();
    t.size = size;
    t.show(std::move(text));
    t.font_size = font_size;
    // A text longer in one language than in another is set smaller, never smaller than it reads.
    t.shrink_to_fit = true;
    // Size 58 may shrink to 29 and size 40 to 22, since half of it would be below the floor. The
    // outer min serves sizes already under the floor: 18 stays at 18 instead of getting a least
    // size above its own.
    t.min_font_size = std::min(font_size, std::max(kLeastFontSize, font_size * kLeastFontShare));
    t.color = color;
    t.raycast_target = false;
    return t;
}

// The picture and the button share one object, and the button takes the same size and uses the
// picture as its target graphic. An empty label makes no child at all. The label's size follows
// the height: a button 100 high gets a font of 42.
engine::ui::Button& make_button(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                                engine::TextId label, const engine::Sprite& s, engine::Color color) {
    auto& background = make_image(parent, std::move(name), position, size, s, color);
    engine::GameObject& o = background.game_object();
    auto& button = o.add_component<engine::ui::Button>();
    button.size = size;
    button.target_graphic = engine::Ref<engine::ui::Graphic>(background);
    if (!label.empty()) {
        auto& text = make_text(o, "Label", {0, 0}, size, std::move(label), size.y * 0.42f);
        text.effect = engine::ui::TextEffect::Shadow;
    }
    return button;
}

// The fill is 8 smaller each way, leaving a rim of 4 of the track around it, so `size` must be
// more than 8 in both directions. Fill and handle let the pointer through to the track. The handle
// starts at the left end and is 1.6 times as wide and high as the track is high.
engine::ui::Slider& make_slider(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                                engine::Color fill_color) {
    engine::World& world = parent.world();
    engine::GameObject& o = world.create_object(std::move(name), &parent);
    o.set_local_position({position.x, position.y, 0});
    auto& track = make_image(o, "Track", {0, 0}, size, {}, engine::Color::hex(0x3b2416));
    track.raycast_target = true;
    auto& fill = make_image(o, "Fill", {0, 0}, {size.x - 8, size.y - 8}, {}, fill_color);
    fill.type = engine::ui::ImageType::Filled;
    fill.raycast_target = false;
    auto& handle = make_image(o, "Handle", {-size.x / 2, 0}, {size.y * 1.6f, size.y * 1.6f}, sprite("food/coin_gold"));
    handle.raycast_target = false;
    auto& slider = o.add_component<engine::ui::Slider>();
    slider.size = size;
    slider.fill = engine::Ref<engine::ui::Image>(fill);
    slider.handle = engine::Ref<engine::GameObject>(handle.game_object());
    slider.target_graphic = engine::Ref<engine::ui::Graphic>(track);
    return slider;
}

namespace {
constexpr engine::Color kCream = engine::Color::hex(0xfff4dc);
constexpr engine::Color kInk = engine::Color::hex(0x3b2416);
// A pressed button's sinking: its scale, and how long it takes to get there and back.
constexpr float kPressedScale = 0.93f;
constexpr float kPressSeconds = 0.08f;
/// Captions under round buttons: small, and still read at 1280 x 720.
constexpr float kCaptionFont = 32;
}  // namespace

// Divides the built pixels by the picture's density: 200 pixels at density 2 give 100. A picture
// that cannot be found counts as 100 by 100, so the layout still gets a usable size.
engine::Vec2 art_size(engine::World& world, std::string_view image) {
    const engine::Image* picture = world.render().image(image);
    if (!picture) return {100, 100};
    return {picture->width / picture->density, picture->height / picture->density};
}

// The scale goes into the widget's size and not into the object's local scale. Children are
// therefore not scaled along with it, which is why the button makers below multiply their own
// offsets and icon sizes by `scale`.
engine::ui::Image& make_art(engine::GameObject& parent, std::string name, engine::Vec2 position, std::string_view image,
                            float scale) {
    return make_image(parent, std::move(name), position, art_size(parent.world(), image) * scale, sprite(image));
}

engine::ui::Text& make_label(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                             engine::TextId text, float font_size) {
    auto& label = make_text(parent, std::move(name), position, size, std::move(text), font_size, kCream);
    label.effect = engine::ui::TextEffect::Outline;
    label.effect_color = kInk;
    label.effect_distance = {3, 3};
    return label;
}

// The root sits at the middle of the 1920 x 1080 layout, so everything inside is placed from the
// centre, and `canvas` has to use that layout. The message covers heights from -20 to 160 on the
// panel, which leaves the part below -20 for the caller's buttons.
Dialog make_dialog(engine::GameObject& canvas, std::string name, std::string_view ribbon, engine::TextId title,
                   engine::TextId message) {
    engine::GameObject& root = canvas.world().create_object(std::move(name), &canvas);
    root.set_local_position({960, 540, 0});
    auto& dim = make_art(root, "Dim", {0, 0}, "ui/screen_dim");
    // Replaces the picture's own size so that the dimming covers the whole layout.
    dim.size = {1920, 1080};
    dim.color = engine::Color(1, 1, 1, 0.85f);
    auto& panel = make_art(root, "Panel", {0, 0}, "ui/panel_confirm").game_object();
    auto& r = make_art(panel, "Ribbon", {0, 235}, ribbon);
    make_label(r.game_object(), "Title", {0, 12}, {520, 80}, std::move(title), 58);
    // Dark letters on the panel's cream face: an outline there only blurs them.
    auto& text = make_text(panel, "Message", {0, 70}, {740, 180}, std::move(message), 40, kInk);
    text.wrap = true;
    // Hidden only once all its parts exist. Whatever the caller adds to `panel` afterwards stays
    // hidden with the root until that is activated.
    root.set_active(false);
    return {root, panel, text};
}

// The sound component is put on the button's own object, so the binding and the thing it calls
// belong to the same object.
engine::ui::Button& make_art_button(engine::GameObject& parent, std::string name, engine::Vec2 position, std::string_view image,
                                    std::string_view pressed_image, engine::TextId label, float scale) {
    auto& button = make_silent_art_button(parent, std::move(name), position, image, pressed_image, std::move(label), scale);
    auto& click = button.game_object().add_component<Button_Sound>();
    button.on_click.bind<&Button_Sound::play>(click);
    return button;
}

// Picture, button and press animation share one object. The label is left out when empty;
// otherwise it is sized from the face, which already includes `scale`: a face 100 high gets a font
// of 32 in a box 60 high.
engine::ui::Button& make_silent_art_button(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                           std::string_view image, std::string_view pressed_image, engine::TextId label,
                                           float scale) {
    auto& face = make_art(parent, std::move(name), position, image, scale);
    engine::GameObject& o = face.game_object();
    auto& button = o.add_component<engine::ui::Button>();
    button.size = face.size;
    button.target_graphic = engine::Ref<engine::ui::Graphic>(face);
    button.transition = engine::ui::Transition::SpriteSwap;
    button.pressed_sprite = sprite(pressed_image);
    // The highlighted picture is the normal one, so pointing at the button without pressing
    // changes nothing.
    button.highlighted_sprite = sprite(image);
    // Pressed, the button sinks a little and springs back on letting go, also on a paused day.
    auto& punch = o.add_component<UI_Animation_Other>();
    // The animation's rest position and scale are read here, after make_art has placed the object.
    // Code that later moves or rescales the button must update them too. The multiplier is below
    // 1, so Scale_Up shrinks: a face 200 wide goes to 186.
    punch.duration = kPressSeconds;
    punch.originalPosition = o.local_position();
    punch.originalScale = o.local_scale();
    punch.value_ScaleMultiplier = kPressedScale;
    punch.ignore_time_scale = true;
    button.on_pressed.bind<&UI_Animation_Other::Scale_Up>(punch);
    button.on_released.bind<&UI_Animation_Other::Scale_Reset>(punch);
    if (!label.empty())
        make_label(o, "Label", {0, 6 * scale}, {face.size.x * 0.85f, face.size.y * 0.6f}, std::move(label), face.size.y * 0.32f);
    return button;
}

engine::ui::Button& make_icon_button(engine::GameObject& parent, std::string name, engine::Vec2 position, std::string_view image,
                                     std::string_view pressed_image, std::string_view icon, float scale) {
    auto& button = make_art_button(parent, std::move(name), position, image, pressed_image, "", scale);
    auto& glyph = make_art(button.game_object(), "Icon", {0, 4 * scale}, icon, 0.8f * scale);
    // Without this the icon would catch presses meant for the button's face beneath it.
    glyph.raycast_target = false;
    return button;
}

engine::ui::Button& make_captioned_icon_button(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                               std::string_view image, std::string_view pressed_image, std::string_view icon,
                                               engine::TextId caption, float scale) {
    auto& button = make_icon_button(parent, std::move(name), position, image, pressed_image, icon, scale);
    const engine::Vec2 face = button.size;
    // The caption's centre lies 19.2 below the face and its box is 44.8 high, so the box begins
    // 3.2 above the face's lower edge. For a face 120 high the centre is at -79.2. The font does
    // not follow `scale`, so captions of small and large buttons match.
    make_label(button.game_object(), "Caption", {0, -face.y / 2 - kCaptionFont * 0.6f}, {face.x * 1.5f, kCaptionFont * 1.4f},
               std::move(caption), kCaptionFont);
    return button;
}

// The slider takes its size from the track's picture, and the knob starts at the track's left end.
// With no transition set, pressing the slider leaves the look of the track alone.
engine::ui::Slider& make_art_slider(engine::GameObject& parent, std::string name, engine::Vec2 position) {
    engine::World& world = parent.world();
    engine::GameObject& o = world.create_object(std::move(name), &parent);
    o.set_local_position({position.x, position.y, 0});
    auto& track = make_art(o, "Track", {0, 0}, "ui/slider_track");
    auto& fill = make_art(o, "Fill", {0, 0}, "ui/slider_fill");
    fill.type = engine::ui::ImageType::Filled;
    fill.raycast_target = false;
    // The knob stands taller than the track: it takes the pointer too, for the slider above it.
    auto& knob = make_art(o, "Handle", {-track.size.x / 2, 0}, "ui/slider_handle");
    auto& slider = o.add_component<engine::ui::Slider>();
    slider.size = track.size;
    slider.fill = engine::Ref<engine::ui::Image>(fill);
    slider.handle = engine::Ref<engine::GameObject>(knob.game_object());
    slider.target_graphic = engine::Ref<engine::ui::Graphic>(track);
    slider.transition = engine::ui::Transition::None;
    return slider;
}

}  // namespace content
