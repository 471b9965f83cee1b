// The language the game speaks: chosen at start, and by the player with the menu's buttons.
//
// At start the language is the one the command line asks for, else the one the player chose (a
// preference), else the first of the system's preferred languages that the texts have, else the
// texts' first language. Only the player's own choice is kept, so that a game nobody has set
// follows the system's language.
//
// `Language_Button`: one button per language in the menu, labelled in its own language. Pressed,
// the whole game speaks that language at once (every text of the scene looks again) and from then
// on; the button of the language spoken looks picked.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class Fields;
class World;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

/// The preference that keeps the language the player chose ("zh", "en").
inline constexpr std::string_view language_preference = "language";

/// Sets the world's language as the game starts; `asked` (a language code, or empty) is the
/// command line's. Returns the language set.
std::string choose_language(engine::World& world, std::string_view asked);

class Language_Button final : public engine::Component {
    ENGINE_COMPONENT(Language_Button, engine::Component)

    /// The language it picks ("en").
    std::string language;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> face;
    /// Its look while its language is spoken, and while another is.
    engine::Sprite picked_sprite;
    engine::Sprite picked_pressed_sprite;
    engine::Sprite other_sprite;
    engine::Sprite other_pressed_sprite;
    /// Its language is the one spoken (as last shown).
    bool is_picked = false;

    void start() override;
    void on_language_changed() override;
    void fields(engine::Fields& f) override;

    /// Speaks its language from now on, and keeps the choice.
    void choose();

private:
    void show_picked();
};
