// Small helpers the scene builders share: one call per kind of object they make.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/text/text_table.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class SpriteRenderer;
class World;
namespace ui {
class Button;
class Canvas;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace content {

/// The picture named `image` (a path under the art folder, "food/coin_gold") with its pivot.
engine::Sprite sprite(std::string_view image, engine::Vec2 pivot = {0.5f, 0.5f});

/// The picture `image` whose catalogue gives its pivot in view-box pixels (x right, y down) of a
/// view box `view_box` pixels large: sprite("kitchen/helper_cook_idle_1", {170, 260}, {85, 252}).
engine::Sprite sprite(std::string_view image, engine::Vec2 view_box, engine::Vec2 pivot_px);

/// The material named `name`, made on first use and shared by every scene after (materials live
/// as long as the render system).
engine::Material& shared_material(engine::World& world, std::string_view name, engine::Shading shading);

/// The scene's camera: orthographic, half-height 5, tagged as the main camera.
engine::Camera& make_camera(engine::World& world, engine::Color background);

/// A sprite object at `position` (world units; z orders it: farther first).
engine::SpriteRenderer& make_sprite(engine::World& world, std::string name, const engine::Sprite& sprite, engine::Vec3 position,
                                    engine::GameObject* parent = nullptr, int sorting_order = 0);

/// A screen canvas laid out on the 1920×1080 reference.
engine::ui::Canvas& make_screen_canvas(engine::World& world, std::string name, int sorting_order = 0);
/// A world canvas under `parent` at `position` (its local units): widgets under it are laid out
/// in the art's reference pixels, 108 to a world unit, and draw among the sprites.
engine::ui::Canvas& make_world_canvas(engine::GameObject& parent, std::string name, engine::Vec3 position, int sorting_order = 0);

/// UI widgets at `position` in the parent canvas's units (reference pixels from the lower left).
engine::ui::Image& make_image(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                              const engine::Sprite& sprite = {}, engine::Color color = {});
/// Every text of the scenes shows its words from the text table (`engine::tr`; a plain string is
/// shown as it stands) and shrinks to fit its rectangle, down to a size still read at 1280 x 720.
engine::ui::Text& make_text(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                            engine::TextId text, float font_size, engine::Color color = {});
/// A button with a background (flat `color` when `sprite` is empty) and a centred label.
engine::ui::Button& make_button(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                                engine::TextId label, const engine::Sprite& sprite, engine::Color color);
/// A horizontal slider: a track, a fill and a round handle.
engine::ui::Slider& make_slider(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                                engine::Color fill_color);

// ---- widgets drawn with the game's art ----

/// The art's size on the 1920×1080 reference (the built pictures are twice that).
engine::Vec2 art_size(engine::World& world, std::string_view image);
/// A picture at its own size times `scale`.
engine::ui::Image& make_art(engine::GameObject& parent, std::string name, engine::Vec2 position, std::string_view image,
                            float scale = 1);
/// A button drawn by `image`, showing `pressed_image` while held, with a centred label and the
/// click sound.
engine::ui::Button& make_art_button(engine::GameObject& parent, std::string name, engine::Vec2 position, std::string_view image,
                                    std::string_view pressed_image, engine::TextId label, float scale = 1);
/// The same without the click sound, for a button whose outcome has sounds of its own.
engine::ui::Button& make_silent_art_button(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                           std::string_view image, std::string_view pressed_image, engine::TextId label,
                                           float scale = 1);
/// A round button with a white icon at its centre.
engine::ui::Button& make_icon_button(engine::GameObject& parent, std::string name, engine::Vec2 position, std::string_view image,
                                     std::string_view pressed_image, std::string_view icon, float scale = 1);
/// The same with a caption under it, for a button whose icon alone could be misread.
engine::ui::Button& make_captioned_icon_button(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                               std::string_view image, std::string_view pressed_image, std::string_view icon,
                                               engine::TextId caption, float scale = 1);
/// The volume slider of the game's art: track, fill and knob.
engine::ui::Slider& make_art_slider(engine::GameObject& parent, std::string name, engine::Vec2 position);
/// A dialog on `canvas` (hidden until shown): a dimmed screen that takes every press behind it,
/// and a small panel with a ribbon (`ribbon` art) titled `title` over `message`. Its buttons go
/// on `panel`, below the message.
struct Dialog {
    engine::GameObject& root;
    engine::GameObject& panel;
    engine::ui::Text& message;
};
Dialog make_dialog(engine::GameObject& canvas, std::string name, std::string_view ribbon, engine::TextId title,
                   engine::TextId message);

/// The game's text look: cream letters with a dark outline, readable over any art.
engine::ui::Text& make_label(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                             engine::TextId text, float font_size);

}  // namespace content
