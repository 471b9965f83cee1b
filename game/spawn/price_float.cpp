/*
 * Runs one pooled price label from reset to return. `show` first kills the tweens left over from
 * an earlier use and switches every tag off, then sets the text and the lacked tags, and only then
 * starts the fades and the rise. The end of the rise hands the object back to the spawn manager.
 */
#include "game/spawn/price_float.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/spawn/spawn_manager.h"

void Price_Float::show(int price, const std::vector<creat_Item>& lacking) {
    engine::TweenManager& tweens = world().tweens();
    // A pooled copy may still be fading from its last show.
    tweens.kill(game_object());
    for (const auto& tag : lack_tags) {
        if (!tag) continue;
        tag->set_active(false);
        // Tags are cleaned whether or not this call shows them, since the last show may have lit
        // others.
        for (engine::ui::Graphic* g : tag->get_components_in_children<engine::ui::Graphic>(true)) tweens.kill(*g);
    }
    for (const auto& mark : price_marks)
        if (mark) tweens.kill(*mark);
    if (price_text) {
        tweens.kill(*price_text);
        price_text->text = "+" + std::to_string(price);
    }
    for (creat_Item item : lacking) {
        const auto index = static_cast<std::size_t>(item);
        // A negative value becomes a huge index and fails the same bounds test.
        if (index < lack_tags.size() && lack_tags[index]) lack_tags[index]->set_active(true);
    }

    // Must follow the tag switching above, because only active tags are collected.
    for (engine::ui::Graphic* g : shown_graphics()) {
        g->color.a = 1;
        // With `seconds` 2 and `fade_after` 0.5 the fade lasts 1.5, so it ends together with the
        // rise.
        tweens.fade(*g, g->color, 0, seconds - fade_after).delay(fade_after);
    }
    engine::Ref<Price_Float> self(this);
    tweens.move(game_object(), game_object().position() + engine::Vec3{0, rise, 0}, seconds).on_complete([self] {
        Spawn_Manager* spawner = Spawn_Manager::Instance.get();
        if (Price_Float* done = self.get(); done && spawner) spawner->return_Obj(done->game_object());
    });
}

std::vector<engine::ui::Graphic*> Price_Float::shown_graphics() const {
    std::vector<engine::ui::Graphic*> graphics;
    if (price_text) graphics.push_back(price_text.get());
    for (const auto& mark : price_marks)
        if (mark) graphics.push_back(mark.get());
    for (const auto& tag : lack_tags)
        if (tag && tag->active_self())
            for (engine::ui::Graphic* g : tag->get_components_in_children<engine::ui::Graphic>()) graphics.push_back(g);
    return graphics;
}

void Price_Float::fields(engine::Fields& f) {
    f("price_text", price_text)("price_marks", price_marks)("lack_tags", lack_tags)("rise", rise)("seconds", seconds)(
        "fade_after", fade_after);
}
