/*
 * Startup and the menu buttons both end in `set_language`, but only a button press writes the
 * preference that a later startup reads back. Each button compares its own code with the text
 * table's current language, so picking one needs no list of the others.
 */
#include "game/day/language_choice.h"

#include "engine/core/fields.h"
#include "engine/io/preferences.h"
#include "engine/text/system_languages.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"

std::string choose_language(engine::World& world, std::string_view asked) {
    engine::TextTable& texts = world.texts();
    const std::vector<std::string>& offered = texts.languages();
    // Leaves the world's language untouched; past this line `offered.front()` is valid.
    if (offered.empty()) return {};
    std::string chosen;
    // An unknown code falls through: asked "fr", with "zh" and "en" offered and "en" kept, the
    // result is "en".
    if (!asked.empty() && texts.has_language(asked)) {
        chosen = std::string(asked);
    } else if (const std::string kept = world.prefs().get_string(language_preference); texts.has_language(kept)) {
        chosen = kept;
    } else {
        chosen = engine::first_offered(engine::system_languages(), offered, offered.front());
    }
    world.set_language(chosen);
    return chosen;
}

void Language_Button::start() { show_picked(); }

void Language_Button::on_language_changed() { show_picked(); }

void Language_Button::choose() {
    if (!world().texts().has_language(language)) return;
    world().prefs().set_string(language_preference, language);
    world().set_language(language);
    show_picked();
}

void Language_Button::show_picked() {
    is_picked = world().texts().language() == language;
    if (engine::ui::Image* image = face.get()) image->sprite = is_picked ? picked_sprite : other_sprite;
    if (engine::ui::Button* b = button.get()) {
        // Highlighting reuses the resting sprite, so only a press changes the look.
        b->highlighted_sprite = is_picked ? picked_sprite : other_sprite;
        b->pressed_sprite = is_picked ? picked_pressed_sprite : other_pressed_sprite;
    }
}

void Language_Button::fields(engine::Fields& f) {
    f("language", language)("button", button)("face", face)("is_picked", is_picked);
}
